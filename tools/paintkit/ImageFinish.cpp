/*
 * Softens a picture or adds grain to it in place, on 32-bit RGB rows. The blur slides a box sum
 * along rows only; for columns it transposes the picture, runs the same passes and transposes it
 * back. The grain takes its offsets from the lattice hash, so a given seed repeats the same
 * pattern.
 */
#include "ImageFinish.h"

#include "TileableNoise.h"

#include <algorithm>
#include <vector>

namespace paintkit {

namespace {

// One horizontal box pass over rows of RGB32 pixels; vertical passes go through a transposed copy.
void boxRows(QImage& image, int radius, bool wrap) {
    const int w = image.width();
    const int h = image.height();
    std::vector<int> sum(3);
    std::vector<QRgb> row(w);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // The loop overwrites the line it averages, so it must read from this copy; otherwise
        // pixels leaving the window would already be blurred.
        std::copy(line, line + w, row.begin());
        auto at = [&](int x) {
            if (wrap) {
                // Adding w brings negative remainders back into range: with w 10, x -3 reads pixel
                // 7.
                return row[((x % w) + w) % w];
            }
            return row[std::clamp(x, 0, w - 1)];
        };
        int r = 0, g = 0, b = 0;
        for (int x = -radius; x <= radius; ++x) {
            r += qRed(at(x));
            g += qGreen(at(x));
            b += qBlue(at(x));
        }
        const int n = 2 * radius + 1;
        for (int x = 0; x < w; ++x) {
            line[x] = qRgb(r / n, g / n, b / n);
            // The window slides instead of being summed again: with radius 2, going from x 5 to 6
            // drops pixel 3 and adds pixel 8.
            const QRgb out = at(x - radius);
            const QRgb in = at(x + radius + 1);
            r += qRed(in) - qRed(out);
            g += qGreen(in) - qGreen(out);
            b += qBlue(in) - qBlue(out);
        }
    }
}

QImage transposed(const QImage& image) {
    QImage t(image.height(), image.width(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            t.setPixel(y, x, line[x]);
        }
    }
    return t;
}

}  // namespace

void ImageFinish::blur(QImage& image, int radius, bool wrap) {
    if (radius <= 0) {
        return;
    }
    // The QRgb row casts need four bytes per pixel; any alpha is dropped here.
    image = image.convertToFormat(QImage::Format_RGB32);
    for (int pass = 0; pass < 3; ++pass) {
        boxRows(image, radius, wrap);
    }
    QImage t = transposed(image);
    for (int pass = 0; pass < 3; ++pass) {
        boxRows(t, radius, wrap);
    }
    image = transposed(t);
}

void ImageFinish::grain(QImage& image, int amount, std::uint32_t seed) {
    image = image.convertToFormat(QImage::Format_RGB32);
    const TileableNoise noise(seed);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int d = int((noise.hash(x, y) * 2 - 1) * amount);
            const QRgb c = line[x];
            line[x] = qRgb(std::clamp(qRed(c) + d, 0, 255), std::clamp(qGreen(c) + d, 0, 255),
                           std::clamp(qBlue(c) + d, 0, 255));
        }
    }
}

}  // namespace paintkit
