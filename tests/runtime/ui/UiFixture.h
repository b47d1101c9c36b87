#pragma once

// A display tree with a toolkit, driven by hand: touches through the dispatcher, time through the
// juggler, drawing passes through validate().
#include "runtime/display/Juggler.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TouchDispatcher.h"
#include "runtime/ui/Control.h"
#include "runtime/ui/Theme.h"
#include "runtime/ui/Toolkit.h"

#include <gtest/gtest.h>
#include <QGraphicsScene>

#include <memory>

// A control of a fixed measured size, for layouts and bars to place.
class Block : public runtime::ui::Control {
  public:
    Block(double w, double h) : w_(w), h_(h) {}

  protected:
    void draw() override { saveMeasurements(w_, h_); }

  private:
    double w_;
    double h_;
};

class UiFixture : public ::testing::Test {
  protected:
    UiFixture()
        : root(new runtime::Sprite),
          dispatcher(*root),
          toolkit(*root, dispatcher, juggler, QSizeF(800, 600)),
          theme(std::make_shared<runtime::ui::Theme>()) {
        scene.addItem(root);
        toolkit.setTheme(theme);
    }

    template <class T>
    T* add(T* control) {
        root->addChild(control);
        toolkit.validate();
        return control;
    }

    // Centre of an object on the stage.
    static QPointF centreOf(const runtime::DisplayObject& object) {
        return object.getBounds(nullptr).center();
    }

    void tap(QPointF at) {
        dispatcher.touchBegan(at, clock_);
        dispatcher.touchEnded(at, clock_ += 16);
        toolkit.validate();
    }
    void tap(const runtime::DisplayObject& object) { tap(centreOf(object)); }

    // A drag in steps of 16 ms from one point to another.
    void drag(QPointF from, QPointF to, int steps = 8, bool release = true) {
        dispatcher.touchBegan(from, clock_);
        for (int i = 1; i <= steps; ++i) {
            clock_ += 16;
            dispatcher.touchMoved(from + (to - from) * (double(i) / steps), clock_);
        }
        if (release) {
            dispatcher.touchEnded(to, clock_ += 16);
        }
        toolkit.validate();
    }

    void advance(double seconds, int steps = 10) {
        for (int i = 0; i < steps; ++i) {
            juggler.advanceTime(seconds / steps);
            toolkit.validate();
        }
    }

    QGraphicsScene scene;
    runtime::Sprite* root;
    runtime::TouchDispatcher dispatcher;
    runtime::Juggler juggler;
    runtime::ui::Toolkit toolkit;
    std::shared_ptr<runtime::ui::Theme> theme;
    qint64 clock_ = 1000;
};
