/*
 * Reads and writes a connected socket, taking input through one 16 KiB buffer and polling ahead of
 * each blocking transfer so that the wait ends with the time left. The calls go waitForRequest,
 * beginRequest, then reads and writes; bytes buffered past the end of one request stay for the
 * next. Failure is one-way: once failed_ is set, reads, writes and waits for a request return
 * failure, and nothing here clears it.
 */
#include "RequestStream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace demoserver {

namespace {

void addressOf(const sockaddr_storage& address, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    ip = text;
}

}  // namespace

RequestStream::RequestStream(int socket, RequestLimits limits)
    : socket_(socket), limits_(limits), deadline_(Clock::now() + limits.deadline) {}

bool RequestStream::waitForRequest(std::chrono::milliseconds idle) {
    if (failed_) {
        return false;
    }
    // Bytes received together with the previous request are no longer in the socket, so poll would
    // not report them.
    if (begin_ < end_) {
        return true;
    }
    pollfd waiting{socket_, POLLIN, 0};
    int ready;
    do {
        ready = ::poll(&waiting, 1, int(idle.count()));
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

// begin_ and end_ are left alone, since the buffer may already hold the start of this request.
void RequestStream::beginRequest() {
    deadline_ = Clock::now() + limits_.deadline;
    inHeaders_ = true;
    headerBytes_ = 0;
    headerTail_ = 0;
    declaredBody_ = 0;
    bodyRead_ = 0;
    replyBegun_ = false;
}

bool RequestStream::await(short events) const {
    for (;;) {
        // Recomputed on each turn, so a signal that interrupts poll cannot push the deadline back;
        // with 2000 ms left and an idle limit of 5000, poll waits 2000. Less than a whole
        // millisecond left rounds to 0 and counts as expired.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd waiting{socket_, events, 0};
        const int ready = ::poll(&waiting, 1, int(std::min(left, limits_.idle).count()));
        if (ready > 0) {
            return true;
        }
        if (ready == 0 || errno != EINTR) {
            return false;
        }
    }
}

bool RequestStream::fill() {
    if (!await(POLLIN)) {
        cutOff(408, "Request Timeout");
        return false;
    }
    ssize_t got;
    do {
        got = ::recv(socket_, buffer_, sizeof buffer_, 0);
    } while (got < 0 && errno == EINTR);
    if (got <= 0) {
        failed_ = true;
        return false;
    }
    begin_ = 0;
    end_ = std::size_t(got);
    return true;
}

ssize_t RequestStream::read(char* ptr, std::size_t size) {
    if (failed_ || (begin_ == end_ && !fill())) {
        return -1;
    }
    std::size_t count = std::min(size, end_ - begin_);
    if (inHeaders_) {
        // Byte by byte up to the blank line, so that the cap counts the header block alone.
        std::size_t taken = 0;
        while (taken < count && inHeaders_) {
            // The shift pushes the oldest of four bytes out, so a blank line split between two
            // receives is still seen.
            headerTail_ = (headerTail_ << 8) | static_cast<unsigned char>(buffer_[begin_ + taken]);
            ++taken;
            // With a cap of 32768, byte 32768 is still accepted and byte 32769 brings the 431.
            if (++headerBytes_ > limits_.headerBytes) {
                cutOff(431, "Request Header Fields Too Large");
                return -1;
            }
            inHeaders_ = headerTail_ != 0x0d0a0d0a;
        }
        // Body bytes behind the blank line stay in the buffer for the next read, which counts them
        // in bodyRead_.
        count = taken;
    } else {
        bodyRead_ += count;
    }
    std::memcpy(ptr, buffer_ + begin_, count);
    begin_ += count;
    return ssize_t(count);
}

ssize_t RequestStream::write(const char* ptr, std::size_t size) {
    if (failed_ || !await(POLLOUT)) {
        failed_ = true;
        return -1;
    }
    // Set before send, so that a later cutOff does not put a second status line into a reply
    // already under way.
    replyBegun_ = true;
    ssize_t sent;
    do {
        sent = ::send(socket_, ptr, size, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    if (sent < 0) {
        failed_ = true;
    }
    return sent;
}

void RequestStream::cutOff(int status, const char* reason) {
    if (failed_) {
        return;
    }
    if (!replyBegun_) {
        char reply[160];
        const int length =
            std::snprintf(reply, sizeof reply,
                          "HTTP/1.1 %d %s\r\nConnection: close\r\nContent-Length: 0\r\n\r\n", status, reason);
        // One try without waiting: a client that reads nothing learns it from the closed socket.
        ::send(socket_, reply, std::size_t(length), MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    failed_ = true;
}

void RequestStream::drainUnreadBody(std::chrono::milliseconds wait) {
    if (failed_ || bodyRead_ >= declaredBody_) {
        return;
    }
    ::shutdown(socket_, SHUT_WR);
    // The request's own deadline may be nearly used up, so the drain gets a fresh one; the idle
    // limit still applies to each wait.
    deadline_ = Clock::now() + wait;
    while (bodyRead_ < declaredBody_ && await(POLLIN)) {
        const ssize_t got = ::recv(socket_, buffer_, sizeof buffer_, 0);
        if (got <= 0) {
            break;
        }
        bodyRead_ += std::size_t(got);
    }
}

bool RequestStream::is_readable() const {
    return !failed_ && (begin_ < end_ || await(POLLIN));
}

bool RequestStream::is_writable() const {
    return !failed_ && await(POLLOUT);
}

void RequestStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    // When the call fails, ip and port stay as the caller set them.
    if (::getpeername(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        addressOf(address, ip, port);
    }
}

void RequestStream::get_local_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        addressOf(address, ip, port);
    }
}

}  // namespace demoserver
