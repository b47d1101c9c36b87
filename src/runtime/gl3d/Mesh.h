#pragma once

#include "runtime/gl3d/ObjectContainer3D.h"

#include <memory>

namespace runtime::gl3d {

class Geometry;
class Material;

// A drawn object: a geometry with a material, placed like any container, with optional child meshes.
// A mesh without geometry draws nothing; one without material is drawn in plain grey.
class Mesh : public ObjectContainer3D {
  public:
    explicit Mesh(std::shared_ptr<Geometry> geometry = nullptr, std::shared_ptr<Material> material = nullptr);

    const std::shared_ptr<Geometry>& geometry() const { return geometry_; }
    void setGeometry(std::shared_ptr<Geometry> geometry);
    const std::shared_ptr<Material>& material() const { return material_; }
    void setMaterial(std::shared_ptr<Material> material);

    // A copy of the mesh and its subtree sharing geometry and material.
    std::shared_ptr<Mesh> cloneMesh() const;
    std::shared_ptr<ObjectContainer3D> clone() const override;

    // Lets go of its children, geometry and material, so it draws nothing; it stays in its parent (take
    // it out first: a parent holding the last reference would free it). The GPU copies of a geometry or
    // texture that nobody else holds are released at the renderer's next frame.
    void dispose();

  protected:
    Bounds3D contentBounds() const override;

  private:
    std::shared_ptr<Geometry> geometry_;
    std::shared_ptr<Material> material_;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace runtime::gl3d
