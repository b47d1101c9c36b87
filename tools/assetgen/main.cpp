// assetgen: draws the embedded pictures and atlases into assets/ and copies the bundled fonts there.
// Everything is drawn here, except the country flags (the system's famfamfam set, public domain) and the
// fonts (Roboto, DejaVu), which are copied from the system's free packages.
#include "AtlasPacker.h"
#include "BusyFrames.h"
#include "FlagSheet.h"
#include "IconPainter.h"
#include "ScenePainter.h"
#include "SurfacePainter.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QTextStream>

namespace {

// One buffered stream is shared by the whole tool, so progress and error lines come out in the
// order they were written. It is created on the first call and flushed at the end of main().
QTextStream& out() {
    static QTextStream stream(stdout);
    return stream;
}

// Writes the results below one folder and remembers whether a step failed. A failed step prints
// its error and the run goes on, so one run can show several problems, and main() asks ok() only
// once, at the end.
class Writer {
  public:
    explicit Writer(QDir dir) : dir_(std::move(dir)) {}

    void png(const QString& name, const QImage& image) {
        // Quality 0 asks Qt for the smallest PNG; the format is lossless, so this costs time but
        // no picture detail.
        save(name, image.convertToFormat(QImage::Format_ARGB32), "PNG", 0);
    }
    void jpeg(const QString& name, const QImage& image, int quality = 85) {
        // JPEG has no alpha channel, so the picture is brought to a format without one first.
        save(name, image.convertToFormat(QImage::Format_RGB32), "JPG", quality);
    }
    void atlas(const paintkit::AtlasPacker& packer, const QString& baseName, int maxWidth) {
        QString error;
        if (!packer.write(dir_.path(), baseName, maxWidth, &error)) {
            fail(error);
            return;
        }
        // The packer writes the files itself and hands back only success or an error text, so the
        // sheet is read back from disk to learn its size for the report.
        const QImage sheet(dir_.filePath(baseName + ".png"));
        report(baseName + ".png", sheet, QString("%1 frames").arg(packer.size()));
    }
    void copy(const QString& source, const QString& name) {
        const QString target = dir_.filePath(name);
        // QFile::copy() does not overwrite, so the copy of an earlier run has to go first. The
        // result is ignored because on a first run there is nothing to remove; a real problem
        // shows up in the copy below.
        QFile::remove(target);
        if (!QFile::copy(source, target)) {
            fail("cannot copy " + source + " to " + target);
            return;
        }
        out() << name << "  (copied from " << source << ", " << QFileInfo(target).size() << " bytes)\n";
    }
    bool ok() const { return ok_; }
    void fail(const QString& message) {
        out() << "error: " << message << "\n";
        ok_ = false;
    }

  private:
    void save(const QString& name, const QImage& image, const char* format, int quality) {
        const QString path = dir_.filePath(name);
        if (!image.save(path, format, quality)) {
            fail("cannot write " + path);
            return;
        }
        report(name, image, {});
    }
    // Call it only after the file is written: the byte count comes from the disk, the width and
    // height from the picture in memory. With a note the line ends like "512x256, 9000 bytes, 12
    // frames".
    void report(const QString& name, const QImage& image, const QString& note) {
        out() << name << "  " << image.width() << "x" << image.height() << ", "
              << QFileInfo(dir_.filePath(name)).size() << " bytes" << (note.isEmpty() ? "" : ", " + note)
              << "\n";
    }

    QDir dir_;
    bool ok_ = true;
};

// Registers a system font for drawing and returns its family, or "" when it is missing.
QString loadFont(const QString& path) {
    // addApplicationFont() returns -1 for a file it cannot load, and it needs the QGuiApplication
    // to exist already.
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.first();
}

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin while the application object is built, so this must come before
    // it. With "offscreen" the tool runs without a display; a value set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Draws the embedded pictures and atlases and copies the bundled fonts.");
    parser.addHelpOption();
    QCommandLineOption outOption("out", "Output folder (default: the source tree's assets/).", "dir",
                                 ASSETGEN_DEFAULT_OUT);
    QCommandLineOption flagsOption("flags", "Folder of the 16x11 country flags.", "dir",
                                   "/usr/share/flags/countries/16x11");
    QCommandLineOption fontsOption("fonts", "Folder of the system's TrueType fonts.", "dir",
                                   "/usr/share/fonts/truetype");
    parser.addOptions({outOption, flagsOption, fontsOption});
    parser.process(app);

    const QDir fonts(parser.value(fontsOption));
    const QString robotoDir = "roboto/unhinted/RobotoTTF/";
    const QString dejavuDir = "dejavu/";
    // Only these two faces are loaded for drawing: the first for the splash picture, the second
    // for the flags. This happens before the output folder is touched, so a missing one leaves the
    // old assets as they were.
    const QString titleFamily = loadFont(fonts.filePath(robotoDir + "Roboto-Bold.ttf"));
    const QString signFamily = loadFont(fonts.filePath(dejavuDir + "DejaVuSans-Bold.ttf"));
    if (titleFamily.isEmpty() || signFamily.isEmpty()) {
        out() << "error: Roboto or DejaVu Sans is missing under " << fonts.path()
              << " (packages fonts-roboto-unhinted, fonts-dejavu-core)\n";
        return 1;
    }

    QDir dir(parser.value(outOption));
    if (!dir.mkpath("fonts")) {
        out() << "error: cannot create " << dir.filePath("fonts") << "\n";
        return 1;
    }
    Writer write(dir);
    using namespace assetgen;

    // Interface icons.
    write.png("box.png", IconPainter::drawer());
    write.png("vert.png", IconPainter::partition());
    write.png("goriz.png", IconPainter::shelf());
    write.png("shtanga.png", IconPainter::rail());
    write.png("vertical.png", IconPainter::splitVertical());
    write.png("horizontal.png", IconPainter::splitHorizontal());
    write.png("cocol.png", IconPainter::plinth());
    write.png("eng.png", IconPainter::englishFlag());
    write.png("rus.png", IconPainter::russianFlag());
    write.png("brush.png", IconPainter::brush());
    write.png("gallery_fon.png", IconPainter::galleryTile(false));
    write.png("gallery_fon_selected.png", IconPainter::galleryTile(true));
    write.png("width.png", IconPainter::width());
    write.png("height.png", IconPainter::height());
    write.png("depth.png", IconPainter::depth());
    write.png("wallet.png", IconPainter::wallet());
    write.png("rect.png", IconPainter::drawerScheme());

    // Backgrounds and materials.
    write.jpeg("backfon.jpg", ScenePainter::interiorBackdrop());
    write.jpeg("fade.jpg", ScenePainter::fade());
    write.png("pattern.png", SurfacePainter::blueprint());
    write.png("background.png", ScenePainter::splash(titleFamily));
    write.jpeg("texture.jpg", SurfacePainter::chipboard(), 88);
    write.jpeg("mirror.jpg", SurfacePainter::mirror(), 88);
    write.jpeg("parket.jpg", SurfacePainter::parquet());
    write.jpeg("wall.jpg", SurfacePainter::wall(), 88);
    write.jpeg("room.jpg", ScenePainter::roomWall());

    // Currency flags.
    const FlagSheet flags(parser.value(flagsOption), signFamily);
    paintkit::AtlasPacker flagAtlas(2);
    QStringList drawnFlags;
    for (const QString& name : FlagSheet::names()) {
        // Reset for each flag, so that a name is listed in the message below only if its own
        // flag() call set it.
        bool drawnHere = false;
        flagAtlas.add(name, flags.flag(name, &drawnHere));
        if (drawnHere) {
            drawnFlags << name;
        }
    }
    write.atlas(flagAtlas, "flagsSheet", 256);
    out() << "  flags drawn here: " << drawnFlags.join(' ') << "\n";

    // Busy pictures.
    paintkit::AtlasPacker exportAtlas(2);
    const std::vector<QImage> spinner = BusyFrames::spinner();
    for (std::size_t i = 0; i < spinner.size(); ++i) {
        // Padded to two digits: 3 gives "loader03" and 12 gives "loader12", so up to 99 sorting by
        // name keeps the order of the frames.
        exportAtlas.add(QString("loader%1").arg(i, 2, 10, QChar('0')), spinner[i]);
    }
    exportAtlas.add("razmer", BusyFrames::sending());
    write.atlas(exportAtlas, "export", 512);

    // Bundled fonts.
    write.copy(fonts.filePath(robotoDir + "Roboto-Regular.ttf"), "fonts/Roboto-Regular.ttf");
    write.copy(fonts.filePath(robotoDir + "Roboto-Bold.ttf"), "fonts/Roboto-Bold.ttf");
    write.copy(fonts.filePath(dejavuDir + "DejaVuSans.ttf"), "fonts/DejaVuSans.ttf");
    write.copy(fonts.filePath(dejavuDir + "DejaVuSansCondensed.ttf"), "fonts/DejaVuSansCondensed.ttf");

    out().flush();
    // One failed picture, atlas or copy is enough for exit code 1, even though the other files
    // were written.
    return write.ok() ? 0 : 1;
}
