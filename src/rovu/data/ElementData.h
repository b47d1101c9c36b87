#pragma once

#include <QImage>
#include <QString>

// The header summary of one material: a fixed caption (a text key, read in the current language),
// the material's name and its picture.
class ElementData {
  public:
    explicit ElementData(QString headerKey) : headerKey_(std::move(headerKey)) {}

    const QString& headerKey() const { return headerKey_; }

    QString elementName;
    // Null until the material's picture has arrived.
    QImage elementTexture;

  private:
    QString headerKey_;
};
