#pragma once

#include <QImage>

namespace themeatlasgen {

// The icons of the settings list rows (32 points, on light rows).
class SettingsIconPainter {
  public:
    static QImage openFavourite();    // an open folder with a star
    static QImage saveFavourite();    // a floppy disk with a star
    static QImage openFile();         // an open folder
    static QImage saveFile();         // a floppy disk
    static QImage uploadToGallery();  // a picture with an upward arrow
    static QImage blueprint();        // a blue sheet with a drawing
    static QImage interior();         // a framed room picture
    static QImage help();             // a question mark in a circle
    static QImage offline();          // a cloud struck through
    static QImage currency();         // a banknote and a coin
    static QImage language();         // a globe
};

}  // namespace themeatlasgen
