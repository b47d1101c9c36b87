/*
 * Fills both palettes by position, so the values must keep the field order line, body, accent,
 * tint.
 */
#include "IconInk.h"

#include "ThemeColours.h"

namespace themeatlasgen {

using namespace colours;

IconInk IconInk::onLight() {
    return {kText, kWhite, kAccent, paintkit::withAlpha(kAccent, 0.18)};
}

IconInk IconInk::onDark() {
    return {kPanel, paintkit::withAlpha(kWhite, 0.14), kWhite,
            paintkit::withAlpha(kSelection.lighter(140), 0.5)};
}

}  // namespace themeatlasgen
