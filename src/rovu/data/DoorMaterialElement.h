#pragma once

#include <QString>

#include <cmath>
#include <limits>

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
