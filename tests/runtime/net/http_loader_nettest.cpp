// The HTTP loader against a scripted local server: forms as sent, replies and failures as reported,
// time-outs, cancellation, progress and the body limit.
#include "runtime/net/HttpLoader.h"

#include "support/EventLoop.h"
#include "support/ScriptedHttpServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using runtime::net::FormVariables;
using runtime::net::HttpFailure;
using runtime::net::HttpLoader;
using runtime::net::HttpRequest;

namespace {

// Collects what one loader reports. An empty reply still counts as done, because the optional is
// set; statuses and progress alone do not end the wait.
struct Outcome {
    std::optional<QByteArray> body;
    std::optional<HttpFailure> failure;
    QList<int> statuses;
    QList<QPair<qint64, qint64>> progress;
    bool done() const { return body || failure; }
};

// The callbacks hold the outcome by reference, so it must stay in place while the loader can still
// report. Assigning {} to it clears it for the next transfer without registering again.
void record(HttpLoader& loader, Outcome& outcome) {
    loader.onCompleted([&outcome](const QByteArray& body) { outcome.body = body; });
    loader.onFailed([&outcome](const HttpFailure& failure) { outcome.failure = failure; });
    loader.onStatus([&outcome](int code) { outcome.statuses << code; });
    loader.onProgress(
        [&outcome](qint64 received, qint64 total) { outcome.progress << qMakePair(received, total); });
}

}  // namespace

TEST(HttpLoaderTest, PostsTheEncodedFormAndDeliversTheReply) {
    ScriptedHttpServer server(
        [](const ScriptedHttpServer::Request&) { return ScriptedHttpServer::text("complete=1"); });
    HttpLoader loader;
    Outcome outcome;
    record(loader, outcome);
    FormVariables form;
    form.set("user", "a&b");
    loader.load(HttpRequest::post(server.url("/swf/x.php"), form));
    // load() returns before the transfer ends; the reply is handled only while runUntil runs the
    // event loop.
    EXPECT_TRUE(loader.isLoading());
    ASSERT_TRUE(runUntil([&] { return outcome.done(); }));

    ASSERT_EQ(server.received().size(), 1);
    const auto& request = server.received().front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/swf/x.php");
    EXPECT_EQ(request.headers.value("content-type"), "application/x-www-form-urlencoded");
    // The ampersand inside the value travels as %26, so the server does not take it for the start
    // of another pair.
    EXPECT_EQ(request.body, "user=a%26b");
    EXPECT_EQ(outcome.body, QByteArray("complete=1"));
    EXPECT_EQ(outcome.statuses, QList<int>{200});
    EXPECT_FALSE(loader.isLoading());
}

TEST(HttpLoaderTest, ErrorStatusesAndUnreachableServersAreTransportFailures) {
    ScriptedHttpServer server(
        [](const ScriptedHttpServer::Request&) { return ScriptedHttpServer::text("oops", 500); });
    HttpLoader loader;
    Outcome outcome;
    record(loader, outcome);
    loader.load(HttpRequest::get(server.url("/a")));
    ASSERT_TRUE(runUntil([&] { return outcome.done(); }));
    ASSERT_TRUE(outcome.failure);
    // The 500 reply has a body, "oops", but it must not reach the completion callback.
    EXPECT_FALSE(outcome.body);
    EXPECT_EQ(outcome.failure->status, 500);
    EXPECT_FALSE(outcome.failure->security);

    // A port nobody listens on.
    quint16 closedPort = 0;
    {
        // Port 0 lets the system pick a free port. The probe's destructor closes it at the end of
        // the block, which leaves a port number with no listener behind it.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        closedPort = probe.serverPort();
    }
    // Without this reset, done() would still be true from the 500 reply and the next wait would
    // end at once.
    outcome = {};
    loader.load(HttpRequest::get(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort))));
    ASSERT_TRUE(runUntil([&] { return outcome.done(); }));
    ASSERT_TRUE(outcome.failure);
    EXPECT_FALSE(outcome.failure->timedOut);
}

TEST(HttpLoaderTest, AServerThatStallsEndsInATimeOut) {
    ScriptedHttpServer server([](const ScriptedHttpServer::Request&) {
        ScriptedHttpServer::Reply reply;
        // The request is accepted but gets no answer, so only the request's own 100 ms limit can
        // end the transfer.
        reply.silent = true;
        return reply;
    });
    HttpLoader loader;
    Outcome outcome;
    record(loader, outcome);
    HttpRequest request = HttpRequest::get(server.url("/stall"));
    request.timeoutMs = 100;
    loader.load(request);
    ASSERT_TRUE(runUntil([&] { return outcome.done(); }));
    ASSERT_TRUE(outcome.failure);
    // This flag is what tells a stalled server from a refused connection, which also arrives as a
    // failure but with the flag false.
    EXPECT_TRUE(outcome.failure->timedOut);
    EXPECT_FALSE(loader.isLoading());
}

TEST(HttpLoaderTest, ACancelledOrReplacedTransferReportsNothing) {
    // Each answer echoes its path, so the body tells which request was answered; paths that start
    // with /silent get no answer.
    ScriptedHttpServer server([](const ScriptedHttpServer::Request& request) {
        ScriptedHttpServer::Reply reply = ScriptedHttpServer::text(request.path);
        reply.silent = request.path.startsWith("/silent");
        return reply;
    });
    HttpLoader loader;
    Outcome outcome;
    record(loader, outcome);
    loader.load(HttpRequest::get(server.url("/first")));
    // Replaces the transfer still in flight. If the first were reported as well, the wait could
    // end with "/first" or with a failure.
    loader.load(HttpRequest::get(server.url("/second")));
    ASSERT_TRUE(runUntil([&] { return outcome.done(); }));
    EXPECT_EQ(outcome.body, QByteArray("/second"));

    // Cancelled while waiting: neither the reply nor its time-out is reported. A later transfer
    // with a longer time-out ends after the cancelled one's would have.
    outcome = {};
    HttpRequest waiting = HttpRequest::get(server.url("/silent/1"));
    waiting.timeoutMs = 50;
    loader.load(waiting);
    // Waits until the server has the request, so that cancel() hits a transfer awaiting its reply
    // and not one still to be sent. The isEmpty() test guards last().
    ASSERT_TRUE(runUntil(
        [&] { return !server.received().isEmpty() && server.received().last().path == "/silent/1"; }));
    loader.cancel();
    EXPECT_FALSE(loader.isLoading());
    // A separate loader keeps the event loop busy while the cancelled one stays idle, so a late
    // report from it would land in the cleared outcome.
    HttpLoader other;
    Outcome otherOutcome;
    record(other, otherOutcome);
    HttpRequest later = HttpRequest::get(server.url("/silent/2"));
    later.timeoutMs = 200;
    other.load(later);
    ASSERT_TRUE(runUntil([&] { return otherOutcome.done(); }));
    EXPECT_TRUE(otherOutcome.failure && otherOutcome.failure->timedOut);
    EXPECT_FALSE(outcome.done());
}

TEST(HttpLoaderTest, ProgressCarriesTheTotalOnlyWhenTheSizeIsKnown) {
    const QByteArray body(4096, 'x');
    bool sendLength = true;
    // The script captures sendLength by reference, so each pass of the loop below changes how the
    // same server answers.
    ScriptedHttpServer server([&](const ScriptedHttpServer::Request&) {
        ScriptedHttpServer::Reply reply = ScriptedHttpServer::text(body);
        reply.sendLength = sendLength;
        return reply;
    });
    for (bool known : {true, false}) {
        sendLength = known;
        HttpLoader loader;
        Outcome outcome;
        record(loader, outcome);
        loader.load(HttpRequest::get(server.url()));
        ASSERT_TRUE(runUntil([&] { return outcome.done(); }));
        EXPECT_EQ(outcome.body, body);
        ASSERT_FALSE(outcome.progress.isEmpty());
        EXPECT_EQ(outcome.progress.last().first, body.size());
        for (const auto& [received, total] : outcome.progress) {
            // Every report is checked, not just the last: the total is 4096 throughout when the
            // length was sent, and -1 throughout when it was not.
            EXPECT_EQ(total, known ? body.size() : -1) << known;
        }
    }
}

TEST(HttpLoaderTest, ABodyOverTheLimitFails) {
    ScriptedHttpServer server(
        [](const ScriptedHttpServer::Request&) { return ScriptedHttpServer::text(QByteArray(5000, 'x')); });
    HttpLoader loader;
    loader.setMaxBodyBytes(1000);
    Outcome outcome;
    record(loader, outcome);
    loader.load(HttpRequest::get(server.url()));
    ASSERT_TRUE(runUntil([&] { return outcome.done(); }));
    EXPECT_TRUE(outcome.failure);
    // 5000 bytes against a limit of 1000 must give a failure, not a body cut to the first 1000.
    EXPECT_FALSE(outcome.body);
}

TEST(HttpLoaderTest, ACallbackMayDeleteTheLoaderOrStartTheNextTransfer) {
    ScriptedHttpServer server(
        [](const ScriptedHttpServer::Request& request) { return ScriptedHttpServer::text(request.path); });
    auto loader = std::make_unique<HttpLoader>();
    QList<QByteArray> bodies;
    loader->onCompleted([&](const QByteArray& body) {
        bodies << body;
        // The second transfer starts from inside the first one's completion. The callback stays
        // registered across transfers, so this same lambda also receives "/again".
        if (bodies.size() == 1) {
            loader->load(HttpRequest::get(server.url("/again")));
        } else {
            // Destroys the loader while it is still calling this lambda, so the loader must not
            // touch its own members once the callback returns. The null pointer is also what ends
            // the wait below.
            loader.reset();
        }
    });
    loader->load(HttpRequest::get(server.url("/once")));
    ASSERT_TRUE(runUntil([&] { return !loader; }));
    EXPECT_EQ(bodies, (QList<QByteArray>{"/once", "/again"}));
}
