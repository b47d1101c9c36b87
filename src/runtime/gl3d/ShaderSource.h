#pragma once

#include "runtime/gl3d/ShaderVariant.h"

#include <QByteArray>

namespace runtime::gl3d {

// The language level of the context: GLSL 1.20 for desktop GL 2.1 and compatibility contexts, GLSL
// 1.50 for core profiles, GLSL ES 1.00 for GLES 2 and 3.
enum class ShaderDialect { Glsl120, Glsl150, GlslEs100 };

// The texts of the engine's shaders. Vertex attributes: a_position (location 0), a_normal (1), a_uv (2).
// Lighting is per pixel, in the scene's frame; the output is premultiplied colour.
class ShaderSource {
  public:
    static constexpr int kPositionAttribute = 0;
    static constexpr int kNormalAttribute = 1;
    static constexpr int kUvAttribute = 2;

    static QByteArray vertex(const ShaderVariant& variant, ShaderDialect dialect);
    static QByteArray fragment(const ShaderVariant& variant, ShaderDialect dialect);
};

}  // namespace runtime::gl3d
