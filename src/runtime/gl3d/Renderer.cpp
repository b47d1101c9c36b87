/*
 * Draws the scene of a View3D with OpenGL, into the framebuffer bound by the caller or into an
 * image. Public calls go through prepare(), which ties the caches to the current context; render()
 * and snapshot() then hold a GLStateGuard around drawFrame(). That builds the draw lists of the
 * main view and its mirrors, batches their meshes, draws the mirrors into textures and the main
 * view last. drawQueue() cuts a list into runs and drawRun() issues each one. The pass stamp and
 * the remembered buffer bindings carry state between runs, so code that binds buffers must keep
 * them true.
 */
#include "runtime/gl3d/Renderer.h"

#include "runtime/gl3d/Camera3D.h"
#include "runtime/gl3d/ColorMaterial.h"
#include "runtime/gl3d/GLStateGuard.h"
#include "runtime/gl3d/Geometry.h"
#include "runtime/gl3d/GlNames.h"
#include "runtime/gl3d/KeptPicture.h"
#include "runtime/gl3d/Mesh.h"
#include "runtime/gl3d/PackedLights.h"
#include "runtime/gl3d/PlanarReflection.h"
#include "runtime/gl3d/ShaderSource.h"
#include "runtime/gl3d/TextureMaterial.h"
#include "runtime/gl3d/View3D.h"
#include "runtime/gl3d/ViewVolume.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>

#include <algorithm>
#include <array>
#include <cmath>

namespace runtime::gl3d {

namespace {

// Bytes from one vertex to the next. bindVertices() reads the position at float 0, the normal at
// float 3 and the texture coordinates at float 6 of each vertex.
constexpr GLsizei kStride = GpuResourceCache::kFloatsPerVertex * sizeof(float);
constexpr int kAttributes[] = {ShaderSource::kPositionAttribute, ShaderSource::kNormalAttribute,
                               ShaderSource::kUvAttribute};

// The two rows go to uvRow0 and uvRow1. The projective part of the QTransform is dropped, so the
// result is right for affine transforms.
std::array<float, 6> uvRows(const QTransform& t) {
    // u' = m11 u + m21 v + dx, v' = m12 u + m22 v + dy
    return {static_cast<float>(t.m11()), static_cast<float>(t.m21()), static_cast<float>(t.dx()),
            static_cast<float>(t.m12()), static_cast<float>(t.m22()), static_cast<float>(t.dy())};
}

// Splits 0xRRGGBB into 0 .. 1 channels: 0xCCCCCC gives 204 / 255 = 0.8 three times.
QVector3D rgbVector(std::uint32_t rgb) {
    return QVector3D(((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f);
}

// A GL viewport (origin bottom left) for an area of a framebuffer given from the top.
QRect glArea(const QRect& area, int framebufferHeight) {
    // An area at y 100, 200 high, in a framebuffer 600 high starts at 600 - 100 - 200 = 300 from
    // the bottom.
    return QRect(area.x(), framebufferHeight - area.y() - area.height(), area.width(), area.height());
}

}  // namespace

// The settings shared by the draws of one pass. drawFrame() fills one for the main view;
// prepareReflection() copies it and changes what a mirror needs: the view, a flipped winding, a
// clip plane and its own viewport.
struct Renderer::Pass {
    QMatrix4x4 view;
    QMatrix4x4 projection;
    QMatrix4x4 viewProjection;
    QVector3D cameraPosition;
    bool mirrored = false;
    std::optional<QVector4D> clipPlane;
    QRect glViewport;  // bottom-left origin
    // Off in a mirror's pass: a mirror seen in another mirror is drawn without its reflection, so
    // passes don't nest.
    bool reflections = true;
};

// Defined before the constructor, which instantiates the destructor of mirrors_.
struct Renderer::MirrorPass {
    // Holds the reflection alive from the planning of the frame until its texture is drawn.
    std::shared_ptr<PlanarReflection> owner;
    QSize size;
    // Scissor box in the target, GL's origin; empty: nothing of the mirrors on screen.
    QRect scissor;
    // Seen from in front: the mirrored scene is drawn after the clear.
    bool seen = false;
    Pass pass;
    PassDraw draw;
};

QStringList Renderer::Statistics::lines() const {
    return {QStringLiteral("MESH %1").arg(meshes), QStringLiteral("DRW %1").arg(drawCalls),
            QStringLiteral("TRI %1").arg(triangles)};
}

Renderer::Renderer() : defaultMaterial_(std::make_shared<ColorMaterial>(0xCCCCCC)) {}

// GL objects can be deleted only while their context is current. Otherwise the caches and names
// are just dropped.
Renderer::~Renderer() {
    if (context_ && QOpenGLContext::currentContext() == context_) {
        releaseResources();
    } else {
        forgetContext();
    }
}

// Cheap when the context is the one already in use. For a new one it drops the old state and
// builds the caches again, in an order that matters: programs_ needs the dialect in features_, and
// kept_ is built on resources_. After a false return gl_ and the caches may be null, so callers
// must stop.
bool Renderer::prepare() {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context) {
        lastError_ = QStringLiteral("no current OpenGL context");
        return false;
    }
    if (context == context_) {
        return true;
    }
    // This also disconnects the hook on the old context, whose later destruction would otherwise
    // wipe the state made for the new one.
    forgetContext();
    context_ = context;
    gl_ = context->functions();
    extra_ = context->extraFunctions();
    // The context takes its objects with it; only the names need forgetting.
    contextDestroyed_ =
        QObject::connect(context, &QOpenGLContext::aboutToBeDestroyed, context, [this] { forgetContext(); });
    features_ = GlFeatures::of(*context);
    programs_ = std::make_unique<ProgramCache>(*gl_, features_.dialect);
    resources_ = std::make_unique<GpuResourceCache>(*gl_, *extra_, features_);
    kept_ = std::make_unique<KeptPicture>(*gl_, *extra_, features_, *resources_);
    if (features_.vertexArrays) {
        extra_->glGenVertexArrays(1, &vertexArray_);
    }
    return true;
}

void Renderer::forgetContext() {
    if (contextDestroyed_) {
        QObject::disconnect(contextDestroyed_);
    }
    // kept_ was constructed from *resources_, so it goes first.
    kept_.reset();
    programs_.reset();
    resources_.reset();
    // Zeroed because drawQueue() binds any non-zero name, and a following context without vertex
    // arrays would not replace it.
    vertexArray_ = 0;
    context_ = nullptr;
    gl_ = nullptr;
    extra_ = nullptr;
}

// Deletes the GL objects when their context is current, then forgets the context either way. The
// next prepare() finds context_ null and starts afresh, so drawing after a release works.
void Renderer::releaseResources() {
    if (context_ && QOpenGLContext::currentContext() == context_) {
        kept_->release();
        resources_->release();
        programs_->release();
        if (vertexArray_) {
            extra_->glDeleteVertexArrays(1, &vertexArray_);
        }
    }
    forgetContext();
}

// Combines the counters of the last drawn frame with the cache sizes at the time of the call.
// Batched copies count as geometries, and the cache figures are 0 while no context is in use.
Renderer::Statistics Renderer::statistics() const {
    Statistics stats = frameStats_;
    stats.geometriesOnGpu = resources_ ? resources_->geometries() + batch_.copies() : 0;
    stats.texturesOnGpu = resources_ ? resources_->textures() : 0;
    stats.programs = programs_ ? programs_->size() : 0;
    return stats;
}

void Renderer::render(const View3D& view, const QSize& framebufferSize) {
    if (framebufferSize.isEmpty() || !prepare()) {
        return;
    }
    // Read before drawing starts, because the mirrors bind framebuffers of their own and
    // drawFrame() must come back to this one. It need not be 0: Qt widgets draw into a framebuffer
    // object.
    GLint framebuffer = 0;
    gl_->glGetIntegerv(features_.separateFramebuffers ? GL_DRAW_FRAMEBUFFER_BINDING : GL_FRAMEBUFFER_BINDING,
                       &framebuffer);
    const QRect area = view.viewportIn(framebufferSize);
    if (area.isEmpty()) {
        return;
    }
    // Taken after the early returns, so a call that draws nothing doesn't pay for saving the
    // state. The empty areas rejected above also protect drawFrame(), which divides by the height.
    GLStateGuard guard(*context_, features_);
    drawFrame(view, area.size(), glArea(area, framebufferSize.height()), static_cast<unsigned>(framebuffer));
}

bool Renderer::clear(const QColor& color) {
    if (!prepare()) {
        return false;
    }
    // The first step of every frame, so a full GLStateGuard (some sixty queries) is too much:
    // a colour clear meets only the scissor test and the colour mask, and sets the clear colour.
    const GLboolean scissor = gl_->glIsEnabled(GL_SCISSOR_TEST);
    std::array<GLboolean, 4> colorMask{};
    gl_->glGetBooleanv(GL_COLOR_WRITEMASK, colorMask.data());
    std::array<GLfloat, 4> clearColor{};
    gl_->glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor.data());
    // clearTo() doesn't touch the scissor test, so it is turned off here for the colour to reach
    // the whole framebuffer. clearTo() does overwrite the colour mask and the clear colour, hence
    // the two queries above.
    gl_->glDisable(GL_SCISSOR_TEST);
    clearTo(color, false);
    if (scissor) {
        gl_->glEnable(GL_SCISSOR_TEST);
    }
    gl_->glColorMask(colorMask[0], colorMask[1], colorMask[2], colorMask[3]);
    gl_->glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
    return true;
}

// kept_ exists once prepare() has succeeded, so the order of the two operands matters.
bool Renderer::keepPicture(const QSize& framebufferSize) {
    return prepare() && kept_->keep(framebufferSize);
}

bool Renderer::drawKeptPicture(const QSize& framebufferSize) {
    return prepare() && kept_->draw(framebufferSize);
}

// Draws the view into an offscreen target and reads it back. Returns a null image for an empty
// size, without a context, when the size is too large or when a target can't be created; the last
// three leave a reason in lastError_.
QImage Renderer::snapshot(const View3D& view, const QSize& size) {
    if (size.isEmpty() || !prepare()) {
        return QImage();
    }
    if (size.width() > features_.maxTextureSize || size.height() > features_.maxTextureSize) {
        lastError_ = QStringLiteral("a snapshot of %1 x %2 exceeds the largest GPU picture")
                         .arg(size.width())
                         .arg(size.height());
        return QImage();
    }
    GLStateGuard guard(*context_, features_);
    // Smoothing needs a blit between two framebuffers, so without separate read and draw bindings
    // one sample is used. A view asking for 8 samples where the GPU offers 4 gets 4.
    const int samples = features_.separateFramebuffers ? std::min(view.antiAlias(), features_.maxSamples) : 1;
    GpuResourceCache::GpuTarget multisampled;
    GpuResourceCache::GpuTarget resolved;
    QImage picture;
    const bool ready = resources_->createTarget(resolved, size, 1, true) &&
                       (samples <= 1 || resources_->createTarget(multisampled, size, samples, false));
    if (!ready) {
        lastError_ = resources_->error();
    } else {
        // glReadPixels can't read a multisampled framebuffer, so with several samples the scene is
        // drawn into one target and resolved into the other before reading.
        const GLuint drawTarget = samples > 1 ? multisampled.framebuffer : resolved.framebuffer;
        gl_->glBindFramebuffer(GL_FRAMEBUFFER, drawTarget);
        gl_->glDisable(GL_SCISSOR_TEST);
        clearTo(view.background(), false);
        const QRect area = view.viewportIn(size);
        if (!area.isEmpty()) {
            drawFrame(view, area.size(), glArea(area, size.height()), drawTarget);
        }
        if (samples > 1) {
            gl_->glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled.framebuffer);
            gl_->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved.framebuffer);
            extra_->glBlitFramebuffer(0, 0, size.width(), size.height(), 0, 0, size.width(), size.height(),
                                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        gl_->glBindFramebuffer(GL_FRAMEBUFFER, resolved.framebuffer);
        // State left by other GL code would spoil the read: a row length would space the rows
        // differently, and a bound pack buffer would make GL take the image pointer as an offset
        // into that buffer.
        gl_->glPixelStorei(GL_PACK_ALIGNMENT, 4);
        if (features_.rowLength) {
            gl_->glPixelStorei(GL_PACK_ROW_LENGTH, 0);
        }
        if (features_.pixelBuffers) {
            gl_->glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        }
        // Premultiplied, because clearTo() and the blending in drawQueue() both produce colours
        // already multiplied by alpha.
        QImage rows(size, QImage::Format_RGBA8888_Premultiplied);
        gl_->glReadPixels(0, 0, size.width(), size.height(), GL_RGBA, GL_UNSIGNED_BYTE, rows.bits());
        // GL's first row is the bottom one.
        picture = rows.mirrored(false, true).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    // Reached on failure too, so a target created before the other one failed is given back.
    resources_->deleteTarget(multisampled);
    resources_->deleteTarget(resolved);
    return picture;
}

// Writes the colour premultiplied: red at alpha 0.5 becomes (0.5, 0, 0, 0.5). glClear obeys the
// colour and depth masks, so they are opened first. It obeys the scissor test as well, which the
// caller has to set as wanted.
void Renderer::clearTo(const QColor& background, bool depthToo) {
    gl_->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const float alpha = static_cast<float>(background.alphaF());
    gl_->glClearColor(static_cast<float>(background.redF()) * alpha,
                      static_cast<float>(background.greenF()) * alpha,
                      static_cast<float>(background.blueF()) * alpha, alpha);
    GLbitfield buffers = GL_COLOR_BUFFER_BIT;
    if (depthToo) {
        gl_->glDepthMask(GL_TRUE);
        gl_->glClearDepthf(1);
        buffers |= GL_DEPTH_BUFFER_BIT;
    }
    gl_->glClear(buffers);
}

// Runs a frame in a fixed order: build every draw list, place the meshes in the batch, upload it,
// draw the mirrors, then draw the main view. The main view comes last because its materials sample
// the mirrors' textures. Needs a prepared context, a non-empty target size and a view with a
// camera and a scene.
void Renderer::drawFrame(const View3D& view, const QSize& targetSize, const QRect& glViewport,
                         unsigned targetFramebuffer) {
    resources_->sweep();
    frameStats_ = Statistics();
    // Numbers the passes of the frame, so that each asks resources_ for index storage under its
    // own number.
    passesDrawn_ = 0;
    const Camera3D& camera = *view.camera();

    Pass pass;
    pass.view = camera.viewMatrix();
    pass.projection = camera.projectionMatrix(static_cast<double>(targetSize.width()) / targetSize.height());
    pass.viewProjection = pass.projection * pass.view;
    pass.cameraPosition = camera.scenePosition();
    pass.glViewport = glViewport;

    const ViewVolume volume(pass.viewProjection);
    main_.queue.build(*view.scene(), pass.view, nullptr, std::nullopt, &volume);
    // Every pass of the frame is known before the first is drawn, so the batch holds all their meshes.
    mirrorsInUse_ = 0;
    for (const auto& reflection : main_.queue.reflections()) {
        // mirrors_ grows but isn't shrunk here, so its entries are used again by later frames;
        // mirrorsInUse_ tells how many count in this one. The reference below is taken after the
        // growth, which may move the entries.
        if (mirrors_.size() <= mirrorsInUse_) {
            mirrors_.emplace_back();
        }
        MirrorPass& mirror = mirrors_[mirrorsInUse_];
        // On false the entry is not counted, and the next reflection takes it over.
        if (prepareReflection(view, reflection, pass, targetSize,
                              main_.queue.screenArea(reflection.get(), pass.viewProjection), mirror)) {
            ++mirrorsInUse_;
        }
    }
    batch_.beginFrame();
    placeInBatch(main_);
    for (std::size_t i = 0; i < mirrorsInUse_; ++i) {
        placeInBatch(mirrors_[i].draw);
    }
    batch_.endFrame();
    batchBuffer_ = resources_->batchVertices(batch_, batch_.takeChanged());

    // Reflections draw into their own framebuffers first.
    for (std::size_t i = 0; i < mirrorsInUse_; ++i) {
        renderReflection(view, mirrors_[i]);
    }

    gl_->glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer);
    gl_->glViewport(glViewport.x(), glViewport.y(), glViewport.width(), glViewport.height());
    // glClear ignores the viewport but obeys the scissor box, so this confines the depth clear to
    // the view's own area. Colour isn't cleared: the view is drawn over what the framebuffer
    // already shows.
    gl_->glScissor(glViewport.x(), glViewport.y(), glViewport.width(), glViewport.height());
    gl_->glEnable(GL_SCISSOR_TEST);
    gl_->glDepthMask(GL_TRUE);
    gl_->glClearDepthf(1);
    gl_->glClear(GL_DEPTH_BUFFER_BIT);
    drawQueue(main_, pass);
    // Counts the main view's meshes, whereas draw calls and triangles add up over the mirrors as
    // well.
    frameStats_.meshes = static_cast<int>(main_.queue.opaque().size() + main_.queue.blended().size());
}

// Plans a mirror's pass without drawing it. False means the texture is already marked as drawn,
// and mirror is left untouched. True means mirror is filled in, possibly with an empty list:
// renderReflection() then has at most a background to paint.
bool Renderer::prepareReflection(const View3D& view, const std::shared_ptr<PlanarReflection>& owner,
                                 const Pass& mainPass, const QSize& viewportSize, const QRectF& screenArea,
                                 MirrorPass& mirror) {
    const PlanarReflection& reflection = *owner;
    const GpuResourceCache::ReflectionTarget* drawnBefore = resources_->findReflection(reflection.id());
    if (drawnBefore && drawnBefore->drawn) {
        return false;
    }
    mirror.owner = owner;
    // At least one pixel each way: a view 3 pixels wide at resolution 0.125 would round to 0, and
    // a target can't be empty.
    mirror.size =
        QSize(std::max(1, static_cast<int>(std::lround(viewportSize.width() * reflection.resolution()))),
              std::max(1, static_cast<int>(std::lround(viewportSize.height() * reflection.resolution()))));
    // Only the pixels under the mirrors are ever sampled; the rest of the texture is left alone. The
    // area is in device coordinates, y up (so Qt's top() is the lower edge); one pixel more all round
    // for filtering.
    const QSize& size = mirror.size;
    auto toPixels = [](double ndc, int extent) { return (ndc + 1) / 2 * extent; };
    // For a texture 400 wide and an area from -0.5 to 0.5, the edges fall on 100 and 300; the
    // extra pixel gives 99 and 301, a box 202 wide. Clamping keeps the box inside the texture.
    const int left = std::clamp(static_cast<int>(std::floor(toPixels(screenArea.left(), size.width()))) - 1,
                                0, size.width());
    const int right = std::clamp(static_cast<int>(std::ceil(toPixels(screenArea.right(), size.width()))) + 1,
                                 0, size.width());
    const int bottom = std::clamp(static_cast<int>(std::floor(toPixels(screenArea.top(), size.height()))) - 1,
                                  0, size.height());
    const int top = std::clamp(static_cast<int>(std::ceil(toPixels(screenArea.bottom(), size.height()))) + 1,
                               0, size.height());
    mirror.scissor = screenArea.isEmpty() || right <= left || top <= bottom
                         ? QRect()
                         : QRect(left, bottom, right - left, top - bottom);

    const QVector4D plane = reflection.scenePlane();
    // From behind the mirror there is nothing to see in it.
    mirror.seen = !mirror.scissor.isEmpty() &&
                  QVector3D::dotProduct(plane.toVector3D(), mainPass.cameraPosition) + plane.w() > 0;
    if (!mirror.seen) {
        // The entry may still hold the meshes of an earlier frame, which would otherwise be placed
        // in the batch.
        mirror.draw.queue.clear();
        return true;
    }
    const QMatrix4x4 mirrorMatrix = reflection.mirrorMatrix();
    Pass& pass = mirror.pass;
    // The projection is kept from the main pass, so a point of the mirror image lands at the same
    // screen position in the texture as in the view.
    pass = mainPass;
    // The mirror matrix stands on the right, so the scene is reflected first and then seen by the
    // unmoved camera.
    pass.view = mainPass.view * mirrorMatrix;
    pass.viewProjection = pass.projection * pass.view;
    pass.cameraPosition = mirrorMatrix.map(mainPass.cameraPosition);
    pass.mirrored = true;
    pass.clipPlane = plane;
    pass.glViewport = QRect(QPoint(0, 0), size);
    pass.reflections = false;
    // The pass writes only inside its scissor box: in device coordinates, with the box's pixels.
    auto toNdc = [](int pixel, int extent) { return 2.0 * pixel / extent - 1; };
    // Left plus width is used because QRect::right() is one less than that. Pixels 99 and 301 of
    // 400 become -0.505 and 0.505.
    const QRectF area(
        QPointF(toNdc(mirror.scissor.left(), size.width()), toNdc(mirror.scissor.top(), size.height())),
        QPointF(toNdc(mirror.scissor.left() + mirror.scissor.width(), size.width()),
                toNdc(mirror.scissor.top() + mirror.scissor.height(), size.height())));
    const ViewVolume volume(pass.viewProjection, area);
    // Leaves out the meshes that show this same reflection and those wholly behind the plane.
    // Meshes crossing the plane stay and are cut by the clip plane.
    mirror.draw.queue.build(*view.scene(), pass.view, &reflection, plane, &volume);
    return true;
}

// Draws one planned mirror into its texture, making the target again when its size has changed. It
// moves the framebuffer binding, viewport and scissor, which drawFrame() sets again for the main
// view.
void Renderer::renderReflection(const View3D& view, MirrorPass& mirror) {
    GpuResourceCache::ReflectionTarget& slot = resources_->reflection(mirror.owner);
    if (slot.target.size != mirror.size) {
        resources_->deleteTarget(slot.target);
        if (!resources_->createTarget(slot.target, mirror.size, 1, true)) {
            lastError_ = resources_->error();
            resources_->deleteTarget(slot.target);
            // Returns before the slot is marked as drawn, so drawRun() draws the mirror's
            // materials without a reflection instead of sampling a missing texture.
            return;
        }
    }
    slot.drawn = true;

    gl_->glBindFramebuffer(GL_FRAMEBUFFER, slot.target.framebuffer);
    gl_->glViewport(0, 0, mirror.size.width(), mirror.size.height());
    if (mirror.scissor.isEmpty()) {
        return;
    }
    gl_->glScissor(mirror.scissor.x(), mirror.scissor.y(), mirror.scissor.width(), mirror.scissor.height());
    gl_->glEnable(GL_SCISSOR_TEST);
    clearTo(view.background(), true);
    // A mirror seen from behind shows the plain background and isn't counted in the statistics.
    if (!mirror.seen) {
        return;
    }
    drawQueue(mirror.draw, mirror.pass);
    ++frameStats_.reflections;
}

// Makes one placement for each item, in the same order, because collectRuns() pairs the two lists
// by index. Must run between beginFrame() and endFrame() of the batch.
void Renderer::placeInBatch(PassDraw& draw) {
    auto place = [this](const std::vector<DrawItem>& items, std::vector<MeshBatch::Placement>& placements) {
        placements.clear();
        for (const DrawItem& item : items) {
            // Without 32-bit indices every mesh is drawn from its own buffers.
            placements.push_back(features_.uintIndices ? batch_.place(*item.mesh, item.world)
                                                       : MeshBatch::Placement{});
        }
    };
    place(draw.queue.opaque(), draw.opaque);
    place(draw.queue.blended(), draw.blended);
}

// Joins neighbouring batched items of one material into runs and copies their indices, shifted to
// where each mesh starts in the batch: index 2 of a mesh at vertex 100 becomes 102. Three meshes
// of 36 indices with materials A, A, B give a run of 72 indices from 0 and one of 36 from 72.
// Items are not reordered, which keeps the depth order that blending relies on. Runs point into
// items, so the list must stay unchanged until they are drawn.
void Renderer::collectRuns(const std::vector<DrawItem>& items,
                           const std::vector<MeshBatch::Placement>& placements) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MeshBatch::Placement& placement = placements[i];
        const bool batched = placement.firstVertex >= 0;
        Run* run = runs_.empty() ? nullptr : &runs_.back();
        // A neighbour joins the run when both are batched and the material is the same, so the
        // state of the draw is too.
        if (!run || !batched || !run->batched || run->first->material != items[i].material ||
            run->first + run->items != &items[i]) {
            runs_.push_back(Run{&items[i], 0, batched, static_cast<int>(indices_.size()), 0});
            run = &runs_.back();
        }
        ++run->items;
        if (batched) {
            const auto base = static_cast<std::uint32_t>(placement.firstVertex);
            for (std::uint32_t index : *placement.indices) {
                indices_.push_back(base + index);
            }
            run->indexCount += static_cast<int>(placement.indices->size());
        }
    }
}

// Draws one pass into the framebuffer and viewport already set, opaque runs first and blended ones
// after them. The runs and indices of both lists are collected beforehand, so a single index
// upload serves the whole pass.
void Renderer::drawQueue(PassDraw& draw, const Pass& pass) {
    // A new stamp makes each program take this pass's uniforms at its first use in
    // setPassUniforms().
    ++passStamp_;
    runs_.clear();
    indices_.clear();
    collectRuns(draw.queue.opaque(), draw.opaque);
    const std::size_t opaqueRuns = runs_.size();
    collectRuns(draw.queue.blended(), draw.blended);

    gl_->glEnable(GL_DEPTH_TEST);
    gl_->glDepthFunc(GL_LEQUAL);
    gl_->glDisable(GL_STENCIL_TEST);
    gl_->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Mirroring turns every triangle's winding around.
    gl_->glFrontFace(pass.mirrored ? GL_CW : GL_CCW);
    gl_->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (features_.rowLength) {
        gl_->glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
    // With an unpack buffer bound, a texture upload would take its pointer as an offset into that
    // buffer.
    if (features_.pixelBuffers) {
        gl_->glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    }
    // A vertex array records the enabled attributes and the index buffer binding, so it must be
    // bound before either is set.
    if (vertexArray_) {
        extra_->glBindVertexArray(vertexArray_);
    }
    for (int attribute : kAttributes) {
        gl_->glEnableVertexAttribArray(attribute);
    }
    // Zero makes the first bindVertices() of the pass bind and set the attribute pointers,
    // whatever was bound before.
    boundVertices_ = 0;
    boundIndices_ = resources_->passIndices(passesDrawn_, indices_);
    // Kept apart from boundIndices_, which changes when an unbatched mesh binds its own index
    // buffer.
    const unsigned passIndices = boundIndices_;
    ++passesDrawn_;

    gl_->glDisable(GL_BLEND);
    gl_->glDepthMask(GL_TRUE);
    for (std::size_t i = 0; i < opaqueRuns; ++i) {
        drawRun(runs_[i], pass, passIndices);
    }
    gl_->glEnable(GL_BLEND);
    gl_->glBlendEquation(GL_FUNC_ADD);
    // The source factor is one because colours are premultiplied.
    gl_->glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still tested against the opaque depth but write none, so they don't
    // hide one another.
    gl_->glDepthMask(GL_FALSE);
    for (std::size_t i = opaqueRuns; i < runs_.size(); ++i) {
        drawRun(runs_[i], pass, passIndices);
    }
    gl_->glDepthMask(GL_TRUE);
    gl_->glDisable(GL_BLEND);
}

// Draws a run with the state of its first item, whose material the others share. Picks the
// textures first, because whether they exist decides the shader variant, then sets the uniforms
// and draws either from the mesh's own buffers or from the batch.
void Renderer::drawRun(const Run& run, const Pass& pass, unsigned passIndices) {
    const DrawItem& item = *run.first;
    const Material& material = item.material ? *item.material : *defaultMaterial_;

    const auto* textureMaterial = dynamic_cast<const TextureMaterial*>(&material);
    GpuResourceCache::GpuTexture* texture = nullptr;
    if (textureMaterial && textureMaterial->texture()) {
        texture = resources_->texture(textureMaterial->texture(), textureMaterial->mipmap());
    }
    GLuint reflectionTexture = 0;
    if (pass.reflections && material.reflection()) {
        const auto* target = resources_->findReflection(material.reflection()->id());
        // A reflection whose target couldn't be made has no usable texture, and the material falls
        // back to a variant without one.
        if (target && target->drawn) {
            reflectionTexture = target->target.colorTexture;
        }
    }

    const PackedLights lights = PackedLights::of(material);
    const ShaderVariant variant = ShaderVariant::choose(material, lights, texture != nullptr,
                                                        reflectionTexture != 0, pass.clipPlane.has_value());
    ProgramCache::Program* program = programs_->get(variant);
    // Skips this run alone; the rest of the pass goes on.
    if (!program) {
        lastError_ = programs_->error();
        return;
    }
    // glUniform calls act on the program in use, so this comes before the uniforms.
    gl_->glUseProgram(program->id);
    setPassUniforms(*program, variant, pass);

    switch (material.culling()) {
        case Culling::Back:
            gl_->glEnable(GL_CULL_FACE);
            gl_->glCullFace(GL_BACK);
            break;
        case Culling::Front:
            gl_->glEnable(GL_CULL_FACE);
            gl_->glCullFace(GL_FRONT);
            break;
        case Culling::None:
            gl_->glDisable(GL_CULL_FACE);
            break;
    }
    setMaterialUniforms(*program, variant, material, lights);
    if (texture) {
        gl_->glActiveTexture(GL_TEXTURE0);
        gl_->glBindTexture(GL_TEXTURE_2D, texture->name);
        resources_->setSampling(*texture, textureMaterial->smooth(), textureMaterial->mipmap(),
                                textureMaterial->repeat());
    }
    if (variant.reflective) {
        gl_->glActiveTexture(GL_TEXTURE1);
        gl_->glBindTexture(GL_TEXTURE_2D, reflectionTexture);
        gl_->glUniform1f(program->reflectivity, static_cast<float>(material.reflectivity()));
        // Back to unit 0, so that later texture binds don't replace the reflection on unit 1.
        gl_->glActiveTexture(GL_TEXTURE0);
    }
    const QTransform materialUv = textureMaterial ? textureMaterial->uvTransform().matrix() : QTransform();
    if (!run.batched) {
        const std::shared_ptr<Geometry>& geometry = item.mesh->geometry();
        const GpuResourceCache::GpuGeometry& buffers = resources_->geometry(geometry);
        setModel(*program, item.world);
        // The upload may have bound the geometry's buffers.
        boundVertices_ = boundIndices_ = 0;
        drawFaceSets(*program, buffers, *geometry, materialUv);
        return;
    }
    // The copies are in world space, their face sets' transforms already applied.
    setModel(*program, QMatrix4x4());
    const auto rows = uvRows(materialUv);
    gl_->glUniform3f(program->uvRow0, rows[0], rows[1], rows[2]);
    gl_->glUniform3f(program->uvRow1, rows[3], rows[4], rows[5]);
    bindVertices(batchBuffer_);
    if (boundIndices_ != passIndices) {
        gl_->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, passIndices);
        boundIndices_ = passIndices;
    }
    // The last argument is a byte offset into the index buffer, at 4 bytes an index: a run
    // starting at index 72 begins at byte 288.
    gl_->glDrawElements(GL_TRIANGLES, run.indexCount, GL_UNSIGNED_INT,
                        reinterpret_cast<const void*>(static_cast<std::uintptr_t>(run.firstIndex) * 4));
    ++frameStats_.drawCalls;
    frameStats_.triangles += run.indexCount / 3;
}

// QMatrix4x4::normalMatrix() is the inverse transpose of the upper 3 x 3 part, which keeps normals
// perpendicular to their surfaces under uneven scaling.
void Renderer::setModel(const ProgramCache::Program& program, const QMatrix4x4& world) {
    gl_->glUniformMatrix4fv(program.model, 1, GL_FALSE, world.constData());
    const QMatrix3x3 normalMatrix = world.normalMatrix();
    gl_->glUniformMatrix3fv(program.normalMatrix, 1, GL_FALSE, normalMatrix.constData());
}

// Attribute pointers refer to the buffer bound when they are set, so the bind comes first and both
// are skipped together when the buffer is unchanged. Code that may bind behind this method's back
// must zero boundVertices_, as drawRun() does.
void Renderer::bindVertices(unsigned buffer) {
    if (boundVertices_ == buffer) {
        return;
    }
    boundVertices_ = buffer;
    gl_->glBindBuffer(GL_ARRAY_BUFFER, buffer);
    gl_->glVertexAttribPointer(ShaderSource::kPositionAttribute, 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
    gl_->glVertexAttribPointer(ShaderSource::kNormalAttribute, 3, GL_FLOAT, GL_FALSE, kStride,
                               reinterpret_cast<const void*>(3 * sizeof(float)));
    gl_->glVertexAttribPointer(ShaderSource::kUvAttribute, 2, GL_FLOAT, GL_FALSE, kStride,
                               reinterpret_cast<const void*>(6 * sizeof(float)));
}

// Uniform values stay with their program, so the first run that uses it in a pass sets them and
// later runs return at the stamp. Only values that hold for the whole pass belong here.
void Renderer::setPassUniforms(ProgramCache::Program& program, const ShaderVariant& variant,
                               const Pass& pass) {
    if (program.stamp == passStamp_) {
        return;
    }
    program.stamp = passStamp_;
    gl_->glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, pass.viewProjection.constData());
    if (variant.lit()) {
        gl_->glUniform3f(program.cameraPosition, pass.cameraPosition.x(), pass.cameraPosition.y(),
                         pass.cameraPosition.z());
    }
    if (variant.reflective) {
        gl_->glUniform2f(program.viewportOrigin, pass.glViewport.x(), pass.glViewport.y());
        gl_->glUniform2f(program.viewportScale, 1.0f / pass.glViewport.width(),
                         1.0f / pass.glViewport.height());
    }
    if (variant.clipped) {
        gl_->glUniform4f(program.clipPlane, pass.clipPlane->x(), pass.clipPlane->y(), pass.clipPlane->z(),
                         pass.clipPlane->w());
    }
}

// Sets what may differ from run to run. A colour material gives its own colour and a textured one
// white; anything else, such as a texture material without a texture, gets a grey of 0.8. Unlit
// variants need nothing beyond that colour and alpha.
void Renderer::setMaterialUniforms(const ProgramCache::Program& program, const ShaderVariant& variant,
                                   const Material& material, const PackedLights& lights) {
    QVector3D base(0.8f, 0.8f, 0.8f);
    if (const auto* colorMaterial = dynamic_cast<const ColorMaterial*>(&material)) {
        base = rgbVector(colorMaterial->color());
    } else if (variant.textured) {
        base = QVector3D(1, 1, 1);
    }
    gl_->glUniform4f(program.baseColor, base.x(), base.y(), base.z(), static_cast<float>(material.alpha()));
    if (!variant.lit()) {
        return;
    }
    const QVector3D a = lights.ambient * static_cast<float>(material.ambient());
    gl_->glUniform3f(program.ambient, a.x(), a.y(), a.z());
    gl_->glUniform1f(program.diffuse, static_cast<float>(material.diffuse()));
    gl_->glUniform1f(program.specular, static_cast<float>(material.specular()));
    // A gloss of zero or below reaches the shader as 0.0001.
    gl_->glUniform1f(program.gloss, static_cast<float>(std::max(material.gloss(), 0.0001)));
    if (lights.directionalCount > 0) {
        gl_->glUniform3fv(program.directionalToLight, lights.directionalCount, lights.toLight.data());
        gl_->glUniform3fv(program.directionalDiffuse, lights.directionalCount,
                          lights.directionalDiffuse.data());
        gl_->glUniform3fv(program.directionalSpecular, lights.directionalCount,
                          lights.directionalSpecular.data());
    }
    if (lights.pointCount > 0) {
        gl_->glUniform3fv(program.pointPosition, lights.pointCount, lights.pointPosition.data());
        gl_->glUniform3fv(program.pointDiffuse, lights.pointCount, lights.pointDiffuse.data());
        gl_->glUniform3fv(program.pointSpecular, lights.pointCount, lights.pointSpecular.data());
        gl_->glUniform2fv(program.pointFalloff, lights.pointCount, lights.pointFalloff.data());
    }
}

// Draws an unbatched mesh with one call for each face set that isn't empty, since each has its own
// texture transform. Expects the program in use and its model matrix set.
void Renderer::drawFaceSets(const ProgramCache::Program& program,
                            const GpuResourceCache::GpuGeometry& buffers, const Geometry& geometry,
                            const QTransform& materialUv) {
    bindVertices(buffers.vertexBuffer);
    if (buffers.indexed) {
        gl_->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indexBuffer);
        // Recorded so that the next batched run sees a different buffer and binds the pass's
        // indices again.
        boundIndices_ = buffers.indexBuffer;
    }
    const std::size_t indexSize = buffers.indexType == GL_UNSIGNED_INT ? 4 : 2;
    for (std::size_t set = 0; set < buffers.faceSets.size(); ++set) {
        const GeometryData::Range& range = buffers.faceSets[set];
        if (range.indexCount <= 0) {
            continue;
        }
        // Qt applies the left factor first: the face set's transform, then the material's.
        const auto rows = uvRows(geometry.uvTransform(static_cast<int>(set)).matrix() * materialUv);
        gl_->glUniform3f(program.uvRow0, rows[0], rows[1], rows[2]);
        gl_->glUniform3f(program.uvRow1, rows[3], rows[4], rows[5]);
        if (buffers.indexed) {
            // The offset is in bytes: first index 300 of 16-bit indices is byte 600.
            gl_->glDrawElements(GL_TRIANGLES, range.indexCount, buffers.indexType,
                                reinterpret_cast<const void*>(range.firstIndex * indexSize));
        } else {
            gl_->glDrawArrays(GL_TRIANGLES, range.firstIndex, range.indexCount);
        }
        ++frameStats_.drawCalls;
        frameStats_.triangles += range.indexCount / 3;
    }
}

}  // namespace runtime::gl3d
