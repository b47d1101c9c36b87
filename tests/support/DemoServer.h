#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The demo server (tools/demo-server) on a free port of 127.0.0.1 with a fresh data folder, for tests
// that talk to the server as the running program does. Extra content folders are searched before the
// demo's own (a test's catalogue or pictures). The server stops when the fixture goes.
class DemoServer {
  public:
    explicit DemoServer(const QStringList& extraContent = {}) {
        QStringList arguments{"--port", "0", "--data", data_.path(), "--stop-on-eof"};
        for (const QString& folder : extraContent) {
            arguments << "--content" << folder;
        }
        arguments << "--content" << qEnvironmentVariable("ROVU_DEMO_CONTENT");
        process_.setProgram(qEnvironmentVariable("ROVU_DEMO_SERVER"));
        process_.setArguments(arguments);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
        if (!process_.waitForStarted(10000)) {
            return;
        }
        QByteArray line;
        while (!line.endsWith('\n') && process_.waitForReadyRead(10000)) {
            line += process_.readLine();
        }
        const QByteArray prefix = "listening on ";
        if (line.startsWith(prefix)) {
            base_ = QString::fromLatin1(line.mid(prefix.size()).trimmed());
        }
    }
    ~DemoServer() {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    DemoServer(const DemoServer&) = delete;
    DemoServer& operator=(const DemoServer&) = delete;

    bool isRunning() const { return !base_.isEmpty() && process_.state() == QProcess::Running; }
    // "http://127.0.0.1:PORT/", or "" when the server did not start.
    const QString& base() const { return base_; }
    // The application's base address setting; Data::setMode reads it.
    void setAsServerBase() const { qputenv("ROVU_SERVER_BASE", base_.toUtf8()); }

    // What the server keeps, read back.
    QString dataPath(const QString& relative) const { return QDir(data_.path()).filePath(relative); }
    QByteArray dataFile(const QString& relative) const {
        QFile file(dataPath(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

  private:
    QTemporaryDir data_;
    QProcess process_;
    QString base_;
};
