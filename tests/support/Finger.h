#pragma once

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Stage.h"
#include "runtime/ui/Toolkit.h"

#include <QtTest/qtestspontaneevent.h>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>

// A finger on the running program's screen. Presses, moves and lifts reach the stage's viewport as
// the window system hands over a mouse, so they take the whole road a user's touch takes: the
// stage, its touch dispatcher and, on a text field, the field's own handling, which focuses it for
// the typed keys. Positions are stage points; the toolkit lays out what is pending before each.
class Finger {
  public:
    explicit Finger(runtime::Stage& stage, runtime::ui::Toolkit& toolkit)
        : stage_(stage), toolkit_(toolkit) {}

    // The centre of the object as it stands on the stage now.
    QPointF centreOf(const runtime::DisplayObject& object) const {
        toolkit_.validate();
        return object.getBounds(nullptr).center();
    }

    void tap(const runtime::DisplayObject& object) { tapAt(centreOf(object)); }
    void tapAt(QPointF at) {
        press(at);
        lift();
    }

    // Press where the finger is put down, move in even steps (each a move event, as a finger's
    // way is reported), lift where it stops.
    void drag(QPointF from, QPointF to, int steps = 8) {
        press(from);
        moveTo(to, steps);
        lift();
    }

    void press(QPointF at) {
        at_ = at;
        send(QEvent::MouseButtonPress, at, Qt::LeftButton);
    }
    void moveTo(QPointF to, int steps = 8) {
        const QPointF from = at_;
        for (int step = 1; step <= steps; ++step) {
            at_ = from + (to - from) * (double(step) / steps);
            send(QEvent::MouseMove, at_, Qt::NoButton);
        }
    }
    // The finger rests where it is for a moment, so lifting it throws nothing.
    void hold() { clock_ += 250; }
    void lift() {
        send(QEvent::MouseButtonRelease, at_, Qt::LeftButton);
        toolkit_.validate();
    }

    // Keys typed into the focused text field, as a keyboard types them.
    void type(const QString& text) {
        QTest::keyClicks(&stage_, text);
        toolkit_.validate();
    }
    // What a user does to replace a field's text: everything selected, then the new text typed.
    void retype(const QString& text) {
        QTest::keyClick(&stage_, Qt::Key_A, Qt::ControlModifier);
        type(text);
    }

  private:
    void send(QEvent::Type type, QPointF at, Qt::MouseButton button) {
        toolkit_.validate();
        QWidget* viewport = stage_.viewport();
        const QPointF local = stage_.viewportTransform().map(at);
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, local, viewport->mapToGlobal(local), button, held, Qt::NoModifier);
        // A finger's events come a frame apart.
        clock_ += 16;
        event.setTimestamp(clock_);
        // As the window system delivers it: a press focuses what the user touched.
        QSpontaneKeyEvent::setSpontaneous(&event);
        qApp->notify(viewport, &event);
    }

    runtime::Stage& stage_;
    runtime::ui::Toolkit& toolkit_;
    QPointF at_;
    quint64 clock_ = 0;
};
