#include "runtime/device/FilePicker.h"

#include <QApplication>
#include <QFileDialog>
#include <QStandardPaths>

namespace runtime {

namespace {

FilePicker::Chooser& chooser() {
    static FilePicker::Chooser instance;
    return instance;
}

}  // namespace

void FilePicker::browseForOpen(const QString& description, const QStringList& patterns, Answer answer) {
    if (chooser()) {
        chooser()(description, patterns, std::move(answer));
    } else {
        openDesktopDialog(description, patterns, std::move(answer));
    }
}

void FilePicker::setChooser(Chooser replacement) {
    chooser() = std::move(replacement);
}

void FilePicker::openDesktopDialog(const QString& description, const QStringList& patterns, Answer answer) {
    auto* dialog = new QFileDialog(QApplication::activeWindow());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setDirectory(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    // Qt reads the patterns from the filter's last parentheses and, with the details hidden, shows
    // the caption before them as it stands, its own parentheses and commas included.
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    dialog->setNameFilter(description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                          QLatin1Char(')'));
    QObject::connect(
        dialog, &QFileDialog::finished, dialog, [dialog, answer = std::move(answer)](int result) {
            const QStringList chosen = dialog->selectedFiles();
            answer(result == QDialog::Accepted && !chosen.isEmpty() ? chosen.first() : QString());
        });
    dialog->open();
}

}  // namespace runtime
