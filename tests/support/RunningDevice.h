#pragma once

#include "rovu/main/Rovu.h"
#include "runtime/device/DeviceOptions.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TouchDispatcher.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Toolkit.h"
#include "support/EventLoop.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QImage>
#include <QPointF>
#include <QSize>
#include <QString>

// A device the tests of the running program start it as, and what they do on its screen: a
// screenshot of the next frame and a tap of the finger.
struct Device {
    int width;
    int height;
    int dpi;

    runtime::DeviceOptions options(bool desktop = false) const {
        runtime::DeviceOptions o;
        o.size = QSize(width, height);
        o.dpi = dpi;
        o.desktop = desktop;
        return o;
    }
    // "1024x600@160", as screenshot names carry it.
    QString name() const { return QStringLiteral("%1x%2@%3").arg(width).arg(height).arg(dpi); }
};

// Draws the next frame and keeps it as ROVU_BUILD/screenshots/PREFIX_DEVICE_WHAT.png, to be looked at.
inline void saveScreenshot(runtime::Stage& stage, const Device& device, const QString& prefix,
                           const QString& what) {
    Rovu::toolkit->validate();
    const QImage frame = nextFrame(stage);
    ASSERT_FALSE(frame.isNull());
    const QString path =
        QDir(qEnvironmentVariable("ROVU_BUILD"))
            .filePath(QStringLiteral("screenshots/%1_%2_%3.png").arg(prefix, device.name(), what));
    QDir().mkpath(QFileInfo(path).absolutePath());
    frame.save(path);
}

// A finger put down and lifted at one point of the stage, then the layout settled, as after a frame.
inline void tap(runtime::Stage& stage, QPointF at) {
    Rovu::toolkit->validate();
    stage.touches().touchBegan(at);
    stage.touches().touchEnded(at);
    Rovu::toolkit->validate();
}

// The button of that label shown anywhere on the front stage, pop-ups included; null when none is.
inline const runtime::ui::Button* buttonLabelled(runtime::Stage& stage, const QString& label) {
    if (Rovu::toolkit) {
        Rovu::toolkit->validate();
    }
    for (QGraphicsItem* item : stage.frontScene().items()) {
        auto* button = dynamic_cast<const runtime::ui::Button*>(item);
        if (button && button->isOnStage() && item->isVisible() && button->label() == label) {
            return button;
        }
    }
    return nullptr;
}

inline void tap(runtime::Stage& stage, const runtime::DisplayObject& object) {
    Rovu::toolkit->validate();
    tap(stage, object.getBounds(nullptr).center());
}
