/*
 * Reads the command line from left to right into a DeviceOptions that starts with the defaults, so
 * a repeated option keeps its last value. The first malformed or unknown argument ends the parse,
 * and nothing read so far is returned.
 */
#include "runtime/device/DeviceOptions.h"

#include <QRegularExpression>

namespace runtime {

bool DeviceOptions::turnToLandscape() {
    // A square counts as landscape. 600x1024 becomes 1024x600 and gives true.
    if (size.height() <= size.width()) {
        return false;
    }
    size.transpose();
    return true;
}

std::optional<DeviceOptions> DeviceOptions::parse(const QStringList& arguments, QString* error) {
    auto fail = [error](const QString& message) -> std::optional<DeviceOptions> {
        if (error) {
            *error = message;
        }
        return std::nullopt;
    };
    DeviceOptions options;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        // Worked out before i moves. The ++i in a branch then consumes the value, so the loop does
        // not take it for an option.
        const bool hasValue = i + 1 < arguments.size();
        if (arg == "--size") {
            if (!hasValue)
                return fail("--size needs WIDTHxHEIGHT");
            static const QRegularExpression pattern("^(\\d{1,5})x(\\d{1,5})$");
            auto match = pattern.match(arguments[++i]);
            if (!match.hasMatch())
                return fail("--size needs WIDTHxHEIGHT, for example 1024x600");
            // The pattern admits at most five digits a side, so toInt cannot overflow. "32x600"
            // matches it but fails the range check, as 32 is below kMinSide.
            const int w = match.captured(1).toInt();
            const int h = match.captured(2).toInt();
            if (w < kMinSide || h < kMinSide || w > kMaxSide || h > kMaxSide) {
                return fail(QString("--size sides must lie between %1 and %2").arg(kMinSide).arg(kMaxSide));
            }
            options.size = QSize(w, h);
        } else if (arg == "--dpi") {
            if (!hasValue)
                return fail("--dpi needs a number");
            bool ok = false;
            const int dpi = arguments[++i].toInt(&ok);
            // Both bounds are accepted; "160px" clears ok and is refused.
            if (!ok || dpi < 50 || dpi > 1000)
                return fail("--dpi needs a number from 50 to 1000");
            options.dpi = dpi;
        } else if (arg == "--screenshot") {
            if (!hasValue || arguments[i + 1].isEmpty())
                return fail("--screenshot needs a file name");
            options.screenshotPath = arguments[++i];
        } else if (arg == "--stats") {
            options.showStatistics = true;
        } else if (arg == "--desktop") {
            options.desktop = true;
        } else if (arg == "--check-layout") {
            options.checkLayout = true;
        } else {
            return fail("unknown option " + arg);
        }
    }
    return options;
}

}  // namespace runtime
