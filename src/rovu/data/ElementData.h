#pragma once

#include <QImage>
#include <QString>

// The header summary of one material: a fixed caption, the material's name and its picture.
class ElementData {
  public:
    explicit ElementData(QString headerName) : headerName_(std::move(headerName)) {}

    const QString& headerName() const { return headerName_; }

    QString elementName;
    // Null until the material's picture has arrived.
    QImage elementTexture;

  private:
    QString headerName_;
};
