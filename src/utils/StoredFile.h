#pragma once

#include "runtime/amf/Result.h"

#include <QByteArray>
#include <QString>

#include <optional>

class QImage;

// Whole-file reads and writes of the files the program keeps (designs, pictures, settings, the PDF).
// A write replaces the file only once the new bytes are on the disk whole (runtime::DurableFile), so
// a write that fails, on a full disk too, leaves the old file as it was and says why.
class StoredFile {
  public:
    StoredFile() = delete;

    // The whole file, or why it could not be read. A file larger than maxBytes is refused unread.
    static runtime::amf::Result<QByteArray> read(const QString& path, qint64 maxBytes);
    // Empty on success, otherwise why the file could not be written. An empty path is refused.
    static std::optional<QString> write(const QString& path, const QByteArray& bytes);
    // The picture encoded in format ("JPG", "PNG"; quality -1 for the encoder's default) and
    // written as write() writes; a null picture or one that does not encode is refused.
    static std::optional<QString> writePicture(const QString& path, const QImage& picture, const char* format,
                                               int quality = -1);
};
