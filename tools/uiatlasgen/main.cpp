// Draws the control toolkit's base atlas at densities 1, 2 and 3:
//   uiatlasgen [--out DIR]   (default: the source tree's src/runtime/ui/assets)
#include "ShelfPacker.h"
#include "UiArtPainter.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <QStringList>

#include <cstdio>

namespace {

// True only when the whole array was written and the commit went through; until then a file
// already at the path stays as it is.
bool write(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QString out = UIATLASGEN_DEFAULT_OUT;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        // An --out with no directory after it also ends in the usage text.
        if (args[i] == "--out" && i + 1 < args.size()) {
            out = args[++i];
        } else {
            std::fprintf(stderr, "usage: uiatlasgen [--out DIR]\n");
            return 2;
        }
    }
    // A directory that cannot be made shows up below as a failed save.
    QDir().mkpath(out);
    for (int scale : {1, 2, 3}) {
        ShelfPacker packer;
        for (auto& picture : UiArtPainter(scale).paintAll()) {
            packer.add(picture.name, std::move(picture.image));
        }
        // The width grows with the scale, as the pictures do: 768 at scale 3, where a button is 96
        // pixels wide. The gutter stays at two pixels.
        packer.pack(256 * scale);
        const QString base = QString("uitheme-%1x").arg(scale);
        const QString pngPath = out + "/" + base + ".png";
        // The picture is written first, and the XML names it without a directory, so the two files
        // have to stay side by side.
        if (!packer.sheet().save(pngPath, "PNG") ||
            !write(out + "/" + base + ".xml", packer.xml(base + ".png").toUtf8())) {
            std::fprintf(stderr, "uiatlasgen: cannot write %s\n", qPrintable(out + "/" + base));
            return 1;
        }
        std::printf("%s: %dx%d\n", qPrintable(pngPath), packer.sheet().width(), packer.sheet().height());
    }
    return 0;
}
