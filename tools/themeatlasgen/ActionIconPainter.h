#pragma once

#include <QImage>

namespace themeatlasgen {

// Small action icons (24 points) and the header's own icons (32 points). Each is drawn for the surface
// it sits on: the arrows for the accent nav buttons and the dark header, the close cross on a light
// disc so that it reads on the header and on light buttons alike.
class ActionIconPainter {
  public:
    static QImage back();
    static QImage forward();
    static QImage close();
    static QImage trash();
    static QImage refresh();
    static QImage search();
    static QImage revert();  // white, for the accent reset button
    static QImage camera();  // light, for the header
    static QImage settings();
    static QImage warning();  // a yellow warning sign: on the header and on the light notice rows
    static QImage down();     // light, beside the header's total
};

}  // namespace themeatlasgen
