#pragma once

#include <QImage>
#include <QString>

#include <vector>

namespace themeatlasgen {

// Every frame of the theme atlas under the name the theme asks for.
class ThemeFrames {
  public:
    struct Frame {
        QString name;
        QImage image;
    };

    static std::vector<Frame> icons();
    static std::vector<Frame> skins();
};

}  // namespace themeatlasgen
