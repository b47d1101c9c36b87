#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace runtime {

// Every write of a file the application keeps. Each returns nothing on success and otherwise why
// the bytes did not reach the disk whole; missing folders are created first.
//
// replace() writes a whole file so that a reader finds the old file or the new one, never an empty
// or partial one, even after a power cut: the bytes go into a temporary file beside the target
// (QSaveFile), unbuffered, so that a write the disk refuses is seen at once (QFileDevice's 16 KiB
// buffer would take a small file whole, and QSaveFile::commit does not look at the result of
// flushing it: on a full disk it renamed an empty file over the old one and reported success).
// The temporary file is synced to the disk before it replaces the target, and the folder after the
// rename, so that the rename itself is kept. On any failure the target stays as it was.
//
// appendWhole() adds the bytes at the end of a file, all of them or none: a write the disk takes
// only in part is cut off again, so a log of lines never ends in half a line.
class DurableFile {
  public:
    DurableFile() = delete;

    static std::optional<QString> replace(const QString& path, const QByteArray& bytes);
    static std::optional<QString> appendWhole(const QString& path, const QByteArray& bytes);
};

}  // namespace runtime
