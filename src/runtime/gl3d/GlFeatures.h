#pragma once

#include "runtime/gl3d/ShaderSource.h"

class QOpenGLContext;

namespace runtime::gl3d {

// What a GL context offers the engine beyond GL 2.1 / GLES 2, found once per context.
struct GlFeatures {
    bool es = false;
    int major = 2;
    ShaderDialect dialect = ShaderDialect::Glsl120;
    bool vertexArrays = false;
    bool separateFramebuffers = false;  // read and draw bindings, blits, multisampled renderbuffers
    int maxSamples = 1;
    bool uintIndices = true;
    bool depth24 = true;
    bool rgba8Renderbuffer = true;
    bool pixelBuffers = false;
    bool rowLength = false;
    int maxTextureSize = 2048;

    // The features of a context; it must be current (the limits are queried).
    static GlFeatures of(QOpenGLContext& context);
};

}  // namespace runtime::gl3d
