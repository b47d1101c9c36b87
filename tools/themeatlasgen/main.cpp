// themeatlasgen: draws the theme's texture atlas, assets/theme/newtheme.png with its frame list
// newtheme.xml: the shared icons, the control skins, and the frames the header and tab textures are
// cut from. Every picture is drawn here.
#include "AtlasPacker.h"
#include "ThemeFrames.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTextStream>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Draws the theme's texture atlas.");
    parser.addHelpOption();
    QCommandLineOption outOption("out", "Output folder (default: the source tree's assets/theme/).", "dir",
                                 THEMEATLASGEN_DEFAULT_OUT);
    QCommandLineOption listOption("list", "Print every frame with its size.");
    parser.addOptions({outOption, listOption});
    parser.process(app);

    QTextStream out(stdout);
    QDir dir(parser.value(outOption));
    if (!dir.mkpath(".")) {
        out << "error: cannot create " << dir.path() << "\n";
        return 1;
    }

    // Two free pixels around every frame, filled with its edge pixels, keep filtering at a stretched
    // skin's border from reading a neighbour.
    paintkit::AtlasPacker atlas(2);
    std::vector<themeatlasgen::ThemeFrames::Frame> frames = themeatlasgen::ThemeFrames::icons();
    for (auto& skin : themeatlasgen::ThemeFrames::skins()) {
        frames.push_back(std::move(skin));
    }
    for (const auto& frame : frames) {
        atlas.add(frame.name, frame.image);
        if (parser.isSet(listOption)) {
            out << frame.name << "  " << frame.image.width() << "x" << frame.image.height() << "\n";
        }
    }
    QString error;
    if (!atlas.write(dir.path(), "newtheme", 1024, &error)) {
        out << "error: " << error << "\n";
        return 1;
    }
    const QImage sheet(dir.filePath("newtheme.png"));
    out << dir.filePath("newtheme.png") << "  " << sheet.width() << "x" << sheet.height() << ", "
        << atlas.size() << " frames\n";
    return 0;
}
