#pragma once

#include "support/EventLoop.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTcpSocket>
#include <QUrl>

#include <memory>

// HTTP/1.1 written byte for byte over a socket, for what a client library would tidy up or hide:
// odd methods, lying lengths, bodies cut off, slow clients, and the status and headers of a reply.
class RawHttp {
  public:
    struct Reply {
        int status = 0;  // 0: no reply came
        QByteArray head;
        QByteArray body;

        // The value of a header of the reply ("" when absent).
        QByteArray header(const QByteArray& name) const {
            for (const QByteArray& line : head.split('\n')) {
                const qsizetype colon = line.indexOf(':');
                if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0) {
                    return line.mid(colon + 1).trimmed();
                }
            }
            return {};
        }
    };

    explicit RawHttp(const QString& base) : url_(base) {}

    // A request as it stands: the request line, Host, the extra header lines, Content-Length when
    // a body is given, and the body.
    static QByteArray request(const QByteArray& method, const QByteArray& path, const QByteArray& body = {},
                              const QList<QByteArray>& headers = {}) {
        QByteArray bytes = method + " /" + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        for (const QByteArray& header : headers) {
            bytes += header + "\r\n";
        }
        if (!body.isNull()) {
            bytes += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
        }
        return bytes + "\r\n" + body;
    }
    static QByteArray form(const QByteArray& path, const QByteArray& body,
                           const QList<QByteArray>& headers = {}) {
        QList<QByteArray> all{"Content-Type: application/x-www-form-urlencoded"};
        return request("POST", path, body, all + headers);
    }

    // A new connection; false when the server does not take it.
    bool open() {
        socket_ = std::make_unique<QTcpSocket>();
        socket_->connectToHost(url_.host(), quint16(url_.port()));
        return socket_->waitForConnected(5000);
    }
    void send(const QByteArray& bytes) {
        socket_->write(bytes);
        socket_->waitForBytesWritten(5000);
    }
    // The next reply on the connection, waiting up to boundMs for it to be whole (a reply to HEAD
    // has no body, whatever its length says).
    Reply read(int boundMs = 10000, bool toHead = false) {
        Reply reply;
        runUntil(
            [&] {
                buffer_ += socket_->readAll();
                const qsizetype end = buffer_.indexOf("\r\n\r\n");
                if (end < 0) {
                    return socket_->state() != QAbstractSocket::ConnectedState;
                }
                reply.head = buffer_.left(end);
                const qsizetype length = toHead ? 0 : reply.header("Content-Length").toLongLong();
                return buffer_.size() >= end + 4 + length ||
                       socket_->state() != QAbstractSocket::ConnectedState;
            },
            boundMs);
        const qsizetype end = buffer_.indexOf("\r\n\r\n");
        if (end < 0) {
            return Reply{};
        }
        reply.head = buffer_.left(end);
        reply.status = reply.head.split(' ').value(1).toInt();
        const qsizetype length = toHead ? 0 : reply.header("Content-Length").toLongLong();
        reply.body = buffer_.mid(end + 4, length);
        buffer_.remove(0, end + 4 + reply.body.size());
        return reply;
    }
    // Waits up to boundMs for the server to close the connection.
    bool closedByServer(int boundMs) {
        return runUntil(
            [&] {
                buffer_ += socket_->readAll();
                return socket_->state() == QAbstractSocket::UnconnectedState;
            },
            boundMs);
    }
    // Everything the server has sent that no read() took.
    QByteArray unread() {
        buffer_ += socket_->readAll();
        return buffer_;
    }
    QTcpSocket& socket() { return *socket_; }

    // One request on a connection of its own.
    static Reply exchange(const QString& base, const QByteArray& bytes) {
        RawHttp client(base);
        if (!client.open()) {
            return Reply{};
        }
        client.send(bytes);
        return client.read();
    }

  private:
    QUrl url_;
    std::unique_ptr<QTcpSocket> socket_;
    QByteArray buffer_;
};
