#pragma once

#include "RequestStream.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>

namespace demoserver {

// The HTTP library's server with what a server facing slow or hostile clients needs around it:
// each connection is read through a RequestStream (a total deadline per request and a cap on its
// headers, where the library restarts its time-out on every byte and takes headers without end),
// enough worker threads that a few stalled connections do not hold up everyone else (the library
// keeps one thread per connection, fourteen in all on this machine), a listen queue for bursts of
// clients, and a connection that is closed whenever a body was left unread. While connections
// wait for a worker, a kept-alive one is closed after its reply, so that every client gets its
// turn instead of the first ninety-six keeping theirs.
class GuardedServer : public httplib::Server {
  public:
    struct Options {
        RequestLimits request;
        std::size_t workers = 96;
        int listenQueue = 256;
        std::chrono::milliseconds keepAlive{5000};
        std::size_t requestsPerConnection = 100;
    };

    explicit GuardedServer(Options options);

    // The port bound on host (a free one for 0), or -1.
    int bindTo(const std::string& host, int port);

  private:
    class CountingPool;

    bool process_and_close_socket(socket_t socket) override;

    Options options_;
    // Connections accepted and not yet taken up by a worker.
    std::atomic<int> waiting_{0};
};

}  // namespace demoserver
