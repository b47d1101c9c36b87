/*
 * Runs one network transfer at a time and turns Qt's signals and two alarms into a single final
 * report. load() ends the previous transfer, starts the reply, connects it and sets the alarms.
 * Completion, time-out, an oversized body and cancellation all go through detach(), which clears
 * the reply and both alarms before the final callback. That callback runs from a local copy, so it
 * can start another load or delete the loader.
 */
#include "runtime/net/HttpLoader.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace runtime::net {

namespace {

bool isSecurityError(QNetworkReply::NetworkError error) {
    return error == QNetworkReply::SslHandshakeFailedError;
}

}  // namespace

HttpLoader::HttpLoader(QNetworkAccessManager* manager) : manager_(manager ? manager : &sharedManager()) {}

HttpLoader::~HttpLoader() {
    cancel();
}

QNetworkAccessManager& HttpLoader::sharedManager() {
    // The QPointer turns null when the application object deletes its child, so a later call makes
    // a new manager instead of returning a dangling one.
    static thread_local QPointer<QNetworkAccessManager> shared;
    if (!shared) {
        shared = new QNetworkAccessManager(QCoreApplication::instance());
    }
    return *shared;
}

void HttpLoader::load(const HttpRequest& request) {
    cancel();
    QNetworkRequest outgoing(request.url);
    outgoing.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    outgoing.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    if (request.method == HttpRequest::Method::Post) {
        outgoing.setHeader(QNetworkRequest::ContentTypeHeader,
                           QByteArrayLiteral("application/x-www-form-urlencoded"));
        reply_ = manager_->post(outgoing, request.form.encode());
    } else {
        reply_ = manager_->get(outgoing);
    }
    connect(reply_, &QNetworkReply::finished, this, &HttpLoader::finished);
    // Every byte that arrives counts for the idle time-out; Qt reports progress at most every
    // 100 ms, so progress alone would miss bytes that come close after one another.
    connect(reply_, &QNetworkReply::readyRead, this, [this] { restartIdleAlarm(); });
    connect(reply_, &QNetworkReply::downloadProgress, this,
            [this](qint64 received, qint64 total) { transferred(received, total, true); });
    connect(reply_, &QNetworkReply::uploadProgress, this,
            [this](qint64 sent, qint64 total) { transferred(sent, total, false); });
    clock_ = &TimeoutClock::current();
    idleMs_ = std::max(1, request.timeoutMs);
    restartIdleAlarm();
    deadlineAlarm_ = clock_->after(std::max(1, request.deadlineMs), [this] {
        fail(HttpFailure{false, true, 0, QStringLiteral("the reply was not whole by the deadline")});
    });
}

void HttpLoader::restartIdleAlarm() {
    // Assigning the new alarm destroys the old one, which cancels it, so one idle alarm is pending
    // at a time; the deadline alarm runs on untouched.
    idleAlarm_ = clock_->after(idleMs_, [this] {
        fail(HttpFailure{false, true, 0, QStringLiteral("no data within the time-out")});
    });
}

void HttpLoader::cancel() {
    if (QNetworkReply* reply = detach()) {
        reply->abort();
    }
}

QNetworkReply* HttpLoader::detach() {
    idleAlarm_.reset();
    deadlineAlarm_.reset();
    QNetworkReply* reply = reply_;
    reply_ = nullptr;
    if (reply) {
        // abort() emits finished() at once, so the connections must be cut before a caller aborts,
        // or a cancelled transfer would report itself. deleteLater() leaves the reply readable for
        // the caller until control returns to the event loop.
        disconnect(reply, nullptr, this, nullptr);
        reply->deleteLater();
    }
    return reply;
}

void HttpLoader::transferred(qint64 received, qint64 total, bool download) {
    if (!reply_) {
        return;
    }
    restartIdleAlarm();
    if (!download) {
        return;
    }
    // An announced size can fail the transfer before the body has arrived; with an unknown size
    // (total is -1) it fails once the received bytes pass the cap.
    if (received > maxBodyBytes_ || total > maxBodyBytes_) {
        fail(HttpFailure{false, false, 0, QStringLiteral("reply larger than %1 bytes").arg(maxBodyBytes_)});
        return;
    }
    // Qt reports the received size as the total once a body of unknown length has ended; the size
    // counts as known only when the reply announced it.
    const bool announced = reply_->header(QNetworkRequest::ContentLengthHeader).isValid();
    if (progress_) {
        const Progress report = progress_;
        report(received, announced && total >= 0 ? total : -1);
    }
}

void HttpLoader::finished() {
    QNetworkReply* reply = detach();
    if (!reply) {
        return;
    }
    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int status = statusAttribute.isValid() ? statusAttribute.toInt() : 0;
    const QNetworkReply::NetworkError error = reply->error();

    // The status callback may delete this loader, so the guard is checked before any member is
    // read again.
    const QPointer<HttpLoader> alive(this);
    if (status > 0 && status_) {
        const Status report = status_;
        report(status);
        if (!alive) {
            return;
        }
    }
    if (error != QNetworkReply::NoError || status >= 400) {
        // The status is passed on only from 400 up: a 404 gives 404, but a connection lost after a
        // 200 gives 0.
        HttpFailure failure{isSecurityError(error), false, status >= 400 ? status : 0, reply->errorString()};
        if (failed_) {
            const Failed report = failed_;
            report(failure);
        }
        return;
    }
    const QByteArray body = reply->readAll();
    // Checked again on the whole body, because progress reports are spaced out and the last bytes
    // can pass the cap between them.
    if (body.size() > maxBodyBytes_) {
        if (failed_) {
            const Failed report = failed_;
            report(HttpFailure{false, false, 0,
                               QStringLiteral("reply larger than %1 bytes").arg(maxBodyBytes_)});
        }
        return;
    }
    if (completed_) {
        const Completed report = completed_;
        report(body);
    }
}

void HttpLoader::fail(HttpFailure failure) {
    if (QNetworkReply* reply = detach()) {
        reply->abort();
    }
    if (failed_) {
        const Failed report = failed_;
        report(failure);
    }
}

}  // namespace runtime::net
