/*
 * Serves HTTP connections on a fixed number of workers, with a limit on the requests each
 * connection may make. The pool keeps the number of queued connections in waiting_, and the
 * connection loop reads it to decide whether the current request is handled as the connection's
 * last.
 */
#include "GuardedServer.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace demoserver {

// The library's pool of workers, counting the connections that wait for one.
class GuardedServer::CountingPool : public httplib::TaskQueue {
  public:
    CountingPool(std::size_t workers, std::atomic<int>& waiting) : pool_(workers), waiting_(waiting) {}
    void enqueue(std::function<void()> job) override {
        // Raised before the job is queued, so a worker that starts it at once cannot lower the
        // count first.
        ++waiting_;
        pool_.enqueue([this, job = std::move(job)] {
            --waiting_;
            job();
        });
    }
    void shutdown() override { pool_.shutdown(); }

  private:
    httplib::ThreadPool pool_;
    std::atomic<int>& waiting_;
};

GuardedServer::GuardedServer(Options options) : options_(options) {
    new_task_queue = [this] { return new CountingPool(options_.workers, waiting_); };
    set_keep_alive_max_count(options_.requestsPerConnection);
}

int GuardedServer::bindTo(const std::string& host, int port) {
    const int bound = port == 0 ? bind_to_any_port(host) : (bind_to_port(host, port) ? port : -1);
    if (bound > 0) {
        // The library listens with a queue of five; a burst of clients would wait for retries.
        ::listen(svr_sock_, options_.listenQueue);
    }
    return bound;
}

bool GuardedServer::process_and_close_socket(socket_t socket) {
    RequestStream stream(socket, options_.request);
    for (std::size_t served = 0; served < options_.requestsPerConnection; ++served) {
        if (!stream.waitForRequest(options_.keepAlive)) {
            break;
        }
        stream.beginRequest();
        bool closed = false;
        // With a limit of 100, the request with served at 99 is the last; so is one that starts
        // while another connection waits for a worker.
        const bool last = served + 1 == options_.requestsPerConnection || waiting_ > 0;
        const bool answered = process_request(stream, last, closed, [&stream](httplib::Request& request) {
            // A missing Content-Length reads as an empty string, which strtoull turns into 0.
            stream.declareBody(
                std::strtoull(request.get_header_value("Content-Length").c_str(), nullptr, 10));
        });
        if (!answered || closed || !stream.reusable()) {
            // Closing a socket with unread input can reset the connection and lose the reply, so
            // the rest of the body is drained first.
            stream.drainUnreadBody(std::chrono::seconds(2));
            break;
        }
    }
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
    return true;
}

}  // namespace demoserver
