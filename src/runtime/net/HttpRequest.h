#pragma once

#include "runtime/net/FormVariables.h"

#include <QUrl>

namespace runtime::net {

// One request: a raw GET, or a POST whose body is a URL-encoded form. Every request has two finite
// time-outs: the transfer fails when no byte moves for timeoutMs, and when the whole reply has not
// arrived deadlineMs after it started, so a server that trickles a byte now and then is not waited
// on for ever.
struct HttpRequest {
    enum class Method { Get, Post };

    static constexpr int kDefaultTimeoutMs = 30000;
    static constexpr int kDefaultDeadlineMs = 60000;
    // What requests that send a large body (a design to the gallery, an order with its PDF) are given.
    static constexpr int kUploadDeadlineMs = 180000;

    QUrl url;
    Method method = Method::Get;
    FormVariables form;  // the POST body; unused by a GET
    int timeoutMs = kDefaultTimeoutMs;
    int deadlineMs = kDefaultDeadlineMs;

    static HttpRequest get(const QUrl& url) {
        return HttpRequest{url, Method::Get, {}, kDefaultTimeoutMs, kDefaultDeadlineMs};
    }
    static HttpRequest post(const QUrl& url, FormVariables form) {
        return HttpRequest{url, Method::Post, std::move(form), kDefaultTimeoutMs, kDefaultDeadlineMs};
    }
};

// Why a transfer ended without a body. Every failure is final: nothing is retried.
struct HttpFailure {
    // The peer could not be trusted (a TLS error); every other failure is a transport failure.
    bool security = false;
    // No byte moved within the request's idle time-out, or the reply was not whole by its deadline.
    bool timedOut = false;
    // The HTTP status of an error reply (0 when none came).
    int status = 0;
    QString message;
};

}  // namespace runtime::net
