#pragma once

#include "Palette.h"

#include <QColor>

namespace themeatlasgen {

// Colours of the theme's skins and icons, all drawn from the application's palette.
namespace colours {
using paintkit::mix;
using namespace paintkit::palette;

inline const QColor kList(0xF0, 0xF0, 0xF0);        // list backgrounds
inline const QColor kRowBar(0xD1, 0xD1, 0xD1);      // separators of list rows
inline const QColor kHeaderText(0xE5, 0xE5, 0xE5);  // light text and glyphs on the header
// The header bar: the text colour with a little of the accent, dark enough for light text.
inline const QColor kHeader = mix(kText, kAccent, 0.35).toRgb();
inline const QColor kBorder(0xC4, 0xC3, 0xBA);    // outlines of raised controls
inline const QColor kHairline(0xDA, 0xD9, 0xD0);  // outlines of cards and disabled controls
inline const QColor kTab(0xE2, 0xE2, 0xDA);       // tabs that are not selected
inline const QColor kDisabled(0xEC, 0xEC, 0xE6);  // faces of disabled controls
// The 3D toggle and the warning sign.
inline const QColor kYellow(0xF5, 0xC0, 0x3A);
inline const QColor kYellowDeep(0xD9, 0x9A, 0x1C);
}  // namespace colours

}  // namespace themeatlasgen
