// demo-server: a local stand-in for the catalogue and gallery server, on 127.0.0.1 only. It serves
// the demo catalogue, its pictures, the room pictures and the gallery from the content folders, and
// keeps what it receives (gallery uploads and changes, orders) in its data folder.
//
//   demo-server --data DIR [--content DIR]... [--port N] [--stop-on-eof]
//
// --port 0 (the default) takes a free port. The first line on stdout is "listening on <base address>".
// With --stop-on-eof the server stops when its standard input ends, so a parent that dies takes it along.
#include "ContentFolders.h"
#include "DemoGallery.h"
#include "DemoRoutes.h"

#include <httplib.h>

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <thread>

namespace {

// Bodies larger than this are refused before they are read (an upload holds a design and a picture).
constexpr std::size_t kMaxBodyBytes = 24 * 1024 * 1024;

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Local catalogue and gallery server for the wardrobe designer.");
    parser.addHelpOption();
    parser.addOption({"port", "Port on 127.0.0.1 (0: a free one).", "n", "0"});
    parser.addOption({"data", "Writable folder for the gallery, uploads and orders.", "dir"});
    parser.addOption({"content", "Read-only content folder; repeat to search several, first first.", "dir"});
    parser.addOption({"stop-on-eof", "Stop when standard input ends."});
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

    demoserver::ContentFolders folders(content);
    demoserver::DemoGallery gallery(parser.value("data"), folders);
    if (!gallery.error().isEmpty()) {
        std::fprintf(stderr, "demo-server: %s\n", qPrintable(gallery.error()));
        return 1;
    }
    demoserver::DemoRoutes routes(folders, gallery);

    httplib::Server server;
    server.set_payload_max_length(kMaxBodyBytes);
    server.set_read_timeout(10, 0);
    server.set_write_timeout(10, 0);
    routes.install(server);

    const char* host = "127.0.0.1";
    const int bound =
        port == 0 ? server.bind_to_any_port(host) : (server.bind_to_port(host, port) ? port : -1);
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
