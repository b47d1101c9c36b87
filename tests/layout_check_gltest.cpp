// rovu --check-layout, run as a user runs it, over every device of the layout table in English and
// in Russian, against the demo server: the program finds no fault of its layout on any of them. On
// a screen far too small for it, the check prints what it finds and ends with 1.
#include "support/DemoServer.h"
#include "support/DeviceTable.h"
#include "support/EventLoop.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <deque>
#include <memory>

namespace {

// How many checks run at once; each is a program of its own.
constexpr int kAtOnce = 3;
// What one check may take, start-up included, on a loaded machine.
constexpr int kCheckBoundMs = 240000;

struct Check {
    QString what;
    QStringList arguments;
    QString language;  // a locale name, as the system gives it
};

struct Running {
    Check check;
    QTemporaryDir storage;
    QTemporaryDir documents;
    QProcess process;
};

std::unique_ptr<Running> launch(const Check& check) {
    auto run = std::make_unique<Running>();
    run->check = check;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LANG", check.language);
    environment.remove("LC_ALL");
    environment.remove("LC_MESSAGES");
    environment.insert("ROVU_STORAGE_DIR", run->storage.path());
    environment.insert("ROVU_DOCUMENTS_DIR", run->documents.path());
    // Under the address checker the graphics driver is unloaded at exit with its blocks still held,
    // and their origin can no longer be named to pass them by; this test is about the layout.
    if (environment.contains("ASAN_OPTIONS")) {
        environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":detect_leaks=0");
    }
    run->process.setProcessEnvironment(environment);
    run->process.setProgram(QDir(qEnvironmentVariable("ROVU_BUILD")).filePath("rovu"));
    run->process.setArguments(QStringList{"--check-layout"} + check.arguments);
    run->process.start();
    return run;
}

QStringList argumentsFor(const TableDevice& row) {
    QStringList arguments{"--size", QStringLiteral("%1x%2").arg(row.device.width).arg(row.device.height),
                          "--dpi", QString::number(row.device.dpi)};
    if (row.desktop) {
        arguments << "--desktop";
    }
    return arguments;
}

}  // namespace

TEST(LayoutCheck, TheProgramFindsNoFaultOfItsLayoutOnAnyDeviceOfTheTableInEitherLanguage) {
    DemoServer server;
    ASSERT_TRUE(server.isRunning());
    server.setAsServerBase();
    std::deque<Check> waiting;
    for (const char* language : {"en_GB.UTF-8", "ru_RU.UTF-8"}) {
        for (const TableDevice& row : deviceTable()) {
            waiting.push_back({row.name() + " " + language, argumentsFor(row), language});
        }
    }
    std::vector<std::unique_ptr<Running>> running;
    while (!waiting.empty() || !running.empty()) {
        while (running.size() < size_t(kAtOnce) && !waiting.empty()) {
            running.push_back(launch(waiting.front()));
            waiting.pop_front();
        }
        ASSERT_TRUE(runUntil(
            [&] {
                for (const auto& run : running) {
                    if (run->process.state() == QProcess::NotRunning) {
                        return true;
                    }
                }
                return false;
            },
            kCheckBoundMs))
            << "a check did not end";
        for (auto it = running.begin(); it != running.end();) {
            Running& run = **it;
            if (run.process.state() != QProcess::NotRunning) {
                ++it;
                continue;
            }
            const QString faults = QString::fromUtf8(run.process.readAllStandardOutput());
            const QString errors = QString::fromUtf8(run.process.readAllStandardError());
            EXPECT_EQ(run.process.exitStatus(), QProcess::NormalExit) << run.check.what.toStdString();
            EXPECT_EQ(run.process.exitCode(), 0) << run.check.what.toStdString() << "\n"
                                                 << faults.toStdString() << errors.toStdString();
            EXPECT_TRUE(faults.isEmpty()) << run.check.what.toStdString();
            // A portrait size is shown turned, and says so once.
            const bool portrait = run.check.arguments[1].section('x', 0, 0).toInt() <
                                  run.check.arguments[1].section('x', 1, 1).toInt();
            EXPECT_EQ(errors.count(QStringLiteral("portrait size")), portrait ? 1 : 0)
                << run.check.what.toStdString();
            it = running.erase(it);
        }
    }
}

TEST(LayoutCheck, OnAScreenFarTooSmallTheCheckPrintsItsFaultsAndEndsWithOne) {
    auto run = launch({"a stamp-sized screen", {"--size", "320x240", "--dpi", "320"}, "en_GB.UTF-8"});
    ASSERT_TRUE(runUntil([&] { return run->process.state() == QProcess::NotRunning; }, kCheckBoundMs));
    EXPECT_EQ(run->process.exitCode(), 1);
    const QStringList lines =
        QString::fromUtf8(run->process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    for (const QString& line : lines) {
        EXPECT_TRUE(line.contains(": ")) << "place: fault, " << line.toStdString();
    }
}
