#pragma once

#include "support/RunningDevice.h"

#include <QString>

#include <vector>

// The devices the program's layout is held to: phones and tablets in mobile mode, computers with
// mobile mode off, and two portrait sizes (shown turned to landscape).
struct TableDevice {
    Device device;
    bool desktop = false;

    runtime::DeviceOptions options() const {
        runtime::DeviceOptions o = device.options(desktop);
        o.turnToLandscape();
        return o;
    }
    // "1920x1080@440", with "-desktop" for mobile mode off.
    QString name() const { return device.name() + (desktop ? QStringLiteral("-desktop") : QString()); }
};

inline const std::vector<TableDevice>& deviceTable() {
    static const std::vector<TableDevice> table = {
        // phones
        {{1920, 1080, 440}},
        {{2340, 1080, 400}},
        {{1280, 720, 320}},
        {{960, 540, 240}},
        {{800, 480, 240}},
        // tablets
        {{1024, 600, 160}},
        {{1280, 800, 240}},
        {{1920, 1200, 224}},
        {{2048, 1536, 264}},
        {{2560, 1600, 320}},
        // mobile mode off
        {{1366, 768, 96}, true},
        {{1920, 1080, 96}, true},
        {{2560, 1440, 109}, true},
        {{1280, 800, 240}, true},
        {{3840, 2160, 163}, true},
        // portrait
        {{1080, 1920, 440}},
        {{800, 1280, 240}},
    };
    return table;
}
