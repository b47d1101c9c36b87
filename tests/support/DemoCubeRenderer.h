#pragma once

#include "runtime/display/Renderer3D.h"

#include <QColor>
#include <QVector3D>

#include <memory>

class QOpenGLBuffer;
class QOpenGLShaderProgram;

// A 3D pass for the stage's GL tests: one cube of a flat colour, lit by a
// directional light with ambient plus diffuse (Lambert) shading, drawn with a small shader that
// runs on desktop GL 2.1 and GLES 2.
class DemoCubeRenderer : public runtime::Renderer3D {
  public:
    DemoCubeRenderer();
    ~DemoCubeRenderer() override;

    QColor baseColor() const { return baseColor_; }
    double ambient() const { return ambient_; }
    double diffuse() const { return diffuse_; }
    // Turns the cube (radians); the next frame tick asks for a frame.
    void setOrientation(double yaw, double pitch);
    double yaw() const { return yaw_; }
    double pitch() const { return pitch_; }

    void render(QOpenGLFunctions& gl, QSize viewport) override;
    bool advanceTime(double seconds) override;
    void releaseResources(QOpenGLFunctions& gl) override;

  private:
    bool prepare();

    std::unique_ptr<QOpenGLShaderProgram> program_;
    std::unique_ptr<QOpenGLBuffer> vertices_;
    bool failed_ = false;
    bool changed_ = false;
    QColor baseColor_{217, 115, 38};
    double ambient_ = 0.25;
    double diffuse_ = 0.85;
    QVector3D light_{-0.35f, 0.55f, 1.0f};  // towards the light, in view space
    double yaw_ = -0.6;
    double pitch_ = 0.45;
    int vertexCount_ = 0;
};
