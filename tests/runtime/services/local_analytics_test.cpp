/*
 * Writes logs with LocalAnalytics into temporary places and reads them back as one JSON object per
 * line. Calls made before start() are held in memory and come out after the start line, in the
 * order they were made. The later tests put the log under strain: events switched off, a path that
 * cannot be created, a full disk and a size limit that moves the log to a second file ending in
 * ".1".
 */
#include "runtime/services/LocalAnalytics.h"

#include "support/SmallDisk.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// A file that cannot be opened gives no lines. The piece after the final newline is empty and
// skipped, but a line that does not parse still counts, as an empty object, so the size checks
// notice it.
std::vector<QJsonObject> readLines(const QString& path) {
    QFile f(path);
    std::vector<QJsonObject> lines;
    if (!f.open(QIODevice::ReadOnly))
        return lines;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (!line.isEmpty())
            lines.push_back(QJsonDocument::fromJson(line).object());
    }
    return lines;
}

}  // namespace

TEST(LocalAnalytics, KeepsCallsMadeBeforeStartAndWritesThemAfterTheStartLine) {
    QTemporaryDir dir;
    // The directory "sub" does not exist yet, so the log has to create it.
    const QString path = dir.filePath("sub/analytics.log");
    runtime::LocalAnalytics analytics(path);
    analytics.logEvent("LANGUAGE START ", {{"lang", "ru_RU"}});
    analytics.logError("LOAD", "SETTINGS LOAD ERROR0bad");
    EXPECT_FALSE(QFile::exists(path)) << "nothing is written before start";

    analytics.start("SECRET-KEY-123", "1", true);
    analytics.logEvent("LANGUAGE RESULT ", {{"lang", "ru"}});
    analytics.stop();

    auto lines = readLines(path);
    // The start line, the two held calls, the event after start and the stop line make five.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["type"].toString(), "start");
    EXPECT_EQ(lines[0]["version"].toString(), "1");
    EXPECT_EQ(lines[1]["name"].toString(), "LANGUAGE START ");
    EXPECT_EQ(lines[1]["parameters"].toObject()["lang"].toString(), "ru_RU");
    EXPECT_EQ(lines[2]["group"].toString(), "LOAD");
    EXPECT_EQ(lines[2]["text"].toString(), "SETTINGS LOAD ERROR0bad");
    EXPECT_EQ(lines[3]["name"].toString(), "LANGUAGE RESULT ");
    EXPECT_EQ(lines[4]["type"].toString(), "stop");

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Searches the raw bytes and not parsed fields, so the key would be found wherever it stood.
    EXPECT_FALSE(f.readAll().contains("SECRET-KEY-123")) << "the application key is never logged";
}

TEST(LocalAnalytics, EventLoggingOffStillRecordsErrorsAndAnUnwritableLogIsHarmless) {
    QTemporaryDir dir;
    runtime::LocalAnalytics quiet(dir.filePath("a.log"));
    quiet.start("k", "1", false);
    quiet.logEvent("ignored");
    quiet.logError("AD", "FAIL1x");
    auto lines = readLines(dir.filePath("a.log"));
    // The start line and the error; the event left no line.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["group"].toString(), "AD");

    // No directory can be made under /proc, even by root, so this log cannot be opened.
    runtime::LocalAnalytics broken("/proc/no/such/place/analytics.log");
    broken.start("k", "1", true);
    broken.logEvent("x");
    broken.stop();  // no throw, no crash
}

TEST(LocalAnalytics, TheLogGrowsByWholeLinesOnAFullDisk) {
    SmallDisk disk;
    if (!disk.mounted()) {
        GTEST_SKIP() << disk.why().toStdString();
    }
    const QString path = disk.filePath("analytics.log");
    runtime::LocalAnalytics analytics(path);
    // The start line is written while there is room, so the log holds a whole line that the failed
    // writes must leave intact.
    analytics.start("k", "1", true);
    disk.fill();
    // The log's last page still has room for part of a long line.
    analytics.logError("LOAD", QString(5000, 'e'));
    analytics.logEvent("short");
    QFile log(path);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    EXPECT_TRUE(text.endsWith('\n'));
    for (const QByteArray& line : text.split('\n')) {
        // A line cut short by the full disk would not parse and would give a null document.
        EXPECT_TRUE(line.isEmpty() || !QJsonDocument::fromJson(line).isNull()) << line.left(80).constData();
    }
}

TEST(LocalAnalytics, AFullLogMovesAsideAndANewOneStarts) {
    QTemporaryDir dir;
    const QString path = dir.filePath("analytics.log");
    runtime::LocalAnalytics analytics(path, 2000);
    analytics.start("k", "1", true);
    for (int i = 0; i < 100; ++i) {
        analytics.logEvent(QStringLiteral("event %1").arg(i));
    }
    const auto current = readLines(path);
    const auto previous = readLines(path + ".1");
    ASSERT_FALSE(current.empty());
    ASSERT_FALSE(previous.empty());
    EXPECT_LE(QFileInfo(path).size(), 2000);
    EXPECT_LE(QFileInfo(path + ".1").size(), 2000);
    EXPECT_EQ(current.back()["name"].toString(), "event 99");
    // The two logs hold the latest events, one after another.
    const int firstKept = previous.front()["name"].toString().mid(6).toInt();
    // mid(6) skips "event ", so if the older log begins with "event 37", the two must hold 100 -
    // 37 = 63 lines, none lost or doubled. The start line has no name and would read as 0, giving
    // 101 lines against 100, so its log must have been replaced by then.
    EXPECT_EQ(previous.size() + current.size(), std::size_t(100 - firstKept));
    // A further move overwrites the ".1" file and adds no third one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}
