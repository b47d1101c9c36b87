/*
 * Draws a lit cube with a shader program and vertex buffer that are built on first use. Each
 * render sets the GL state it relies on, has prepare() build whatever is not there yet, then
 * computes the matrices and draws. A failed build is remembered, so it is not tried again on every
 * frame until releaseResources() clears the failure along with the GL objects. Turning the cube
 * touches no GL: setOrientation() stores the angles and raises a flag, which the next
 * advanceTime() reports once.
 */
#include "support/DemoCubeRenderer.h"

#include "runtime/gl3d/GLStateGuard.h"

#include <QMatrix4x4>
#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QtDebug>

#include <array>
#include <cmath>
#include <vector>

namespace {

// No #version line: the same text compiles as GLSL 1.10/1.20 and GLSL ES 1.00 (Qt defines the
// precision words away on desktop GL).
const char* const kVertexShader = R"(
attribute highp vec3 position;
attribute mediump vec3 normal;
uniform highp mat4 modelViewProjection;
uniform mediump mat3 normalMatrix;
varying mediump vec3 viewNormal;
void main() {
    viewNormal = normalMatrix * normal;
    gl_Position = modelViewProjection * vec4(position, 1.0);
}
)";

// A face turned away from the light has a lambert of 0 and keeps the ambient share of its colour.
// Facing the light, the default 0.25 + 0.85 makes 1.1, so the result is capped at 1.
const char* const kFragmentShader = R"(
uniform mediump vec3 baseColor;
uniform mediump vec3 towardsLight;
uniform mediump float ambient;
uniform mediump float diffuse;
varying mediump vec3 viewNormal;
void main() {
    mediump float lambert = max(dot(normalize(viewNormal), towardsLight), 0.0);
    gl_FragColor = vec4(min(baseColor * (ambient + diffuse * lambert), vec3(1.0)), 1.0);
}
)";

// Six faces of a unit cube, two triangles each, counter-clockwise from outside: position, normal.
std::vector<float> cubeVertices() {
    // In each row u cross v must equal the normal. That makes the corner order below
    // counter-clockwise from outside; a row with u and v swapped would be culled as a back face.
    struct Face {
        QVector3D normal, u, v;
    };
    const std::array<Face, 6> faces = {{
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    }};
    const std::array<std::array<float, 2>, 6> corners = {
        {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}}};
    std::vector<float> data;
    for (const Face& f : faces) {
        for (const auto& c : corners) {
            // The first corner of the +z face, (-1, -1), becomes (-0.5, -0.5, 0.5), so the cube
            // has sides of 1 around the origin.
            const QVector3D p = 0.5f * (f.normal + c[0] * f.u + c[1] * f.v);
            data.insert(data.end(), {p.x(), p.y(), p.z(), f.normal.x(), f.normal.y(), f.normal.z()});
        }
    }
    return data;
}

}  // namespace

// Defined here, like the destructor, because the header only forward-declares the GL classes that
// the unique pointers must be able to delete.
DemoCubeRenderer::DemoCubeRenderer() = default;

DemoCubeRenderer::~DemoCubeRenderer() = default;

void DemoCubeRenderer::setOrientation(double yaw, double pitch) {
    // NaN would pass through the clamp below unchanged and spoil the matrices, so such a call
    // keeps the old orientation.
    if (!std::isfinite(yaw) || !std::isfinite(pitch)) {
        return;
    }
    yaw_ = yaw;
    // 1.5 radians is about 86 degrees, so the cube never tips past the vertical.
    pitch_ = std::clamp(pitch, -1.5, 1.5);
    changed_ = true;
}

// Reads and clears the flag, so several turns between two ticks ask for a single frame.
bool DemoCubeRenderer::advanceTime(double) {
    const bool changed = changed_;
    changed_ = false;
    return changed;
}

bool DemoCubeRenderer::prepare() {
    if (program_ || failed_) {
        return !failed_;
    }
    auto program = std::make_unique<QOpenGLShaderProgram>();
    // Attribute locations take effect only at linking, so they are bound after the shaders compile
    // and before link(). The numbers 0 and 1 are the ones render() uses.
    if (!program->addShaderFromSourceCode(QOpenGLShader::Vertex, kVertexShader) ||
        !program->addShaderFromSourceCode(QOpenGLShader::Fragment, kFragmentShader) ||
        (program->bindAttributeLocation("position", 0), program->bindAttributeLocation("normal", 1),
         !program->link())) {
        qWarning() << "cube shader:" << program->log();
        failed_ = true;
        return false;
    }
    auto buffer = std::make_unique<QOpenGLBuffer>(QOpenGLBuffer::VertexBuffer);
    const std::vector<float> data = cubeVertices();
    if (!buffer->create() || !buffer->bind()) {
        failed_ = true;
        return false;
    }
    buffer->allocate(data.data(), int(data.size() * sizeof(float)));
    buffer->release();
    // Six floats per vertex: 6 faces of 6 corners give 216 floats, so 36 vertices.
    vertexCount_ = int(data.size() / 6);
    // Stored only once both objects are ready, so a set program_ also means a usable buffer.
    program_ = std::move(program);
    vertices_ = std::move(buffer);
    return true;
}

void DemoCubeRenderer::render(QOpenGLFunctions& gl, QSize viewport) {
    runtime::gl3d::GLStateGuard guard(*QOpenGLContext::currentContext());
    // glClear leaves the depth buffer alone while depth writes are masked off. The clear comes
    // before the early return, so it happens even when no cube is drawn.
    gl.glDepthMask(GL_TRUE);
    gl.glClear(GL_DEPTH_BUFFER_BIT);
    // An empty viewport has no usable aspect ratio, and a height of 0 would be divided by below.
    if (viewport.isEmpty() || !prepare()) {
        return;
    }
    gl.glViewport(0, 0, viewport.width(), viewport.height());
    gl.glEnable(GL_DEPTH_TEST);
    gl.glDepthFunc(GL_LESS);
    gl.glEnable(GL_CULL_FACE);
    gl.glCullFace(GL_BACK);
    gl.glFrontFace(GL_CCW);
    gl.glDisable(GL_BLEND);
    gl.glDisable(GL_SCISSOR_TEST);
    gl.glDisable(GL_STENCIL_TEST);
    gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    QMatrix4x4 projection;
    projection.perspective(45.0f, float(viewport.width()) / float(viewport.height()), 0.5f, 20.0f);
    QMatrix4x4 modelView;
    // The calls apply to a vertex in reverse: yaw first, then pitch, then the move away from the
    // eye. At distance 3.2 the cube's corners, at most 0.87 from its centre, stay between the near
    // plane at 0.5 and the far plane at 20.
    modelView.translate(0, 0, -3.2f);
    modelView.rotate(float(pitch_ * 180.0 / M_PI), 1, 0, 0);
    modelView.rotate(float(yaw_ * 180.0 / M_PI), 0, 1, 0);

    program_->bind();
    program_->setUniformValue("modelViewProjection", projection * modelView);
    program_->setUniformValue("normalMatrix", modelView.normalMatrix());
    program_->setUniformValue("baseColor",
                              QVector3D(baseColor_.redF(), baseColor_.greenF(), baseColor_.blueF()));
    // Both vectors in the shader's dot product must have length 1, or the diffuse part would be
    // too strong; the default light_ is about 1.19 long.
    program_->setUniformValue("towardsLight", light_.normalized());
    program_->setUniformValue("ambient", float(ambient_));
    program_->setUniformValue("diffuse", float(diffuse_));

    vertices_->bind();
    const int stride = 6 * sizeof(float);
    program_->enableAttributeArray(0);
    program_->enableAttributeArray(1);
    program_->setAttributeBuffer(0, GL_FLOAT, 0, 3, stride);
    // The normal follows the three position floats, 12 bytes into each 24-byte vertex.
    program_->setAttributeBuffer(1, GL_FLOAT, 3 * sizeof(float), 3, stride);
    gl.glDrawArrays(GL_TRIANGLES, 0, vertexCount_);
    program_->disableAttributeArray(0);
    program_->disableAttributeArray(1);
    vertices_->release();
    program_->release();
}

// Clearing failed_ as well lets the next render try a fresh build, for instance in a new context.
void DemoCubeRenderer::releaseResources(QOpenGLFunctions&) {
    vertices_.reset();
    program_.reset();
    failed_ = false;
}
