/*
 * Routes each request for a file either to a replaceable chooser or to a Qt file dialog, and hands
 * the answer callback on to whichever serves. The choosers are process-wide and start out empty,
 * which selects the dialog. Both dialog kinds share openDesktopDialog, where the save flag picks
 * the mode and the starting folder.
 */
#include "runtime/device/FilePicker.h"

#include "runtime/device/Device.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace runtime {

namespace {

// A function-local static is built on first use, so a chooser can be set at any point, even during
// static initialisation.
FilePicker::Chooser& chooser() {
    static FilePicker::Chooser instance;
    return instance;
}

FilePicker::SaveChooser& saveChooser() {
    static FilePicker::SaveChooser instance;
    return instance;
}

}  // namespace

void FilePicker::browseForOpen(const QString& description, const QStringList& patterns, Answer answer) {
    if (chooser()) {
        chooser()(description, patterns, std::move(answer));
    } else {
        openDesktopDialog(QString(), description, patterns, false, std::move(answer));
    }
}

void FilePicker::browseForSave(const QString& suggestedName, const QString& description,
                               const QStringList& patterns, Answer answer) {
    if (saveChooser()) {
        saveChooser()(suggestedName, description, patterns, std::move(answer));
    } else {
        openDesktopDialog(suggestedName, description, patterns, true, std::move(answer));
    }
}

void FilePicker::setChooser(Chooser replacement) {
    chooser() = std::move(replacement);
}

void FilePicker::setSaveChooser(SaveChooser replacement) {
    saveChooser() = std::move(replacement);
}

void FilePicker::openDesktopDialog(const QString& suggestedName, const QString& description,
                                   const QStringList& patterns, bool save, Answer answer) {
    // Nobody keeps this pointer once the function returns, so the dialog deletes itself on
    // closing. Without an active window it simply has no parent.
    auto* dialog = new QFileDialog(QApplication::activeWindow());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (save) {
        // AnyFile allows a name that does not exist yet, as a new file needs.
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setDirectory(Device::documentsDirectory());
        dialog->selectFile(suggestedName);
        // A name typed without an extension gets the suggested one.
        const QString suffix = QFileInfo(suggestedName).suffix();
        // "photo.png" gives "png"; a name without an extension sets no default.
        if (!suffix.isEmpty()) {
            dialog->setDefaultSuffix(suffix);
        }
    } else {
        dialog->setFileMode(QFileDialog::ExistingFile);
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setDirectory(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    }
    // Qt reads the patterns from the filter's last parentheses and, with the details hidden, shows
    // the caption before them as it stands, its own parentheses and commas included.
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    // "Images" with "*.png" and "*.jpg" becomes "Images (*.png *.jpg)".
    dialog->setNameFilter(description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                          QLatin1Char(')'));
    // finished is emitted on accepting and on cancelling alike, so one connection covers both
    // outcomes.
    QObject::connect(
        dialog, &QFileDialog::finished, dialog, [dialog, answer = std::move(answer)](int result) {
            // A name, such as the suggested one, can still be selected when the user cancels, so
            // the result code decides first and the list second.
            const QStringList chosen = dialog->selectedFiles();
            answer(result == QDialog::Accepted && !chosen.isEmpty() ? chosen.first() : QString());
        });
    // open() returns at once, so the dialog is fully set up and connected before it.
    dialog->open();
}

}  // namespace runtime
