#pragma once

#include "rovu/data/elements/ImageRecord.h"
#include "runtime/amf/Value.h"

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
    // The one member that holds an image record.
    static inline const QString BITMAP_SERIALIZED = QStringLiteral("bitmapSerilized");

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

    // Fills this record from a decoded one (a typed object of ALIAS or an anonymous object with the
    // same member names) stored at the drawing scale koef; positions, the plinth band and the panel
    // sizes are brought to the current scale (KOEF of Data). Returns false, leaving this record as it
    // was, when the object is of another class, koef or KOEF is not a finite number above 0, one of
    // the three positions is missing or does not stay finite, or the orientation is neither
    // "vertical" nor "horyzont": such a file cannot be trusted as a design. A picture that cannot
    // be rebuilt only leaves the panel without one.
    bool cloneData(const runtime::amf::Object& object, double koef);
    // A new record read with cloneData, or nullptr when the value is no acceptable record.
    static std::shared_ptr<RovuElementData> read(const runtime::amf::Value& record, double koef);

    // Packs a picture into the member called name: an empty name, or the name of a member that holds
    // no picture, does nothing; a null picture clears the member; otherwise it becomes an image
    // record of every pixel.
    void saveImage(const QString& name, const QImage& picture);

    // The typed object of the design file with all sixteen members sealed; doorBitmap is always null.
    runtime::amf::Value toAmf() const;
};
