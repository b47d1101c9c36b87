#pragma once

#include "runtime/gl3d/Light.h"

namespace runtime::gl3d {

// Light that travels along one direction everywhere, like the sun. Its position does not matter, so it
// needs no place in the scene; when it has one, its parents' turns turn the direction too.
class DirectionalLight : public Light {
  public:
    explicit DirectionalLight(const QVector3D& direction = QVector3D(0, 0, 1));

    QVector3D direction() const { return direction_; }
    // A zero or non-finite direction is ignored; others are normalised.
    void setDirection(const QVector3D& direction);
    QVector3D sceneDirection() const;

  private:
    QVector3D direction_;
};

}  // namespace runtime::gl3d
