#pragma once

#include <functional>
#include <memory>

namespace runtime::net {

// The clock request time-outs are measured on. The system clock follows the wall clock (a QTimer
// per alarm, on the thread that sets it); a test puts a clock it advances by hand in its place with
// use(), so that a time-out comes exactly when the test says, without waiting for it.
class TimeoutClock {
  public:
    // One pending call: destroying the alarm cancels it.
    class Alarm {
      public:
        virtual ~Alarm() = default;
    };

    virtual ~TimeoutClock() = default;

    // Calls ring once, ms milliseconds from now, unless the alarm is destroyed first.
    virtual std::unique_ptr<Alarm> after(int ms, std::function<void()> ring) = 0;

    // The clock loaders set their alarms on: the system clock unless a test chose another.
    static TimeoutClock& current();
    // nullptr puts the system clock back. The clock must outlive every alarm set on it.
    static void use(TimeoutClock* clock);
};

}  // namespace runtime::net
