#pragma once

#include "runtime/net/FormVariables.h"

#include <QUrl>

namespace runtime::net {

// One request: a raw GET, or a POST whose body is a URL-encoded form. Every request has a finite
// idle time-out: the transfer fails when no byte moves for that long.
struct HttpRequest {
    enum class Method { Get, Post };

    static constexpr int kDefaultTimeoutMs = 30000;

    QUrl url;
    Method method = Method::Get;
    FormVariables form;  // the POST body; unused by a GET
    int timeoutMs = kDefaultTimeoutMs;

    static HttpRequest get(const QUrl& url) { return HttpRequest{url, Method::Get, {}, kDefaultTimeoutMs}; }
    static HttpRequest post(const QUrl& url, FormVariables form) {
        return HttpRequest{url, Method::Post, std::move(form), kDefaultTimeoutMs};
    }
};

// Why a transfer ended without a body. Every failure is final: nothing is retried.
struct HttpFailure {
    // The peer could not be trusted (a TLS error); every other failure is a transport failure.
    bool security = false;
    // No byte moved within the request's time-out.
    bool timedOut = false;
    // The HTTP status of an error reply (0 when none came).
    int status = 0;
    QString message;
};

}  // namespace runtime::net
