/*
 * Collects named images and, on request, arranges them in rows on one transparent picture, saved
 * as a PNG beside an XML list of where each frame landed. Writing works on a copy of the stored
 * frames: it sorts them, gives each a position, paints them, spreads their edge pixels into the
 * padding and then saves. Those steps depend on each other, since both the painting and the XML
 * read the positions set by the layout.
 */
#include "AtlasPacker.h"

#include <QDir>
#include <QPainter>
#include <QSaveFile>

#include <algorithm>

namespace paintkit {

namespace {

// Values up to 1 give 1, a power of two gives itself, and 300 gives 512.
int powerOfTwoAtLeast(int n) {
    int p = 1;
    while (p < n) {
        p <<= 1;
    }
    return p;
}

// Copies the outermost pixels of the frame at (x, y) one pixel outwards.
void extrude(QImage& atlas, const QImage& frame, int x, int y) {
    const int w = frame.width();
    const int h = frame.height();
    for (int i = 0; i < w; ++i) {
        atlas.setPixel(x + i, y - 1, frame.pixel(i, 0));
        atlas.setPixel(x + i, y + h, frame.pixel(i, h - 1));
    }
    // Starting at -1 and ending at h includes the four corners; the clamp makes them repeat the
    // frame's corner pixels.
    for (int j = -1; j <= h; ++j) {
        const int sy = std::clamp(j, 0, h - 1);
        atlas.setPixel(x - 1, y + j, frame.pixel(0, sy));
        atlas.setPixel(x + w, y + j, frame.pixel(w - 1, sy));
    }
}

QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

}  // namespace

void AtlasPacker::add(const QString& name, const QImage& image) {
    frames_.push_back({name, image.convertToFormat(QImage::Format_ARGB32), {}});
}

bool AtlasPacker::write(const QString& dir, const QString& baseName, int maxWidth, QString* error) const {
    if (frames_.empty()) {
        *error = baseName + ": no frames";
        return false;
    }
    std::vector<Frame> frames = frames_;
    // Height goes first so that rows hold frames of similar height and waste little space; the
    // name settles ties.
    std::stable_sort(frames.begin(), frames.end(), [](const Frame& a, const Frame& b) {
        if (a.image.height() != b.image.height()) {
            return a.image.height() > b.image.height();
        }
        return a.name < b.name;
    });

    // Shelf layout: frames left to right, a new row when the next one does not fit.
    int x = padding_;
    int y = padding_;
    int rowHeight = 0;
    int usedWidth = 0;
    for (Frame& f : frames) {
        // This guarantees that a frame fits once it is moved to the start of a row.
        if (f.image.width() + 2 * padding_ > maxWidth) {
            *error = baseName + ": frame " + f.name + " is wider than the atlas";
            return false;
        }
        // With padding 2 and maxWidth 64, a 30 wide frame leaves x at 34; a second one would need
        // 66, so it starts a new row.
        if (x + f.image.width() + padding_ > maxWidth) {
            x = padding_;
            y += rowHeight + padding_;
            rowHeight = 0;
        }
        f.position = QPoint(x, y);
        x += f.image.width() + padding_;
        rowHeight = std::max(rowHeight, f.image.height());
        usedWidth = std::max(usedWidth, x);
    }
    const int usedHeight = y + rowHeight + padding_;

    QImage atlas(powerOfTwoAtLeast(usedWidth), powerOfTwoAtLeast(usedHeight), QImage::Format_ARGB32);
    atlas.fill(Qt::transparent);
    {
        QPainter p(&atlas);
        // Source mode copies alpha as it is instead of blending.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        for (const Frame& f : frames) {
            p.drawImage(f.position, f.image);
        }
    }
    if (padding_ > 0) {
        for (const Frame& f : frames) {
            extrude(atlas, f.image, f.position.x(), f.position.y());
        }
    }

    // Positions are already fixed, so this changes only the order of the XML entries.
    std::sort(frames.begin(), frames.end(), [](const Frame& a, const Frame& b) { return a.name < b.name; });
    QString xml =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TextureAtlas imagePath=\"%1.png\">\n")
            .arg(escaped(baseName));
    for (const Frame& f : frames) {
        xml += QStringLiteral("    <SubTexture name=\"%1\" x=\"%2\" y=\"%3\" width=\"%4\" height=\"%5\"/>\n")
                   .arg(escaped(f.name))
                   .arg(f.position.x())
                   .arg(f.position.y())
                   .arg(f.image.width())
                   .arg(f.image.height());
    }
    xml += QStringLiteral("</TextureAtlas>\n");

    const QString picturePath = QDir(dir).filePath(baseName + ".png");
    // PNG is lossless, so quality 0 only asks for strong compression.
    if (!atlas.save(picturePath, "PNG", 0)) {
        *error = "cannot write " + picturePath;
        return false;
    }
    // QSaveFile replaces the old list only on commit, so a failed write leaves it intact.
    QSaveFile file(QDir(dir).filePath(baseName + ".xml"));
    if (!file.open(QIODevice::WriteOnly) || file.write(xml.toUtf8()) < 0 || !file.commit()) {
        *error = "cannot write " + file.fileName() + ": " + file.errorString();
        return false;
    }
    return true;
}

}  // namespace paintkit
