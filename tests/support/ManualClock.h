#pragma once

#include "runtime/net/TimeoutClock.h"

#include <QtGlobal>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

// The time request time-outs are measured on, advanced by the test: while one exists, every
// loader sets its alarms on it (runtime::net::TimeoutClock::use), and an alarm rings only when
// advance() passes its time. alarmsSet() counts the alarms set so far, so a test can see that a
// loader took a byte (it sets its idle alarm again).
class ManualClock : public runtime::net::TimeoutClock {
  public:
    ManualClock() { runtime::net::TimeoutClock::use(this); }
    ~ManualClock() override { runtime::net::TimeoutClock::use(nullptr); }
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    std::unique_ptr<Alarm> after(int ms, std::function<void()> ring) override {
        auto entry = std::make_shared<Entry>(Entry{now_ + ms, std::move(ring)});
        entries_.push_back(entry);
        ++alarmsSet_;
        return std::make_unique<Handle>(entry);
    }

    // Rings every alarm due within the next ms milliseconds, in the order they fall due, with the
    // clock standing at each one's time while it rings.
    void advance(qint64 ms) {
        const qint64 until = now_ + ms;
        for (;;) {
            std::erase_if(entries_, [](const auto& entry) { return !entry->ring; });
            const auto next = std::min_element(entries_.begin(), entries_.end(),
                                               [](const auto& a, const auto& b) { return a->due < b->due; });
            if (next == entries_.end() || (*next)->due > until) {
                break;
            }
            const std::shared_ptr<Entry> entry = *next;
            now_ = entry->due;
            // Taken out first: the alarm may be destroyed, or set anew, while it rings.
            const std::function<void()> ring = std::exchange(entry->ring, nullptr);
            ring();
        }
        now_ = until;
    }

    qint64 now() const { return now_; }
    int alarmsSet() const { return alarmsSet_; }

  private:
    struct Entry {
        qint64 due;
        std::function<void()> ring;
    };
    class Handle : public Alarm {
      public:
        explicit Handle(std::shared_ptr<Entry> entry) : entry_(std::move(entry)) {}
        ~Handle() override { entry_->ring = nullptr; }

      private:
        std::shared_ptr<Entry> entry_;
    };

    qint64 now_ = 0;
    int alarmsSet_ = 0;
    std::vector<std::shared_ptr<Entry>> entries_;
};
