#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>

class DoorMaterialElement;
namespace runtime::amf {
class Object;
}

// The stored form of a picture: width x height pixels, row by row from the top, 4 bytes per pixel
// in the order alpha, red, green, blue, not premultiplied.
struct ImageRecord {
    int width = 0;
    int height = 0;
    QByteArray data;
};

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

// The material of one door panel, shared by the door profile that owns it, the price model and the
// result step. Alias "com.rovu.data.DoorMaterialElement;;".
class DoorMaterialElement {
  public:
    static inline const QString ALIAS = QStringLiteral("com.rovu.data.DoorMaterialElement;;");

    double price = std::numeric_limits<double>::quiet_NaN();    // per square metre; unset until applied
    QString nazva;                                              // null until a material is applied
    double shirina = std::numeric_limits<double>::quiet_NaN();  // panel width, points
    double visota = std::numeric_limits<double>::quiet_NaN();   // panel height, points
    bool isMirror = false;  // stays false: the door profile holds its panel's mirror state

    bool hasPrice() const { return std::isfinite(price); }
};
