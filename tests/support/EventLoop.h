#pragma once

#include "runtime/display/Stage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>

#include <functional>

// Runs the event loop until the condition holds, for tests of the running program whose start-up
// and frames arrive as events. The bound only ends a run that would otherwise never finish.
inline bool runUntil(const std::function<bool()>& condition, int boundMs = 20000) {
    QElapsedTimer guard;
    guard.start();
    while (!condition() && guard.elapsed() < boundMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return condition();
}

// Asks the stage for a frame and returns it once drawn (a null image if none came).
inline QImage nextFrame(runtime::Stage& stage) {
    const quint64 drawn = stage.framesDrawn();
    stage.invalidate();
    if (!runUntil([&] { return stage.framesDrawn() > drawn; })) {
        return QImage();
    }
    // After the paint has returned, so the grab sees the frame whole.
    QCoreApplication::processEvents();
    return stage.grabFrame();
}
