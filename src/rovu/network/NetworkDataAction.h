#pragma once

#include "rovu/network/BusyTrigger.h"
#include "runtime/net/FormVariables.h"
#include "runtime/net/HttpRequest.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace runtime::net {
class HttpLoader;
}
namespace runtime::ui {
class Toolkit;
}

// One kind of server request, reused for every call of its kind, with at most one call in flight.
// A call is prepared with setVars, filled through vars() (and completeFunc), and sent with doAction;
// doAction while a call is in flight drops the new call whole (its variables and completeFunc
// included), so the call in flight is never changed by it. Every reply or failure frees isBusy.
//
// Transfers time out after 30 s without data unless setVars gives another idle time, and in any
// case when the whole reply is not in after 60 s, or after that idle time when it is longer.
class NetworkDataAction {
  public:
    explicit NetworkDataAction(runtime::ui::Toolkit* toolkit);
    virtual ~NetworkDataAction();
    NetworkDataAction(const NetworkDataAction&) = delete;
    NetworkDataAction& operator=(const NetworkDataAction&) = delete;

    // Creates the loader; call once, after setUrl.
    virtual void init();
    void setUrl(const QString& url) { url_ = url; }
    const QString& url() const { return url_; }

    // Prepares the next call to the endpoint (none without one): with useVars a POST of fresh,
    // empty variables, else a GET without a body; idle > 0 is its idle time-out in milliseconds.
    void setVars(bool useVars = true, int idle = 0);
    runtime::net::FormVariables& vars() { return vars_; }
    // Sends the prepared call unless one is in flight; useAlert shows the loader alert meanwhile.
    // Returns whether the call went out.
    bool doAction(bool useAlert = false);
    // Drops the call in flight, if any: its reply is never handled and the object is idle again.
    void cancel();

    // Run once the prepared call's reply has been handled (by the kinds that do so); part of the call.
    std::function<void()> completeFunc;

    BusyTrigger isBusy;

  protected:
    // The HTTP status of a reply; nothing is done with it.
    virtual void responseHanlder(int status);
    virtual void secuErrorHandler(const runtime::net::HttpFailure& failure);
    virtual void ioErrorHandler(const runtime::net::HttpFailure& failure);
    virtual void completeHandler(const QByteArray& body);

    // Whether a reply's "complete" reads as the number 1 ("1", " 1", "1.0").
    static bool isOne(const QString& value);

    // The completion operation of the call whose reply is being handled (taken once).
    std::function<void()> takeCompleteFunc() { return std::move(inFlightComplete_); }

  private:
    QString url_;
    std::unique_ptr<runtime::net::HttpLoader> loader_;
    std::optional<runtime::net::HttpRequest> prepared_;
    runtime::net::FormVariables vars_;
    std::function<void()> inFlightComplete_;
};
