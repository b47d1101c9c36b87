/*
 * Drives the desktop file dialog without a user: each browse opens a dialog that is found among
 * the application's windows and then accepted or rejected in code. Every answer lands in one list,
 * so a second or missing callback shows as a wrong length.
 */
#include "runtime/device/FilePicker.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>

namespace {

QFileDialog* openDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
}

}  // namespace

TEST(FilePicker, TheDesktopDialogAnswersOnceWithThePickedFileOrNothingWhenCancelled) {
    QTemporaryDir dir;
    const QString path = dir.filePath("room.png");
    // The file has to exist, because a dialog in ExistingFile mode does not accept a name without
    // one.
    QFile(path).open(QIODevice::WriteOnly);

    QStringList answers;
    const auto browse = [&] {
        runtime::FilePicker::browseForOpen("Images: (*.jpeg, *.png)", {"*.jpeg", "*.png"},
                                           [&](const QString& picked) { answers << picked; });
    };

    browse();
    QFileDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr) << "the dialog opens without blocking the caller";
    EXPECT_TRUE(answers.isEmpty());
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    // The caption as it stands; the patterns are Qt's to match.
    EXPECT_EQ(dialog->nameFilters(), QStringList{"Images: (*.jpeg, *.png) (*.jpeg *.png)"});
    EXPECT_TRUE(dialog->testOption(QFileDialog::HideNameFilterDetails));
    dialog->selectFile(path);
    // accept is protected in QFileDialog but public in QDialog; being virtual, it still runs the
    // file dialog's own version.
    static_cast<QDialog*>(dialog)->accept();  // as the Open button does
    EXPECT_EQ(answers, QStringList{path});

    browse();
    dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->reject();
    EXPECT_EQ(answers, (QStringList{path, QString()}));
    // Deferred deletions wait for an event loop, which is not running here, so they are carried
    // out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(openDialog(), nullptr);
}
