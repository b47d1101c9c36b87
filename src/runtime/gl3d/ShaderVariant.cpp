#include "runtime/gl3d/ShaderVariant.h"

namespace runtime::gl3d {

int ShaderVariant::key() const {
    return (textured ? 1 : 0) | (reflective ? 2 : 0) | (clipped ? 4 : 0) | (twoSided ? 8 : 0) |
           (blended ? 16 : 0) | (directionalLights << 5) | (pointLights << 9);
}

}  // namespace runtime::gl3d
