#pragma once

#include <QImage>

namespace assetgen {

// The flat line icons of the interface, on a transparent background, drawn at twice the size in points
// that the screens show them at (tool icons 60, split tools 50, size and price icons 26).
class IconPainter {
  public:
    // Filling tools: partition, shelf, hanging rail, drawer (the drawer also marks an empty favourite).
    static QImage partition();
    static QImage shelf();
    static QImage rail();
    static QImage drawer();
    // Door split tools: side-by-side panels and panels above one another.
    static QImage splitVertical();
    static QImage splitHorizontal();
    // The plinth toggle.
    static QImage plinth();
    // Size and price icons of the gallery.
    static QImage width();
    static QImage height();
    static QImage depth();
    static QImage wallet();
    // Placeholder over a thumbnail row while its picture loads.
    static QImage brush();
    // Gallery tile backgrounds.
    static QImage galleryTile(bool selected);
    // Language picker icons.
    static QImage englishFlag();
    static QImage russianFlag();
    // The drawer as the scheme draws it: a line drawing over a nine-slice grid of 10 px borders.
    static QImage drawerScheme();
};

}  // namespace assetgen
