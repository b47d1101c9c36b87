/*
 * Turns analytics calls into JSON objects and writes each as one compact line of a log file.
 * Events and errors pass through record(), which stamps them and either queues them or hands them
 * on; the start and stop lines go straight to append(), the one place that touches the disk.
 * start() writes its own line before it empties the queue, so the log shows the start ahead of
 * what waited for it.
 */
#include "runtime/services/LocalAnalytics.h"

#include "runtime/device/Device.h"
#include "runtime/device/DurableFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

namespace runtime {

LocalAnalytics::LocalAnalytics(QString logPath, qint64 maxLogBytes)
    : logPath_(std::move(logPath)), maxLogBytes_(maxLogBytes) {
    if (logPath_.isEmpty()) {
        logPath_ = QDir(Device::storageDirectory()).filePath("analytics.log");
    }
}

void LocalAnalytics::start(const QString& applicationKey, const QString& version, bool logEvents) {
    Q_UNUSED(applicationKey);  // identifies the edition to a real service; never written
    logEvents_ = logEvents;
    started_ = true;
    append(QJsonObject{{"type", "start"},
                       {"version", version},
                       {"time", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)}});
    while (!pending_.empty()) {
        append(pending_.front());
        pending_.pop_front();
    }
}

void LocalAnalytics::logEvent(const QString& name, const Parameters& parameters) {
    // The flag counts once start() has supplied it; earlier events are queued without asking it.
    if (started_ && !logEvents_) {
        return;
    }
    QJsonObject params;
    for (const auto& [key, value] : parameters) {
        params.insert(key, value);
    }
    record(QJsonObject{{"type", "event"}, {"name", name}, {"parameters", params}});
}

void LocalAnalytics::logError(const QString& group, const QString& text) {
    record(QJsonObject{{"type", "error"}, {"group", group}, {"text", text}});
}

void LocalAnalytics::stop() {
    if (started_) {
        append(QJsonObject{{"type", "stop"},
                           {"time", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)}});
    }
    started_ = false;
}

void LocalAnalytics::record(QJsonObject line) {
    // Stamped before queueing, so a line that waited keeps the time of its call, which can be
    // earlier than that of the start line above it.
    line.insert("time", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    if (!started_) {
        // A full queue drops its oldest line to make room for the new one.
        if (pending_.size() >= kMaxPending) {
            pending_.pop_front();
        }
        pending_.push_back(std::move(line));
        return;
    }
    append(line);
}

void LocalAnalytics::append(const QJsonObject& line) {
    const QByteArray text = QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
    const QFileInfo log(logPath_);
    // An empty log is not moved, so a line longer than the limit is still written. With a limit of
    // 1000, a log of 950 bytes moves for a line of 60 but not for one of 50.
    if (log.exists() && log.size() > 0 && log.size() + text.size() > maxLogBytes_) {
        const QString previous = logPath_ + QStringLiteral(".1");
        // QFile::rename() does not overwrite an existing file, so the old copy has to go first.
        QFile::remove(previous);
        QFile::rename(logPath_, previous);
    }
    DurableFile::appendWhole(logPath_, text);  // analytics failures are ignored
}

}  // namespace runtime
