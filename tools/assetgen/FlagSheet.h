#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace assetgen {

// The currency flags, 16 by 11 each: the country flags come from the famfamfam flag set of the system
// (public domain), the general currencies ("eu", "dollar", "franc", "pound") are drawn here as small
// badges in the same style, and any country the set lacks gets a drawn badge with its code.
class FlagSheet {
  public:
    static constexpr int kWidth = 16;
    static constexpr int kHeight = 11;

    // The flag names of the currency table, in table order.
    static const QStringList& names();

    // sourceDir holds <lower-case code>.png; symbolFamily is a font with the currency signs.
    FlagSheet(QString sourceDir, QString symbolFamily);

    // The flag of that name, always kWidth by kHeight. drawnHere is set when it was not taken from
    // the flag set.
    QImage flag(const QString& name, bool* drawnHere) const;

  private:
    QImage fromSet(const QString& code) const;
    QImage badge(const QColor& colour, const QString& sign) const;
    QImage europe() const;

    QString sourceDir_;
    QString symbolFamily_;
};

}  // namespace assetgen
