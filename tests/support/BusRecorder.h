#pragma once

#include "runtime/signal/Signal.h"
#include "support/QtPrinters.h"

#include <QString>
#include <QStringList>

// Records the commands that pass on buses, as "bus: command" lines in dispatch order, so a test can
// compare a whole fan-out with one list.
class BusRecorder {
  public:
    BusRecorder() = default;
    // The listeners hold this object's address.
    BusRecorder(const BusRecorder&) = delete;
    BusRecorder& operator=(const BusRecorder&) = delete;

    template <class... Args>
    BusRecorder& watch(const QString& busName, runtime::Signal<QString, Args...>& bus) {
        connections_ +=
            bus.add([this, busName](const QString& command, Args...) { lines_ << busName + ": " + command; });
        return *this;
    }

    const QStringList& lines() const { return lines_; }
    void clear() { lines_.clear(); }
    // Only the lines of one bus.
    QStringList of(const QString& busName) const {
        QStringList result;
        for (const QString& line : lines_) {
            if (line.startsWith(busName + ": ")) {
                result << line;
            }
        }
        return result;
    }

  private:
    QStringList lines_;
    runtime::ConnectionList connections_;
};
