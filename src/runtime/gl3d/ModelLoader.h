#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace runtime::gl3d {

class Mesh;

// Reads a model file (3DS, or any other format assimp knows, found by its content) into one mesh: every
// mesh of the file merged with its node's transform, taken from the file's z-up frame (x right, y away,
// z up) into the engine's (x right, y up, z away), so that nothing is mirrored. Materials of the file
// are ignored; the mesh has none. A file is hostile input: it is read within limits and fails with an
// error, never a crash.
class ModelLoader {
  public:
    struct Limits {
        qint64 maxBytes = 32 * 1024 * 1024;
        int maxVertices = 1 << 20;
        int maxTriangles = 1 << 21;
        int maxNodeDepth = 64;
    };

    // Null on failure, with the reason in error (if given). Without limits, the defaults hold.
    static std::shared_ptr<Mesh> load(const QByteArray& bytes, QString* error, const Limits& limits);
    static std::shared_ptr<Mesh> load(const QByteArray& bytes, QString* error = nullptr);
    // The same for a file, which may be a Qt resource (":/...").
    static std::shared_ptr<Mesh> loadFile(const QString& path, QString* error, const Limits& limits);
    static std::shared_ptr<Mesh> loadFile(const QString& path, QString* error = nullptr);
};

}  // namespace runtime::gl3d
