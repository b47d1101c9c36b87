#pragma once

#include "runtime/services/Analytics.h"

#include <QJsonObject>
#include <QString>

#include <deque>

namespace runtime {

// Appends events and errors as JSON lines to a log file ("analytics.log" in the application's
// storage). Calls made while it is not started are kept, up to a limit, and written once it starts.
// The log grows by whole lines only: a line the disk cannot take whole is left out (analytics
// failures are never the user's concern). A line that would take the log past maxLogBytes first
// moves it to logPath + ".1", replacing the log moved there before, so the two never hold much
// more than twice that.
class LocalAnalytics : public Analytics {
  public:
    static constexpr int kMaxPending = 1000;
    static constexpr qint64 kMaxLogBytes = qint64{1} << 20;

    // logPath empty: <storage folder>/analytics.log.
    explicit LocalAnalytics(QString logPath = QString(), qint64 maxLogBytes = kMaxLogBytes);

    void start(const QString& applicationKey, const QString& version, bool logEvents) override;
    void logEvent(const QString& name, const Parameters& parameters = {}) override;
    void logError(const QString& group, const QString& text) override;
    void stop() override;
    bool isStarted() const override { return started_; }

    QString logPath() const { return logPath_; }

  private:
    void record(QJsonObject line);
    void append(const QJsonObject& line);

    QString logPath_;
    qint64 maxLogBytes_;
    bool started_ = false;
    bool logEvents_ = true;
    std::deque<QJsonObject> pending_;
};

}  // namespace runtime
