#include "SurfacePainter.h"

#include "ImageFinish.h"
#include "Palette.h"
#include "PixelTone.h"
#include "TileableNoise.h"

#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace assetgen {

using namespace paintkit;

QImage SurfacePainter::chipboard(int size) {
    const TileableNoise noise(11);
    const QRgb light = qRgb(0xEE, 0xE0, 0xC6);
    const QRgb late = qRgb(0xD2, 0xB8, 0x90);
    const QRgb fibre = qRgb(0xC4, 0xA6, 0x7C);
    QImage image(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double v = double(y) / size;
        for (int x = 0; x < size; ++x) {
            const double u = double(x) / size;
            // Growth rings that drift gently along the board; a whole number of rings across keeps
            // the tile seamless. Each ring darkens slowly and ends sharply, as late wood does.
            const double drift = noise.fractal(u, v, 2, 1, 3) - 0.5;
            const double wobble = noise.fractal(u, v, 6, 2, 2) - 0.5;
            const double t = u * 11 + drift * 1.3 + wobble * 0.3;
            const double band = std::pow(t - std::floor(t), 5);
            // Fine fibres along the grain and a few darker pores.
            const double fibres = noise.fractal(u, v, 160, 2, 2);
            const double pores = noise.value(u * 512, v * 16, 512, 16, 21);
            QRgb c = blend(light, late, 0.55 * band + 0.15 * wobble + 0.08);
            c = blend(c, fibre, std::max(0.0, fibres - 0.48) * 0.7);
            c = blend(c, fibre, std::max(0.0, pores - 0.82) * 1.4);
            line[x] = c;
        }
    }
    ImageFinish::grain(image, 2, 12);
    return image;
}

QImage SurfacePainter::mirror(int size) {
    const TileableNoise noise(31);
    QImage image(size, size, QImage::Format_RGB32);
    const QRgb top = qRgb(0xE6, 0xEC, 0xF1);
    const QRgb bottom = qRgb(0xA8, 0xB3, 0xBE);
    for (int y = 0; y < size; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double v = double(y) / size;
        for (int x = 0; x < size; ++x) {
            const double u = double(x) / size;
            QRgb c = blend(top, bottom, 0.15 + 0.75 * v - 0.2 * (u - 0.5));
            // A broad and a narrow band of light across the glass, upper left to lower right.
            const double d = (u + v) / 2;
            const double sheen =
                0.55 * gauss(d, 0.36, 0.09) + 0.35 * gauss(d, 0.5, 0.022) + 0.18 * gauss(d, 0.7, 0.05);
            c = blend(c, qRgb(0xFA, 0xFC, 0xFF), sheen);
            const double cloud = noise.fractal(u, v, 3, 3, 3) - 0.5;
            line[x] = scaled(c, 1 + 0.03 * cloud);
        }
    }
    ImageFinish::grain(image, 2, 32);
    return image;
}

QImage SurfacePainter::parquet(int size) {
    const TileableNoise noise(41);
    const int rows = 8;
    const int rowHeight = size / rows;
    const int boardLength = size / 2;
    const QRgb oakLight = qRgb(0xCB, 0xA2, 0x6E);
    const QRgb oakDark = qRgb(0x9C, 0x6E, 0x40);
    const QRgb gap = qRgb(0x4A, 0x32, 0x1C);
    QImage image(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const int row = y / rowHeight;
        const int ly = y % rowHeight;
        const int offset = int(noise.hash(row, 7) * 8) * (boardLength / 8);
        for (int x = 0; x < size; ++x) {
            const int shifted = ((x - offset) % size + size) % size;
            const int board = shifted / boardLength;
            const int lx = shifted % boardLength;
            const double id = row * 17 + board * 5;
            const double tone = noise.hash(row, board + 100);
            QRgb c = blend(oakLight, oakDark, 0.2 + 0.45 * tone);
            // Grain along the board: long streaks and a few rings, in the board's own coordinates so
            // a board that crosses the tile edge runs on unbroken.
            const double gx = lx / double(boardLength);
            const double gy = ly / double(rowHeight);
            const double warp = noise.value(gx * 3 + id * 3.1, gy * 1.5 + id, 1 << 20, 1 << 20, 1) - 0.5;
            const double rings = std::pow(0.5 + 0.5 * std::cos(2 * M_PI * (gy * 2.2 + warp * 1.4 + tone)), 6);
            const double streak = noise.value(gx * 5 + id * 2.3, gy * 40 + id * 1.7, 1 << 20, 1 << 20, 2);
            c = blend(c, oakDark, 0.16 * rings + 0.4 * std::max(0.0, streak - 0.45));
            // Joints: a dark gap, a lit upper edge and a shaded lower one.
            if (ly == 0 || lx == 0) {
                c = blend(c, gap, 0.75);
            } else if (ly == 1 || lx == 1) {
                c = scaled(c, 1.08);
            } else if (ly == rowHeight - 1 || lx == boardLength - 1) {
                c = scaled(c, 0.9);
            }
            line[x] = c;
        }
    }
    ImageFinish::grain(image, 2, 42);
    return image;
}

QImage SurfacePainter::wall(int size) {
    const TileableNoise noise(51);
    const QRgb base = qRgb(0xE9, 0xE4, 0xDA);
    QImage image(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double v = double(y) / size;
        for (int x = 0; x < size; ++x) {
            const double u = double(x) / size;
            const double cloud = noise.fractal(u, v, 4, 4, 5) - 0.5;
            const double fine = noise.value(u * 128, v * 128, 128, 128, 3) - 0.5;
            line[x] = scaled(base, 1 + 0.035 * cloud + 0.018 * fine);
        }
    }
    return image;
}

QImage SurfacePainter::blueprint(int size) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(QColor(0x22, 0x5D, 0x88));
    QPainter p(&image);
    const int minor = size / 16;
    const int major = size / 4;
    // Lines sit on multiples of the step; a major line is two pixels wide, split across the step so
    // that the tile's edges meet in one whole line when the tile repeats.
    for (int i = 0; i < size; i += minor) {
        if (i % major == 0) {
            continue;
        }
        p.fillRect(i, 0, 1, size, withAlpha(Qt::white, 0.09));
        p.fillRect(0, i, size, 1, withAlpha(Qt::white, 0.09));
    }
    for (int i = 0; i < size; i += major) {
        const int before = (i - 1 + size) % size;
        for (int x : {before, i}) {
            p.fillRect(x, 0, 1, size, withAlpha(Qt::white, 0.24));
        }
        for (int y : {before, i}) {
            p.fillRect(0, y, size, 1, withAlpha(Qt::white, 0.24));
        }
    }
    return image;
}

}  // namespace assetgen
