// Design storage on a disk that has filled up (a small tmpfs the test mounts, or skipped where it
// cannot mount): the settings file, a favourite slot holding a tiny design and a named design each
// keep their old bytes, and every save that failed is told with the file notice.

#include "rovu/controller/SaveOpenController.h"

#include "Signals.h"
#include "rovu/controller/DataController.h"
#include "rovu/items/MessageItem.h"
#include "rovu/main/Data.h"
#include "rovu/signals/MessageSignal.h"
#include "runtime/ui/Alert.h"
#include "runtime/ui/UiFixture.h"
#include "support/RecordingAnalytics.h"
#include "support/SmallDisk.h"
#include "support/TestDrawingArea.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace {

using S = SaveOpenController;

constexpr int kFileNotice = 4;

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class FullDiskStorage : public UiFixture {
  protected:
    FullDiskStorage() {
        qputenv("ROVU_STORAGE_DIR", disk.filePath("storage").toUtf8());
        qputenv("ROVU_DOCUMENTS_DIR", disk.filePath("documents").toUtf8());
        testsupport::useTestDrawingArea();
        storage = std::make_unique<S>(analytics, &toolkit);
        carcass = std::make_unique<DataController>(dispatcher);
        notices_ = MessageSignal::messageSignal.add(
            [this](const QString& command, const std::shared_ptr<MessageItem>& notice) {
                if (command == MessageSignal::ADD_MESSAGE_ONCE && notice) {
                    notices.push_back(notice->itemCode);
                }
            });
    }
    ~FullDiskStorage() override {
        notices_.disconnect();
        carcass.reset();
        storage.reset();
        qunsetenv("ROVU_STORAGE_DIR");
        qunsetenv("ROVU_DOCUMENTS_DIR");
    }

    // Each file the user saves, with the command that saves it.
    struct Saved {
        const char* what;
        QString path;
        std::function<void()> save;
    };
    std::vector<Saved> saves() const {
        return {
            {"settings", S::getFile(S::SETTINGS_FOLDER, S::SETTINGS_FILE),
             [] { S::savesingal.dispatch(S::SAVE_SETTINGS, QString(), QImage()); }},
            {"favourite slot", S::getFile(S::SLOT_FOLDER, S::slotFileName(1)),
             [] { S::savesingal.dispatch(S::SAVE_DATA, QStringLiteral("1"), QImage()); }},
            {"named design", S::getFileSave(S::NAMED_FOLDER, QStringLiteral("Kitchen.zvk")),
             [this] {
                 S::savesingal.dispatch(S::SAVE_BROWSE_DATA, QStringLiteral("Kitchen"), QImage());
                 // Saved again under its name: the user says yes to replacing it.
                 if (runtime::ui::Alert* question = storage->rewriteAlert(); question && question->isOpen()) {
                     question->close(0);
                 }
             }},
        };
    }

    // Everything in the two folders but the files the user saved: a temporary file left behind.
    QStringList leftovers() const {
        QStringList found;
        QDirIterator it(disk.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString name = QFileInfo(it.next()).fileName();
            if (name != ".filler" && name != "settings.txt" && name != "rovu1.zvk" && name != "Kitchen.zvk") {
                found << name;
            }
        }
        return found;
    }

    SmallDisk disk{512};
    RecordingAnalytics analytics;
    std::unique_ptr<S> storage;
    std::unique_ptr<DataController> carcass;
    std::vector<int> notices;
    runtime::ScopedConnection notices_;
};

TEST_F(FullDiskStorage, EverySaveThatCannotReachTheDiskKeepsTheOldFileAndIsTold) {
    if (!disk.mounted()) {
        GTEST_SKIP() << disk.why().toStdString();
    }
    Signals::signalData.dispatch(Signals::DATA_NEW_ROVU, 1500, 2000);
    std::map<std::string, QByteArray> old;
    for (const Saved& saved : saves()) {
        saved.save();
        old[saved.what] = contentOf(saved.path);
        // Small enough that Qt's write buffer alone would have taken it, as it did on a full disk.
        EXPECT_LT(old[saved.what].size(), 16384) << saved.what;
    }
    ASSERT_TRUE(notices.empty());

    disk.fill();
    Signals::signalData.dispatch(Signals::DATA_NEW_ROVU, 1200, 2400);
    S::savesingal.dispatch(S::SAVE_CURENCY, QStringLiteral("$"), QImage());
    for (const Saved& saved : saves()) {
        notices.clear();
        saved.save();
        EXPECT_EQ(notices, std::vector<int>{kFileNotice}) << saved.what;
        EXPECT_EQ(contentOf(saved.path), old[saved.what]) << saved.what;
    }
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();

    // With room again, the same saves go through.
    disk.empty();
    for (const Saved& saved : saves()) {
        notices.clear();
        saved.save();
        EXPECT_TRUE(notices.empty()) << saved.what;
        EXPECT_NE(contentOf(saved.path), old[saved.what]) << saved.what;
    }
}

}  // namespace
