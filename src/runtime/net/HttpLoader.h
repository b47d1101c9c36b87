#pragma once

#include "runtime/net/HttpRequest.h"
#include "runtime/net/TimeoutClock.h"

#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QNetworkAccessManager;

namespace runtime::net {

// Sends one request at a time over QNetworkAccessManager and reports how it ended, on the thread
// that made it:
//  - status(code) once the reply's headers are in (HTTP only);
//  - progress(received, total) while the body arrives; total is -1 when the size is not known;
//  - then exactly one of completed(body) or failed(failure).
// An HTTP error status (400 and up), either time-out of the request (no byte for its idle time, or
// no whole reply by its deadline; both on TimeoutClock::current()), a body larger than
// maxBodyBytes and every network error are failures. Caches are bypassed both ways. load() cancels
// a transfer still running; cancel() ends it without any report. Callbacks may delete the loader
// or start a new load.
class HttpLoader : public QObject {
  public:
    static constexpr qint64 kDefaultMaxBodyBytes = 64ll * 1024 * 1024;

    using Completed = std::function<void(const QByteArray& body)>;
    using Failed = std::function<void(const HttpFailure& failure)>;
    using Progress = std::function<void(qint64 received, qint64 total)>;
    using Status = std::function<void(int code)>;

    // manager null: one manager shared by every loader of the thread (so they share its cookies).
    explicit HttpLoader(QNetworkAccessManager* manager = nullptr);
    ~HttpLoader() override;

    void onCompleted(Completed callback) { completed_ = std::move(callback); }
    void onFailed(Failed callback) { failed_ = std::move(callback); }
    void onProgress(Progress callback) { progress_ = std::move(callback); }
    void onStatus(Status callback) { status_ = std::move(callback); }

    void setMaxBodyBytes(qint64 bytes) { maxBodyBytes_ = bytes; }

    void load(const HttpRequest& request);
    void cancel();
    bool isLoading() const { return reply_ != nullptr; }

    static QNetworkAccessManager& sharedManager();

  private:
    void finished();
    void transferred(qint64 received, qint64 total, bool download);
    void fail(HttpFailure failure);
    QNetworkReply* detach();
    // Sets the idle alarm again; called whenever a byte moves.
    void restartIdleAlarm();

    QNetworkAccessManager* manager_;
    QPointer<QNetworkReply> reply_;
    TimeoutClock* clock_ = nullptr;
    int idleMs_ = HttpRequest::kDefaultTimeoutMs;
    std::unique_ptr<TimeoutClock::Alarm> idleAlarm_;
    std::unique_ptr<TimeoutClock::Alarm> deadlineAlarm_;
    qint64 maxBodyBytes_ = kDefaultMaxBodyBytes;
    Completed completed_;
    Failed failed_;
    Progress progress_;
    Status status_;
};

}  // namespace runtime::net
