#pragma once

#include "runtime/gl3d/ImageTexture.h"
#include "runtime/gl3d/Material.h"
#include "runtime/gl3d/UvTransform.h"

namespace runtime::gl3d {

// A picture on the surface. repeat tiles it beyond the 0 .. 1 range (else the edge pixels stretch),
// smooth filters it (else the nearest pixel), mipmaps keep it calm far away. The UV transform applies
// after the face set's own. Without a texture it draws in plain grey.
class TextureMaterial : public Material {
  public:
    explicit TextureMaterial(std::shared_ptr<ImageTexture> texture = nullptr, bool smooth = true,
                             bool repeat = false, bool mipmap = true);

    const std::shared_ptr<ImageTexture>& texture() const { return texture_; }
    // The texture it replaces is released by the renderer once nobody holds it.
    void setTexture(std::shared_ptr<ImageTexture> texture);

    bool smooth() const { return smooth_; }
    bool repeat() const { return repeat_; }
    bool mipmap() const { return mipmap_; }
    void setSmooth(bool smooth);
    void setRepeat(bool repeat);
    void setMipmap(bool mipmap);

    const UvTransform& uvTransform() const { return uvTransform_; }
    void setUvTransform(const UvTransform& transform);

  private:
    std::shared_ptr<ImageTexture> texture_;
    bool smooth_;
    bool repeat_;
    bool mipmap_;
    UvTransform uvTransform_;
};

}  // namespace runtime::gl3d
