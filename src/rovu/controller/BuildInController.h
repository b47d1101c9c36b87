#pragma once

#include "runtime/signal/Signal.h"

#include <QString>

// The switches of a wardrobe in a niche (which sides meet a wall, and a back wall), of the two side
// extensions and of the plinth; passes each change on as commands and saves the built-in switches
// into the design record.
class BuildInController {
  public:
    BuildInController();
    ~BuildInController();
    BuildInController(const BuildInController&) = delete;
    BuildInController& operator=(const BuildInController&) = delete;

    bool down() const { return down_; }
    bool up() const { return up_; }
    bool left() const { return left_; }
    bool right() const { return right_; }
    bool back() const { return back_; }
    bool leftPristroyka() const { return leftPristroyka_; }
    bool rightPristroyka() const { return rightPristroyka_; }
    bool cocolOn() const { return cocolOn_; }
    double cocolHeight() const { return cocolHeight_; }

  private:
    void onBuildIn(const QString& command, bool flag);
    void onData(const QString& command, double a, double b);
    void save() const;

    bool down_ = false;
    bool up_ = false;
    bool left_ = false;
    bool right_ = false;
    bool back_ = false;
    bool leftPristroyka_ = false;
    bool rightPristroyka_ = false;
    bool cocolOn_;
    double cocolHeight_;
    runtime::ConnectionList buses_;
};
