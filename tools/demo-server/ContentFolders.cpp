/*
 * Maps a URL path to a file in two steps: clean() checks only the text of the path, then find()
 * tries the folders in order and returns the canonical path of the first hit.
 */
#include "ContentFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace demoserver {

ContentFolders::ContentFolders(QStringList roots) : roots_(std::move(roots)) {}

std::optional<QString> ContentFolders::clean(const QString& urlPath) {
    static const QRegularExpression kSegment(QStringLiteral("^[A-Za-z0-9_.-]+$"));
    QStringList segments;
    for (const QString& segment : urlPath.split('/', Qt::SkipEmptyParts)) {
        if (segment == "." || segment == ".." || !kSegment.match(segment).hasMatch()) {
            return std::nullopt;
        }
        segments << segment;
    }
    if (segments.isEmpty()) {
        return std::nullopt;
    }
    return segments.join('/');
}

std::optional<QString> ContentFolders::find(const QString& relative) const {
    const auto path = clean(relative);
    if (!path) {
        return std::nullopt;
    }
    for (const QString& root : roots_) {
        // The "/" added to this in the test below keeps /data/web from matching /data/web2.
        const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
        const QFileInfo file(QDir(root).filePath(*path));
        // A missing folder has an empty canonical path, and with it the prefix test below would
        // shrink to "/", which fits every absolute path.
        if (canonicalRoot.isEmpty() || !file.isFile()) {
            continue;
        }
        // A link inside the folder must not lead out of it.
        if (file.canonicalFilePath().startsWith(canonicalRoot + '/')) {
            return file.canonicalFilePath();
        }
    }
    return std::nullopt;
}

}  // namespace demoserver
