/*
 * Checks a usage log written as one JSON object per line. Calls made before start() are held back
 * and follow the start line in their original order; later calls are appended as they come. The
 * flag given to start() switches events off but not errors. Each test reads the file back to see
 * what was really written.
 */
#include "runtime/services/LocalAnalytics.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// A file that cannot be opened gives no lines, so the caller's size check fails. The empty piece
// after the last newline is skipped, as it would otherwise count as an empty object.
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
    // The test does not create "sub", so the log has to make its own directory.
    const QString path = dir.filePath("sub/analytics.log");
    runtime::LocalAnalytics analytics(path);
    analytics.logEvent("LANGUAGE START ", {{"lang", "ru_RU"}});
    analytics.logError("LOAD", "SETTINGS LOAD ERROR0bad");
    EXPECT_FALSE(QFile::exists(path)) << "nothing is written before start";

    analytics.start("SECRET-KEY-123", "1", true);
    analytics.logEvent("LANGUAGE RESULT ", {{"lang", "ru"}});
    analytics.stop();

    auto lines = readLines(path);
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
    // Searches the raw bytes, so the key would be found in any field.
    EXPECT_FALSE(f.readAll().contains("SECRET-KEY-123")) << "the application key is never logged";
}

TEST(LocalAnalytics, EventLoggingOffStillRecordsErrorsAndAnUnwritableLogIsHarmless) {
    QTemporaryDir dir;
    runtime::LocalAnalytics quiet(dir.filePath("a.log"));
    quiet.start("k", "1", false);
    quiet.logEvent("ignored");
    quiet.logError("AD", "FAIL1x");
    // Read before any stop(), so lines must reach the file without waiting for it.
    auto lines = readLines(dir.filePath("a.log"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["group"].toString(), "AD");

    // No directory can be created under /proc, so this log cannot be opened.
    runtime::LocalAnalytics broken("/proc/no/such/place/analytics.log");
    broken.start("k", "1", true);
    broken.logEvent("x");
    broken.stop();  // no throw, no crash
}
