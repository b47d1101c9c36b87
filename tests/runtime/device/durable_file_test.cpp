// The one file writer on a disk that fills up: a file is replaced whole or not at all, and an
// append adds all of its bytes or none.
#include "runtime/device/DurableFile.h"

#include "support/SmallDisk.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Every name in the folder but the filler: no temporary file may stay behind.
QStringList namesIn(const QString& folder) {
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    names.removeAll(QStringLiteral(".filler"));
    return names;
}

}  // namespace

TEST(DurableFile, ReplacesAFileAndCreatesItsFolder) {
    QTemporaryDir folder;
    const QString path = folder.filePath("settings/settings.txt");
    ASSERT_EQ(runtime::DurableFile::replace(path, "first"), std::nullopt);
    ASSERT_EQ(runtime::DurableFile::replace(path, "second"), std::nullopt);
    EXPECT_EQ(contentOf(path), "second");
    EXPECT_EQ(namesIn(folder.filePath("settings")), QStringList{"settings.txt"});
    EXPECT_TRUE(runtime::DurableFile::replace(QString(), "x").has_value());
}

TEST(DurableFile, OnAFullDiskTheOldFileStaysAndTheFailureIsTold) {
    SmallDisk disk;
    if (!disk.mounted()) {
        GTEST_SKIP() << disk.why().toStdString();
    }
    const QString path = disk.filePath("rovu1.zvk");
    const QByteArray old(66, 'o');
    ASSERT_EQ(runtime::DurableFile::replace(path, old), std::nullopt);
    disk.fill();
    // Below and above the 16 KiB that QFileDevice would have buffered.
    for (const qsizetype size : {qsizetype{1}, qsizetype{100}, qsizetype{16384}, qsizetype{20000}}) {
        const std::optional<QString> failure = runtime::DurableFile::replace(path, QByteArray(size, 'n'));
        EXPECT_TRUE(failure.has_value()) << size;
        EXPECT_EQ(contentOf(path), old) << size;
        EXPECT_EQ(namesIn(disk.path()), QStringList{"rovu1.zvk"}) << size;
    }
    disk.empty();
    EXPECT_EQ(runtime::DurableFile::replace(path, "new"), std::nullopt);
    EXPECT_EQ(contentOf(path), "new");
}

TEST(DurableFile, AnAppendTheDiskTakesOnlyInPartIsTakenBackWhole) {
    SmallDisk disk;
    if (!disk.mounted()) {
        GTEST_SKIP() << disk.why().toStdString();
    }
    const QString path = disk.filePath("analytics.log");
    ASSERT_EQ(runtime::DurableFile::appendWhole(path, "{\"a\":1}\n"), std::nullopt);
    disk.fill();
    // The log's page has room for most of this line, not for all of it.
    const QByteArray line = QByteArray(6000, 'x') + '\n';
    EXPECT_TRUE(runtime::DurableFile::appendWhole(path, line).has_value());
    EXPECT_EQ(contentOf(path), "{\"a\":1}\n");
    disk.empty();
    EXPECT_EQ(runtime::DurableFile::appendWhole(path, line), std::nullopt);
    EXPECT_EQ(contentOf(path), "{\"a\":1}\n" + line);
}
