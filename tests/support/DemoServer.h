#pragma once

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>

// The demo server (tools/demo-server) on a free port of 127.0.0.1 with a fresh data folder, for tests
// that talk to the server as the running program does. Extra content folders are searched before the
// demo's own (a test's catalogue or pictures). The server stops when the fixture goes.
class DemoServer {
  public:
    struct Options {
        QStringList extraContent;
        // A data folder of the test's own (a small file system, a store of an older server); a
        // fresh temporary one when empty.
        QString dataFolder;
        // More of the server's options (--request-deadline, --idle).
        QStringList arguments;
    };

    DemoServer() : DemoServer(Options{}) {}
    explicit DemoServer(const QStringList& extraContent) : DemoServer(Options{extraContent, {}, {}}) {}
    explicit DemoServer(Options options) : options_(std::move(options)) { start(); }
    ~DemoServer() { stop(); }
    DemoServer(const DemoServer&) = delete;
    DemoServer& operator=(const DemoServer&) = delete;

    bool isRunning() const { return !base_.isEmpty() && process_.state() == QProcess::Running; }
    // "http://127.0.0.1:PORT/", or "" when the server did not start.
    const QString& base() const { return base_; }
    // The application's base address setting; Data::setMode reads it.
    void setAsServerBase() const { qputenv("ROVU_SERVER_BASE", base_.toUtf8()); }
    // Stops the server and starts it again on the same data folder (on a new port).
    void restart() {
        stop();
        start();
    }
    // The server process, for its memory and its exit.
    qint64 processId() const { return process_.processId(); }

    // What the server keeps, read back.
    QString dataPath(const QString& relative) const { return QDir(dataFolder()).filePath(relative); }
    QByteArray dataFile(const QString& relative) const {
        QFile file(dataPath(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The rows a query of the server's store gives (its tables: users, sessions, items, orders).
    QList<QVariantMap> stored(const QString& query) const {
        static QAtomicInt serial;
        const QString name = QStringLiteral("demo-server-fixture-%1").arg(serial.fetchAndAddRelaxed(1));
        QList<QVariantMap> rows;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(dataPath(QStringLiteral("store.sqlite")));
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
            if (db.open()) {
                QSqlQuery q(db);
                q.exec(query);
                while (q.next()) {
                    QVariantMap row;
                    for (int i = 0; i < q.record().count(); ++i) {
                        row.insert(q.record().fieldName(i), q.value(i));
                    }
                    rows << row;
                }
            }
        }
        QSqlDatabase::removeDatabase(name);
        return rows;
    }

    // The gallery's designs in the order they came (the table items), and an order the server
    // kept: its fields (action, usernick, useremail, userphone, ordermail) and its PDF.
    QList<QVariantMap> designs() const { return stored(QStringLiteral("SELECT * FROM items ORDER BY id")); }
    QVariantMap order(int id) const {
        const QList<QVariantMap> rows = stored(QStringLiteral("SELECT * FROM orders WHERE id = %1").arg(id));
        return rows.isEmpty() ? QVariantMap() : rows.front();
    }
    QByteArray orderPdf(int id) const { return dataFile(QStringLiteral("orders/%1.pdf").arg(id)); }

  private:
    QString dataFolder() const { return options_.dataFolder.isEmpty() ? data_.path() : options_.dataFolder; }

    void start() {
        base_.clear();
        QStringList arguments{"--port", "0", "--data", dataFolder(), "--stop-on-eof"};
        arguments << options_.arguments;
        for (const QString& folder : options_.extraContent) {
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
    void stop() {
        if (process_.state() == QProcess::NotRunning) {
            return;
        }
        process_.closeWriteChannel();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

    Options options_;
    QTemporaryDir data_;
    QProcess process_;
    QString base_;
};
