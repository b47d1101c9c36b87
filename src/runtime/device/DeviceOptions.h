#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace runtime {

// How the desktop window emulates a device: --size WxH (pixels), --dpi N, --screenshot FILE
// (write the first complete frame as PNG and quit), --stats (frame statistics on screen, for
// developers), --desktop (the program runs as on a desktop computer rather than on a phone or
// tablet) and --check-layout (the program checks its own layout on the device and quits).
struct DeviceOptions {
    static constexpr int kDefaultWidth = 1024;
    static constexpr int kDefaultHeight = 600;
    static constexpr int kDefaultDpi = 160;
    static constexpr int kMinSide = 64;
    static constexpr int kMaxSide = 8192;

    QSize size{kDefaultWidth, kDefaultHeight};
    int dpi = kDefaultDpi;
    QString screenshotPath;
    bool showStatistics = false;
    bool desktop = false;
    bool checkLayout = false;

    // The application is laid out in landscape, as a phone build asks its platform to show it: a
    // portrait size is turned (the sides swapped). Whether it was.
    bool turnToLandscape();

    // Parses the program's arguments (without the program name). A malformed option gives nullopt
    // and a message in error.
    static std::optional<DeviceOptions> parse(const QStringList& arguments, QString* error = nullptr);
};

}  // namespace runtime
