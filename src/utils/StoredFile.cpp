/*
 * Reads check the size before loading anything, and both kinds of write end in the same replacing
 * call, pictures being encoded in memory first.
 */
#include "utils/StoredFile.h"

#include "runtime/device/DurableFile.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

runtime::amf::Result<QByteArray> StoredFile::read(const QString& path, qint64 maxBytes) {
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        return runtime::amf::Error{file.errorString().toStdString()};
    }
    // A file of exactly maxBytes is still accepted.
    if (file.size() > maxBytes) {
        return runtime::amf::Error{"file of " + std::to_string(file.size()) + " bytes is too large"};
    }
    QByteArray bytes = file.readAll();
    // readAll() reports no failure itself, so the error state tells a broken read from a short or
    // empty file.
    if (file.error() != QFileDevice::NoError) {
        return runtime::amf::Error{file.errorString().toStdString()};
    }
    return bytes;
}

std::optional<QString> StoredFile::write(const QString& path, const QByteArray& bytes) {
    return runtime::DurableFile::replace(path, bytes);
}

std::optional<QString> StoredFile::writePicture(const QString& path, const QImage& picture,
                                                const char* format, int quality) {
    QByteArray encoded;
    QBuffer buffer(&encoded);
    // The tests run in order, as save() needs the open buffer; a failure here returns before
    // write(), leaving the stored file untouched.
    if (picture.isNull() || !buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, format, quality)) {
        return QStringLiteral("the picture could not be encoded as %1").arg(QLatin1String(format));
    }
    return write(path, encoded);
}
