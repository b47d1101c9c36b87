#pragma once

#include <QByteArray>
#include <QString>

namespace demoserver {

// Writes a whole file so that success means it is on the disk: unbuffered writes (a buffered
// write of a few KiB could fail only when flushed, after the save had been reported done), the
// file synced before it takes the name, and the folder synced after. Returns the reason it could
// not, or "" on success; a failed write leaves nothing under the name.
QString writeDurably(const QString& path, const QByteArray& bytes);

}  // namespace demoserver
