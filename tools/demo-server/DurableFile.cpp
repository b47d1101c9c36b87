/*
 * Writes the bytes to a temporary file through QSaveFile, renames that over the target, then syncs
 * the folder; the first step that fails ends the work with its reason.
 */
#include "DurableFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <unistd.h>

namespace demoserver {

QString writeDurably(const QString& path, const QByteArray& bytes) {
    const QString folder = QFileInfo(path).path();
    if (!QDir().mkpath(folder)) {
        return QStringLiteral("cannot create the folder ") + folder;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return file.errorString();
    }
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit()) {
        return file.errorString();
    }
    // The new name is an entry in the folder, which syncing the file does not cover, so the folder
    // gets an fsync through a descriptor of its own.
    const int directory = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    const bool synced = directory >= 0 && ::fsync(directory) == 0;
    if (directory >= 0) {
        ::close(directory);
    }
    return synced ? QString() : QStringLiteral("cannot sync the folder ") + folder;
}

}  // namespace demoserver
