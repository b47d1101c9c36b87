#include "rovu/controller/SaveOpenController.h"

#include "runtime/device/Device.h"

#include <QDir>

namespace {

bool isPlainName(const QString& name) {
    if (name.isEmpty() || name == "." || name == "..") {
        return false;
    }
    for (QChar ch : name) {
        if (ch == '/' || ch == '\\' || ch.category() == QChar::Other_Control) {
            return false;
        }
    }
    return true;
}

// folder may have several plain parts ("Zarvik/gallery"); file is one plain name.
QString pathInside(const QString& base, const QString& folder, const QString& file) {
    if (base.isEmpty() || !isPlainName(file)) {
        return QString();
    }
    const QStringList parts = folder.split('/');
    for (const QString& part : parts) {
        if (!isPlainName(part)) {
            return QString();
        }
    }
    const QString root = QDir::cleanPath(base);
    const QString path = QDir::cleanPath(root + '/' + folder + '/' + file);
    return path.startsWith(root + '/') ? QDir::toNativeSeparators(path) : QString();
}

}  // namespace

QString SaveOpenController::getFile(const QString& folder, const QString& file) {
    return pathInside(runtime::Device::storageDirectory(), folder, file);
}

QString SaveOpenController::getFileSave(const QString& folder, const QString& file) {
    return pathInside(runtime::Device::documentsDirectory(), folder, file);
}
