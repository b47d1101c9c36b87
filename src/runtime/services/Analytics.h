#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace runtime {

// Usage and error reporting. Its failures never reach the caller: analytics must not stop the
// application.
class Analytics {
  public:
    using Parameters = QList<QPair<QString, QString>>;
    virtual ~Analytics() = default;

    // The application key identifies the edition to the service; it is never written anywhere.
    virtual void start(const QString& applicationKey, const QString& version, bool logEvents) = 0;
    virtual void logEvent(const QString& name, const Parameters& parameters = {}) = 0;
    virtual void logError(const QString& group, const QString& text) = 0;
    virtual void stop() = 0;
    virtual bool isStarted() const = 0;
};

}  // namespace runtime
