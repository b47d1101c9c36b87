/*
 * Ties a shared geometry and material to a place in the scene tree; changing either marks the
 * scene changed.
 */
#include "runtime/gl3d/Mesh.h"

#include "runtime/gl3d/Geometry.h"
#include "runtime/gl3d/SceneChanges.h"

namespace runtime::gl3d {

Mesh::Mesh(std::shared_ptr<Geometry> geometry, std::shared_ptr<Material> material)
    : geometry_(std::move(geometry)), material_(std::move(material)) {}

void Mesh::setGeometry(std::shared_ptr<Geometry> geometry) {
    geometry_ = std::move(geometry);
    SceneChanges::mark();
}

void Mesh::setMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    SceneChanges::mark();
}

std::shared_ptr<Mesh> Mesh::cloneMesh() const {
    // Passing the pointers on shares both resources, so a later change to the geometry shows in
    // the original and the copy.
    auto copy = std::make_shared<Mesh>(geometry_, material_);
    copyInto(*copy);
    return copy;
}

std::shared_ptr<ObjectContainer3D> Mesh::clone() const {
    return cloneMesh();
}

void Mesh::dispose() {
    removeAllChildren();
    geometry_.reset();
    material_.reset();
    SceneChanges::mark();
}

Bounds3D Mesh::contentBounds() const {
    // Without a geometry the mesh contributes default bounds.
    return geometry_ ? geometry_->bounds() : Bounds3D();
}

}  // namespace runtime::gl3d
