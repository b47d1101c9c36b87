/*
 * Carries one reusable server call through its stages: setVars prepares it, doAction moves it into
 * flight, and the loader's callbacks lead to the virtual handlers. What is being prepared is held
 * apart from what is in flight, so preparing a new call cannot disturb a running one.
 */
#include "rovu/network/NetworkDataAction.h"

#include "runtime/net/HttpLoader.h"

#include <QUrl>

#include <algorithm>

NetworkDataAction::NetworkDataAction(runtime::ui::Toolkit* toolkit) : isBusy(toolkit) {}

NetworkDataAction::~NetworkDataAction() = default;

void NetworkDataAction::init() {
    loader_ = std::make_unique<runtime::net::HttpLoader>();
    loader_->onStatus([this](int status) { responseHanlder(status); });
    loader_->onCompleted([this](const QByteArray& body) { completeHandler(body); });
    loader_->onFailed([this](const runtime::net::HttpFailure& failure) {
        // Dropped before either handler runs, so a failed call's completion operation cannot be
        // taken.
        inFlightComplete_ = nullptr;
        if (failure.security) {
            secuErrorHandler(failure);
        } else {
            ioErrorHandler(failure);
        }
    });
}

void NetworkDataAction::setVars(bool useVars, int idle) {
    vars_.clear();
    completeFunc = nullptr;
    prepared_.reset();
    if (url_.isEmpty()) {
        return;
    }
    runtime::net::HttpRequest request;
    request.url = QUrl(url_);
    request.method =
        useVars ? runtime::net::HttpRequest::Method::Post : runtime::net::HttpRequest::Method::Get;
    if (idle > 0) {
        // An idle of 180000 lifts a 60000 deadline to 180000; an idle of 10000 leaves it at 60000.
        request.timeoutMs = idle;
        // A request is never given less time in all than it may wait idle (an upload: 180 s).
        request.deadlineMs = std::max(request.deadlineMs, idle);
    }
    prepared_ = request;
}

bool NetworkDataAction::doAction(bool useAlert) {
    // Everything prepared is taken out before the tests, so a refused call leaves nothing behind
    // for the next one.
    std::optional<runtime::net::HttpRequest> request = std::move(prepared_);
    prepared_.reset();
    std::function<void()> complete = std::move(completeFunc);
    completeFunc = nullptr;
    runtime::net::FormVariables form = std::move(vars_);
    vars_.clear();
    if (isBusy.isBussy() || !request || !loader_) {
        return false;
    }
    if (request->method == runtime::net::HttpRequest::Method::Post) {
        request->form = std::move(form);
    }
    // Set before load, so a reply finds the state of its own call.
    inFlightComplete_ = std::move(complete);
    isBusy.setBusy(useAlert);
    loader_->load(*request);
    return true;
}

void NetworkDataAction::cancel() {
    if (!isBusy.isBussy()) {
        return;
    }
    if (loader_) {
        loader_->cancel();
    }
    inFlightComplete_ = nullptr;
    isBusy.free();
}

void NetworkDataAction::responseHanlder(int) {}

void NetworkDataAction::secuErrorHandler(const runtime::net::HttpFailure&) {
    isBusy.free();
}

void NetworkDataAction::ioErrorHandler(const runtime::net::HttpFailure&) {
    isBusy.free();
}

// Discards the completion operation, so a subclass that wants to run it must call takeCompleteFunc
// before this.
void NetworkDataAction::completeHandler(const QByteArray&) {
    inFlightComplete_ = nullptr;
    isBusy.free();
}

// Text that is no number, such as "", counts as not one, and so does "1.5".
bool NetworkDataAction::isOne(const QString& value) {
    bool isNumber = false;
    const double number = value.trimmed().toDouble(&isNumber);
    return isNumber && number == 1;
}
