/*
 * Reads and replaces whole files, reporting failures as texts instead of throwing. write prepares
 * the folder, fills a temporary file and puts it in the target's place only at commit.
 */
#include "utils/StoredFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

runtime::amf::Result<QByteArray> StoredFile::read(const QString& path, qint64 maxBytes) {
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        return runtime::amf::Error{file.errorString().toStdString()};
    }
    if (file.size() > maxBytes) {
        return runtime::amf::Error{"file of " + std::to_string(file.size()) + " bytes is too large"};
    }
    QByteArray bytes = file.readAll();
    // readAll has no failure result of its own, so only the error state tells a broken read from a
    // short or empty file.
    if (file.error() != QFileDevice::NoError) {
        return runtime::amf::Error{file.errorString().toStdString()};
    }
    return bytes;
}

std::optional<QString> StoredFile::write(const QString& path, const QByteArray& bytes) {
    if (path.isEmpty()) {
        return QStringLiteral("no path");
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        return QStringLiteral("the folder cannot be created");
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString();
    }
    if (file.write(bytes) != bytes.size()) {
        // The text is copied before cancelWriting, so that the cancellation cannot affect the
        // reported reason.
        const QString error = file.errorString();
        file.cancelWriting();
        return error;
    }
    // Until this succeeds the old file is still in place.
    if (!file.commit()) {
        return file.errorString();
    }
    return std::nullopt;
}
