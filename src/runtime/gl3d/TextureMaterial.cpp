/*
 * Keeps a picture and its sampling settings for a surface; the setters store the value and then
 * mark the scene as changed, even when the value is the same as before, whereas construction marks
 * nothing.
 */
#include "runtime/gl3d/TextureMaterial.h"

#include "runtime/gl3d/SceneChanges.h"

namespace runtime::gl3d {

TextureMaterial::TextureMaterial(std::shared_ptr<ImageTexture> texture, bool smooth, bool repeat, bool mipmap)
    : texture_(std::move(texture)), smooth_(smooth), repeat_(repeat), mipmap_(mipmap) {}

void TextureMaterial::setTexture(std::shared_ptr<ImageTexture> texture) {
    // Null is allowed and leaves the material without a picture.
    texture_ = std::move(texture);
    SceneChanges::mark();
}

void TextureMaterial::setSmooth(bool smooth) {
    smooth_ = smooth;
    SceneChanges::mark();
}

void TextureMaterial::setRepeat(bool repeat) {
    repeat_ = repeat;
    SceneChanges::mark();
}

void TextureMaterial::setMipmap(bool mipmap) {
    mipmap_ = mipmap;
    SceneChanges::mark();
}

void TextureMaterial::setUvTransform(const UvTransform& transform) {
    uvTransform_ = transform;
    SceneChanges::mark();
}

}  // namespace runtime::gl3d
