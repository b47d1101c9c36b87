/*
 * Provides the QTimer-based clock used by default and the switch to another one. Each system alarm
 * owns its timer, so destroying the alarm stops the timer before it can ring.
 */
#include "runtime/net/TimeoutClock.h"

#include <QTimer>

namespace runtime::net {

namespace {

class SystemAlarm : public TimeoutClock::Alarm {
  public:
    SystemAlarm(int ms, std::function<void()> ring) {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [ring = std::move(ring)] { ring(); });
        timer_.start(ms);
    }

  private:
    QTimer timer_;
};

class SystemClock : public TimeoutClock {
  public:
    std::unique_ptr<Alarm> after(int ms, std::function<void()> ring) override {
        return std::make_unique<SystemAlarm>(ms, std::move(ring));
    }
};

TimeoutClock* chosen = nullptr;

}  // namespace

TimeoutClock& TimeoutClock::current() {
    static SystemClock system;
    return chosen ? *chosen : system;
}

void TimeoutClock::use(TimeoutClock* clock) {
    // Alarms already set stay on the clock that made them.
    chosen = clock;
}

}  // namespace runtime::net
