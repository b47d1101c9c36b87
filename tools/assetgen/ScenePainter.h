#pragma once

#include <QImage>
#include <QString>

namespace assetgen {

// The larger pictures: the interior backdrop behind the model, the room wall that mirrors reflect,
// the 3D-mode fade and the splash.
class ScenePainter {
  public:
    // A calm room seen from the front: back wall, side walls, ceiling and a wooden floor, lit from a
    // window on the left. The wardrobe stands against the back wall, so its middle is kept plain.
    static QImage interiorBackdrop(int width = 1024, int height = 768);
    // The wall facing the wardrobe, seen straight on: window with curtains, sofa, picture, lamp.
    static QImage roomWall(int width = 1024, int height = 512);
    // A soft light-to-grey vignette.
    static QImage fade(int width = 1024, int height = 768);
    // The splash: the wardrobe mark and the application's name on a clean ground; the middle holds
    // everything, so any crop that covers a stage keeps it.
    static QImage splash(const QString& titleFamily, int width = 1024, int height = 600);
};

}  // namespace assetgen
