#pragma once

#include "runtime/amf/Value.h"

#include <QString>

#include <cmath>
#include <limits>
#include <memory>

namespace runtime::amf {
class Object;
}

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

    // A new record filled from a decoded one. The name, the price and the two sizes are taken one by
    // one, each only when it is usable: a text that is not empty, a number that is finite and above
    // 0, so a stored price of 0 stays unset. The sizes are multiplied by sizeScale (the current
    // drawing scale over the stored one), like the member positions read with them. The mirror flag
    // is never read: the door profile holds it.
    static std::shared_ptr<DoorMaterialElement> read(const runtime::amf::Object& object, double sizeScale);

    // The typed object of the design file, with the five fields as sealed members; an unset price
    // or size is written as NaN, an unset name as null.
    runtime::amf::Value toAmf() const;
};
