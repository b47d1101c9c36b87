#pragma once

#include "rovu/data/elements/ImageRecord.h"

#include <QImage>
#include <QString>

#include <memory>
#include <optional>

class DoorMaterialElement;
namespace runtime::amf {
class Object;
}

// The persisted record of one layout member, as written into design files under the alias
// "com.rovu.data.elements.RovuElementData;". Every member owns one and refreshes it when asked.
// Texts that the file may hold as null are null QStrings here (QString::isNull()).
class RovuElementData {
  public:
    static inline const QString ALIAS = QStringLiteral("com.rovu.data.elements.RovuElementData;");

    double position = 0;     // across the member, points
    bool fixed = false;      // a frame member
    QString nameId;          // the member's GUID text
    QString additionalName;  // "left", "right", "up" or "down" for frame members; null otherwise
    double posBegin = 0;     // extent along the member, points
    double posEnd = 0;
    QString elementType;  // "vertical" or "horyzont"
    QString parentBegin;  // nameId of the member at posBegin; null while it never had one
    QString parentEnd;
    QString element;  // "polka", "veshalka" or "yachik"; null for door profiles
    double cocolHei = 0;
    QImage doorBitmap;                           // rebuilt from bitmapSerilized when loading
    std::optional<ImageRecord> bitmapSerilized;  // the door panel's picture
    int doorNum = 0;                             // door index of a door record
    std::shared_ptr<DoorMaterialElement> profileData;
    bool isMirror = false;
};
