/*
 * Draws one view and tells the stage whether a new drawing is needed, by comparing the scene's
 * change counter with the value noted after the last render. Drawing and the kept picture are
 * handed to the renderer, which is not given the GL functions.
 */
#include "runtime/gl3d/ViewPass.h"

#include "runtime/gl3d/Renderer.h"
#include "runtime/gl3d/SceneChanges.h"
#include "runtime/gl3d/View3D.h"

namespace runtime::gl3d {

ViewPass::ViewPass() : view_(std::make_unique<View3D>()), renderer_(std::make_unique<Renderer>()) {}

ViewPass::~ViewPass() = default;

void ViewPass::render(QOpenGLFunctions&, QSize framebuffer) {
    updateView();
    renderer_->render(*view_, framebuffer);
    // What the pass itself moved (a texture converted on first use) is in the picture.
    drawnRevision_ = SceneChanges::revision();
    ++framesRendered_;
    rendered();
}

bool ViewPass::clearFrame(QOpenGLFunctions&, const QColor& color) {
    return renderer_->clear(color);
}

bool ViewPass::advanceTime(double) {
    return pictureChanged();
}

bool ViewPass::pictureChanged() {
    // Must run before the comparison, since what it moves also moves on the counter being
    // compared.
    updateView();
    return SceneChanges::revision() != drawnRevision_;
}

bool ViewPass::keepPicture(QOpenGLFunctions&, QSize framebuffer) {
    return renderer_->keepPicture(framebuffer);
}

bool ViewPass::drawKeptPicture(QOpenGLFunctions&, QSize framebuffer) {
    return renderer_->drawKeptPicture(framebuffer);
}

void ViewPass::releaseResources(QOpenGLFunctions&) {
    renderer_->releaseResources();
}

}  // namespace runtime::gl3d
