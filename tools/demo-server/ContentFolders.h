#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace demoserver {

// The read-only folders the server serves from, searched in order (a test's own files before the
// demo's). Only clean relative paths are looked up, and a found file must lie inside its folder.
class ContentFolders {
  public:
    explicit ContentFolders(QStringList roots);

    // The file's path, or nullopt when the path is unsafe or no folder has it.
    std::optional<QString> find(const QString& relative) const;
    const QStringList& roots() const { return roots_; }

    // A URL path as a relative path: repeated and leading "/" dropped; nullopt when a segment is
    // "." or ".." or holds anything but letters, digits, "-", "_" and ".".
    static std::optional<QString> clean(const QString& urlPath);

  private:
    QStringList roots_;
};

}  // namespace demoserver
