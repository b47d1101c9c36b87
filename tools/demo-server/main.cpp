// demo-server: a local stand-in for the catalogue and gallery server, on 127.0.0.1 only. It serves
// the demo catalogue, its pictures, the room pictures and the gallery from the content folders, and
// keeps what it receives (gallery uploads and changes, orders) in its data folder.
//
//   demo-server --data DIR [--content DIR]... [--port N] [--stop-on-eof]
//               [--request-deadline MS] [--idle MS]
//
// --port 0 (the default) takes a free port. The first line on stdout is "listening on <base address>".
// With --stop-on-eof the server stops when its standard input ends, so a parent that dies takes it along.
// A request must arrive and be answered within --request-deadline (30 s), and a connection that
// moves no byte for --idle (5 s) is closed: a slow client is cut off, not waited for.
#include "ContentFolders.h"
#include "DemoRoutes.h"
#include "DemoStore.h"
#include "GuardedServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <malloc.h>
#include <cstdio>
#include <thread>

namespace {

std::optional<std::chrono::milliseconds> milliseconds(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value > 0 ? std::optional(std::chrono::milliseconds(value)) : std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    // Few malloc arenas: with one per worker thread, memory freed by one request stays with its
    // thread's arena, and the server grew by the largest bodies times the threads.
    mallopt(M_ARENA_MAX, 8);
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Local catalogue and gallery server for the wardrobe designer.");
    parser.addHelpOption();
    parser.addOption({"port", "Port on 127.0.0.1 (0: a free one).", "n", "0"});
    parser.addOption({"data", "Writable folder for the gallery, uploads and orders.", "dir"});
    parser.addOption({"content", "Read-only content folder; repeat to search several, first first.", "dir"});
    parser.addOption({"stop-on-eof", "Stop when standard input ends."});
    parser.addOption({"request-deadline", "Time for one whole request and its reply.", "ms", "30000"});
    parser.addOption({"idle", "Time a connection may move no byte.", "ms", "5000"});
    parser.process(app);

    if (!parser.isSet("data")) {
        std::fprintf(stderr, "demo-server: --data DIR is required\n");
        return 2;
    }
    QStringList content = parser.values("content");
    if (content.isEmpty()) {
        content << QStringLiteral(DEMO_SERVER_DEFAULT_CONTENT);
    }
    bool portOk = false;
    const int port = parser.value("port").toInt(&portOk);
    if (!portOk || port < 0 || port > 65535) {
        std::fprintf(stderr, "demo-server: bad port\n");
        return 2;
    }

    const auto deadline = milliseconds(parser.value("request-deadline"));
    const auto idle = milliseconds(parser.value("idle"));
    if (!deadline || !idle) {
        std::fprintf(stderr, "demo-server: bad time\n");
        return 2;
    }

    demoserver::ContentFolders folders(content);
    demoserver::DemoStore store(parser.value("data"), folders, demoserver::DemoStore::Limits{});
    if (!store.error().isEmpty()) {
        std::fprintf(stderr, "demo-server: %s\n", qPrintable(store.error()));
        return 1;
    }
    QString keyError;
    const auto proofKey = demoserver::SignInProof::keyOf(parser.value("data"), keyError);
    if (!proofKey) {
        std::fprintf(stderr, "demo-server: %s\n", qPrintable(keyError));
        return 1;
    }
    demoserver::DemoRoutes routes(folders, store, demoserver::SignInProof(*proofKey));

    demoserver::GuardedServer::Options options;
    options.request.deadline = *deadline;
    options.request.idle = *idle;
    options.keepAlive = std::min(*idle, options.keepAlive);
    demoserver::GuardedServer server(options);
    routes.install(server);

    const char* host = "127.0.0.1";
    const int bound = server.bindTo(host, port);
    if (bound <= 0) {
        std::fprintf(stderr, "demo-server: cannot listen on %s:%d\n", host, port);
        return 1;
    }
    std::printf("listening on http://%s:%d/\n", host, bound);
    std::fflush(stdout);

    if (parser.isSet("stop-on-eof")) {
        std::thread([&routes] {
            char buffer[256];
            while (std::fread(buffer, 1, sizeof buffer, stdin) > 0) {
            }
            routes.exitWhenIdle();
        }).detach();
    }
    return server.listen_after_bind() ? 0 : 1;
}
