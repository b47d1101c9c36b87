#include "runtime/device/DurableFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace runtime {

namespace {

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Waits until what was written through the descriptor is on the disk.
std::optional<QString> syncDescriptor(int descriptor) {
#ifdef Q_OS_UNIX
    if (::fsync(descriptor) != 0) {
        return systemError(errno);
    }
#else
    Q_UNUSED(descriptor);
#endif
    return std::nullopt;
}

// Makes a rename inside the folder survive a power cut. File systems that cannot sync a folder say
// so (EINVAL); the rename has then been made as durable as they allow.
std::optional<QString> syncFolder(const QString& folder) {
#ifdef Q_OS_UNIX
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return systemError(errno);
    }
    const int result = ::fsync(descriptor);
    const int error = errno;
    ::close(descriptor);
    if (result != 0 && error != EINVAL && error != ENOTSUP) {
        return systemError(error);
    }
#else
    Q_UNUSED(folder);
#endif
    return std::nullopt;
}

std::optional<QString> makeFolderOf(const QString& path) {
    if (path.isEmpty()) {
        return QStringLiteral("no path");
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        return QStringLiteral("the folder cannot be created");
    }
    return std::nullopt;
}

QString shortWrite(qint64 written, qsizetype wanted, const QString& why) {
    return QStringLiteral("%1 of %2 bytes written: %3").arg(written).arg(wanted).arg(why);
}

}  // namespace

std::optional<QString> DurableFile::replace(const QString& path, const QByteArray& bytes) {
    if (std::optional<QString> failure = makeFolderOf(path)) {
        return failure;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return file.errorString();
    }
    const qint64 written = file.write(bytes);
    if (written != bytes.size()) {
        const QString failure = shortWrite(written, bytes.size(), file.errorString());
        file.cancelWriting();
        return failure;
    }
    if (std::optional<QString> failure = syncDescriptor(file.handle())) {
        file.cancelWriting();
        return failure;
    }
    if (!file.commit()) {
        return file.errorString();
    }
    return syncFolder(QFileInfo(path).absolutePath());
}

std::optional<QString> DurableFile::appendWhole(const QString& path, const QByteArray& bytes) {
    if (std::optional<QString> failure = makeFolderOf(path)) {
        return failure;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        return file.errorString();
    }
    const qint64 end = file.size();
    const qint64 written = file.write(bytes);
    if (written == bytes.size()) {
        return std::nullopt;
    }
    const QString failure = shortWrite(written, bytes.size(), file.errorString());
    // What did get in is taken off again: cutting a file back needs no free space.
    if (written > 0 && !file.resize(end)) {
        return failure + QStringLiteral("; and it could not be cut back: ") + file.errorString();
    }
    return failure;
}

}  // namespace runtime
