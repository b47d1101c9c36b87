#pragma once

namespace runtime {

class Juggler;

// Something a juggler advances every frame: a tween, a delayed call, another juggler.
class Animatable {
  public:
    virtual ~Animatable();
    virtual void advanceTime(double seconds) = 0;

    // The juggler holding it, or nullptr.
    Juggler* juggler() const { return juggler_; }
    // What it acts on or belongs to (nullptr: nothing): Juggler::removeByTarget matches on it.
    const void* target() const { return target_; }

  protected:
    void setTarget(const void* target) { target_ = target; }
    // Leaves the juggler; whoever advances the object still holds it until the call returns.
    void leaveJuggler();

  private:
    friend class Juggler;

    Juggler* juggler_ = nullptr;
    const void* target_ = nullptr;
};

}  // namespace runtime
