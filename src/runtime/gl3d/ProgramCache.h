#pragma once

#include "runtime/gl3d/ShaderSource.h"
#include "runtime/gl3d/ShaderVariant.h"

#include <QString>

#include <cstdint>
#include <map>
#include <memory>

class QOpenGLFunctions;

namespace runtime::gl3d {

// The shader programs of one GL context, one per variant in use: compiled, linked and their
// uniforms looked up on first use. A variant that fails to build stays failed (it is not tried
// again every frame) and error() tells why. The context must be current for every call.
class ProgramCache {
  public:
    struct Program {
        unsigned id = 0;
        // The pass whose shared uniforms the program holds now.
        std::uint64_t stamp = 0;
        int model = -1, viewProjection = -1, normalMatrix = -1, uvRow0 = -1, uvRow1 = -1, baseColor = -1;
        int cameraPosition = -1, ambient = -1, diffuse = -1, specular = -1, gloss = -1;
        int directionalToLight = -1, directionalDiffuse = -1, directionalSpecular = -1;
        int pointPosition = -1, pointDiffuse = -1, pointSpecular = -1, pointFalloff = -1;
        int reflectivity = -1, viewportOrigin = -1, viewportScale = -1, clipPlane = -1;
    };

    ProgramCache(QOpenGLFunctions& gl, ShaderDialect dialect);
    ProgramCache(const ProgramCache&) = delete;
    ProgramCache& operator=(const ProgramCache&) = delete;

    // The variant's program, built now if it is new; nullptr when it cannot be built.
    Program* get(const ShaderVariant& variant);
    // Variants asked for, built or failed.
    int size() const { return static_cast<int>(programs_.size()); }
    // The last build failure.
    const QString& error() const { return error_; }
    // Deletes every program.
    void release();

  private:
    unsigned compile(unsigned kind, const QByteArray& source);
    bool build(Program& program, const ShaderVariant& variant);

    QOpenGLFunctions& gl_;
    ShaderDialect dialect_;
    std::map<int, std::unique_ptr<Program>> programs_;
    QString error_;
};

}  // namespace runtime::gl3d
