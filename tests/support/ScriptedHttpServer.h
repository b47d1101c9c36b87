#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <functional>
#include <memory>

// A tiny HTTP/1.1 server on 127.0.0.1 whose every answer the test chooses: a status and body, a body
// without a length (ended by closing), a body held back and sent a byte at a time when the test says
// (trickle()), or silence. It records what it received. For tests of the transport itself; tests
// of the protocol use the demo server (DemoServer.h).
class ScriptedHttpServer {
  public:
    struct Request {
        QByteArray method;
        QByteArray path;
        QMap<QByteArray, QByteArray> headers;  // names in lower case
        QByteArray body;
    };
    struct Reply {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "text/plain; charset=utf-8";
        bool sendLength = true;  // false: no Content-Length, the connection's end ends the body
        bool silent = false;     // accept and read, never answer
        bool held = false;       // the head at once, the body only byte by byte through trickle()
    };
    using Script = std::function<Reply(const Request&)>;

    explicit ScriptedHttpServer(Script script = {}) : script_(std::move(script)) {
        // Port 0 lets the system pick a free port, which url() reads back.
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] { accept(); });
    }

    void setScript(Script script) { script_ = std::move(script); }
    QUrl url(const QString& path = QStringLiteral("/")) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
    }
    const QList<Request>& received() const { return received_; }

    // Sends the next byte of every held body; the number of bodies that got one.
    int trickle() {
        int sent = 0;
        for (Held& held : held_) {
            if (held.socket && !held.rest.isEmpty()) {
                held.socket->write(held.rest.left(1));
                held.socket->flush();
                held.rest.remove(0, 1);
                ++sent;
            }
        }
        return sent;
    }

    static Reply text(const QByteArray& body, int status = 200) {
        Reply reply;
        reply.status = status;
        reply.body = body;
        return reply;
    }

  private:
    struct Pending {
        QPointer<QTcpSocket> socket;
        QByteArray buffer;
    };
    struct Held {
        QPointer<QTcpSocket> socket;
        QByteArray rest;
    };

    void accept() {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            // The readyRead handler shares ownership of the buffer, so it outlives this loop and
            // is freed along with the socket's connections.
            auto pending = std::make_shared<Pending>();
            pending->socket = socket;
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, pending] { read(*pending); });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    void read(Pending& pending) {
        pending.buffer += pending.socket->readAll();
        const qsizetype headerEnd = pending.buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0) {
            return;
        }
        Request request;
        const QList<QByteArray> lines = pending.buffer.left(headerEnd).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.path = first.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0) {
                request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                       lines[i].mid(colon + 1).trimmed());
            }
        }
        const qsizetype length = request.headers.value("content-length", "0").toLongLong();
        if (pending.buffer.size() < headerEnd + 4 + length) {
            return;
        }
        request.body = pending.buffer.mid(headerEnd + 4, length);
        pending.buffer.clear();
        received_.append(request);
        const Reply reply = script_ ? script_(request) : Reply{};
        if (reply.silent) {
            return;
        }
        QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) +
                          " Scripted\r\nContent-Type: " + reply.contentType + "\r\nConnection: close\r\n";
        if (reply.sendLength) {
            head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
        }
        if (reply.held) {
            pending.socket->write(head + "\r\n");
            held_.append({pending.socket, reply.body});
            return;
        }
        pending.socket->write(head + "\r\n" + reply.body);
        pending.socket->disconnectFromHost();
    }

    QTcpServer server_;
    Script script_;
    QList<Request> received_;
    QList<Held> held_;
};
