#pragma once

#include <QByteArray>

// The stored form of a picture: width x height pixels, row by row from the top, 4 bytes per pixel
// in the order alpha, red, green, blue, not premultiplied.
struct ImageRecord {
    int width = 0;
    int height = 0;
    QByteArray data;
};
