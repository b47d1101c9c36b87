#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

#include <sys/mount.h>

// A file system of a few pages (a tmpfs) mounted on a temporary folder for the life of the test, to
// fill on purpose. Mounting needs the right to mount (root, or CAP_SYS_ADMIN in a container); where
// it is missing, mounted() is false and why() says so, for GTEST_SKIP.
class SmallDisk {
  public:
    explicit SmallDisk(int kilobytes = 256) {
        if (!folder_.isValid()) {
            why_ = QStringLiteral("no temporary folder");
            return;
        }
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0700";
        if (::mount("tmpfs", QFile::encodeName(folder_.path()).constData(), "tmpfs", 0,
                    options.constData()) != 0) {
            why_ = QStringLiteral("cannot mount a small tmpfs to fill (%1); run as root to test a full disk")
                       .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        mounted_ = true;
    }
    ~SmallDisk() {
        if (mounted_) {
            ::umount2(QFile::encodeName(folder_.path()).constData(), MNT_DETACH);
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    QString why() const { return why_; }
    QString path() const { return folder_.path(); }
    QString filePath(const QString& name) const { return QDir(folder_.path()).filePath(name); }

    // Writes a filler file until the disk takes not one byte more.
    void fill() {
        QFile filler(filePath(QStringLiteral(".filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
            return;
        }
        const QByteArray page(4096, 'f');
        while (filler.write(page) == page.size()) {
        }
        while (filler.write("f", 1) == 1) {
        }
    }
    // Gives the filler's room back.
    void empty() { QFile::remove(filePath(QStringLiteral(".filler"))); }

  private:
    QTemporaryDir folder_;
    bool mounted_ = false;
    QString why_;
};
