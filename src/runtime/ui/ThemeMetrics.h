#pragma once

namespace runtime::ui {

// The base theme's sizes in points, for a scale of 1 (a 160 dpi screen drawn one pixel per
// point). scaled() multiplies them all, for themes that grow their controls with the density.
struct ThemeMetrics {
    double gridUnit = 44;          // standard row height and smallest touch size
    double controlSize = 40;       // standard button height
    double wideControlSize = 200;  // standard length of sliders, inputs, progress bars
    double popUpFillWidth = 320;   // width of a centred pop-up list
    double gutter = 16;
    double smallGutter = 8;
    double smallControlGutter = 4;
    double borderWidth = 1;
    // Where the focus indicator lies from a control's edges, inward: around a control, and inside
    // a tab (tabs stand edge to edge).
    double focusPadding = -2;
    double tabFocusPadding = 3;
    double fontSmall = 12;
    double fontRegular = 15;
    double fontLarge = 17;
    double fontExtraLarge = 20;

    static ThemeMetrics scaled(double scale);
};

}  // namespace runtime::ui
