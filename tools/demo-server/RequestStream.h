#pragma once

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <string>

namespace demoserver {

// How long and how much one request may take, whatever pace the client keeps.
struct RequestLimits {
    // From the request's first byte to the end of its reply, headers and body included.
    std::chrono::milliseconds deadline{30000};
    // The request line and every header together.
    std::size_t headerBytes = 32 * 1024;
    // Without a byte in either direction for this long, the client has gone.
    std::chrono::milliseconds idle{5000};
};

// One connection's byte stream for the HTTP library, with a budget per request: every read and
// write ends at the request's deadline, however slowly the bytes trickle in (the library's own
// time-out restarts on every byte), and the header block may not grow past its cap. When the
// budget runs out the stream answers the request itself (408 or 431, connection closed) and fails
// every read and write after that, so a handler never sees a body that did not arrive whole.
class RequestStream : public httplib::Stream {
  public:
    using Clock = std::chrono::steady_clock;

    RequestStream(int socket, RequestLimits limits);

    // Waits up to `idle` for the next request's first byte; false when none came.
    bool waitForRequest(std::chrono::milliseconds idle);
    // Starts the budget of the request whose first byte is waiting.
    void beginRequest();
    // The length its headers declare, once the library has read them.
    void declareBody(std::size_t length) { declaredBody_ = length; }
    // Whether the connection can carry another request: not cut off, and the body read to its end.
    bool reusable() const { return !failed_ && bodyRead_ == declaredBody_; }
    bool failed() const { return failed_; }
    // After a reply to a request whose body was left unread: reads and drops what the client still
    // sends, for a moment, so that closing does not reset the connection before the client has
    // read the reply (it would see a broken connection instead of the status).
    void drainUnreadBody(std::chrono::milliseconds wait);

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, std::size_t size) override;
    ssize_t write(const char* ptr, std::size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return socket_; }

  private:
    // Waits for the socket to be readable (or writable) within the idle time and the deadline.
    bool await(short events) const;
    bool fill();
    // Ends the request with that status unless a reply has begun, and fails the stream.
    void cutOff(int status, const char* reason);

    int socket_;
    RequestLimits limits_;
    Clock::time_point deadline_;
    char buffer_[16 * 1024];
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool inHeaders_ = true;
    std::size_t headerBytes_ = 0;
    unsigned headerTail_ = 0;  // the last four header bytes, to see the blank line that ends them
    std::size_t declaredBody_ = 0;
    std::size_t bodyRead_ = 0;
    bool replyBegun_ = false;
    bool failed_ = false;
};

}  // namespace demoserver
