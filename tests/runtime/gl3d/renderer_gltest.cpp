/*
 * Renders small 3D scenes in a real OpenGL context and judges the renderer by the pixels, the
 * statistics and the GL state it leaves. One context serves the whole program, while every test
 * gets its own renderer, view and offscreen framebuffer. A test typically fills the view's scene,
 * calls frame(), which clears the framebuffer to the stage's grey, renders over it and reads it
 * back, and then looks up colours at places found by projecting scene points through the camera.
 * GL state lives in the shared context, so what one test sets stays in force for the next unless
 * it is put back.
 */
#include "runtime/gl3d/BoxGeometry.h"
#include "runtime/gl3d/Camera3D.h"
#include "runtime/gl3d/ColorMaterial.h"
#include "runtime/gl3d/DirectionalLight.h"
#include "runtime/gl3d/GlFeatures.h"
#include "runtime/gl3d/LightPicker.h"
#include "runtime/gl3d/Mesh.h"
#include "runtime/gl3d/PlanarReflection.h"
#include "runtime/gl3d/PlaneGeometry.h"
#include "runtime/gl3d/PointLight.h"
#include "runtime/gl3d/Renderer.h"
#include "runtime/gl3d/TextureMaterial.h"
#include "runtime/gl3d/View3D.h"

#include <QDir>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QPainter>

#include <gtest/gtest.h>

#include <array>
#include <memory>

using namespace runtime::gl3d;

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 150;
// Neutral grey at 60 lies well over 40 away from the pure colours the tests look for, so bare
// stage is not counted as part of a box.
const QColor kStageGrey(60, 60, 60);

// One context for the whole program, of the kind ROVU_GL_KIND asks for ("es", "core"; default: what
// the platform gives), so the shaders can be tried on every dialect. Destroyed when the tests end,
// while the application still exists.
class GlEnvironment : public ::testing::Environment {
  public:
    static QOpenGLContext* context;
    static QOffscreenSurface* surface;

    void SetUp() override {
        QSurfaceFormat format;
        format.setDepthBufferSize(24);
        format.setStencilBufferSize(8);
        const QByteArray kind = qgetenv("ROVU_GL_KIND");
        if (kind == "es") {
            format.setRenderableType(QSurfaceFormat::OpenGLES);
            format.setVersion(2, 0);
        } else if (kind == "core") {
            format.setVersion(3, 3);
            format.setProfile(QSurfaceFormat::CoreProfile);
        }
        surface = new QOffscreenSurface;
        surface->setFormat(format);
        surface->create();
        context = new QOpenGLContext;
        context->setFormat(format);
        // A context that cannot be made is not reported here; RendererTest::SetUp finds it
        // unusable and fails the test before its body runs.
        if (context->create() && context->makeCurrent(surface)) {
            auto* f = context->functions();
            std::printf("GL %s, %s\n", reinterpret_cast<const char*>(f->glGetString(GL_VERSION)),
                        reinterpret_cast<const char*>(f->glGetString(GL_RENDERER)));
        }
    }

    void TearDown() override {
        // The context is released first and deleted before the surface it was current on. By now
        // the fixtures have freed their GL objects.
        context->doneCurrent();
        delete context;
        delete surface;
        context = nullptr;
        surface = nullptr;
    }
};

QOpenGLContext* GlEnvironment::context = nullptr;
QOffscreenSurface* GlEnvironment::surface = nullptr;
// Google Test must know the environment before it runs the tests, which initialising this constant
// sees to. It takes ownership of the object, so nothing here deletes it.
[[maybe_unused]] ::testing::Environment* const kGlEnvironment =
    ::testing::AddGlobalTestEnvironment(new GlEnvironment);

// Saves the picture as a PNG under the given name when ROVU_GL3D_PICTURES names a directory, and
// does nothing otherwise. No check depends on it.
void writeForLooking(const QImage& image, const char* name) {
    const QByteArray dir = qgetenv("ROVU_GL3D_PICTURES");
    if (!dir.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(dir));
        image.save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
    }
}

// The largest difference of the three channels, not their sum: (200, 10, 0) is 55 from pure red.
// Alpha is ignored, so tests that care about transparency read it themselves.
int channelDistance(QColor a, QColor b) {
    return std::max(
        {std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

// The position is the box's centre, so the face towards the camera lies half a size nearer: at z =
// -50 for a box of 100 at z = 0.
std::shared_ptr<Mesh> colorBox(double size, std::uint32_t rgb, double x, double y, double z) {
    auto mesh = std::make_shared<Mesh>(std::make_shared<BoxGeometry>(size, size, size),
                                       std::make_shared<ColorMaterial>(rgb));
    mesh->setPosition(x, y, z);
    return mesh;
}

// A plane standing upright, facing the viewer.
std::shared_ptr<Mesh> upright(double width, double height, std::shared_ptr<Material> material, double x,
                              double y, double z) {
    auto mesh = std::make_shared<Mesh>(std::make_shared<PlaneGeometry>(width, height), std::move(material));
    // The plane geometry lies flat with its front up; this turn brings the front round to -z,
    // where the camera stands. Calling setRotationX again replaces the angle, and +90 makes the
    // front face away.
    mesh->setRotationX(-90);
    mesh->setPosition(x, y, z);
    return mesh;
}

// The mean position of pixels close to a colour, or (-1, -1) when there are none.
QPointF centroidOf(const QImage& image, QColor color) {
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (channelDistance(image.pixelColor(x, y), color) < 40) {
                sx += x;
                sy += y;
                ++n;
            }
        }
    }
    return n ? QPointF(sx / n, sy / n) : QPointF(-1, -1);
}

int countOf(const QImage& image, QColor color, int tolerance = 40) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            n += channelDistance(image.pixelColor(x, y), color) < tolerance;
        }
    }
    return n;
}

class RendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        QOpenGLContext* context = GlEnvironment::context;
        // A fatal failure here skips the test body, which would otherwise use a null gl or target.
        ASSERT_TRUE(context && context->isValid());
        ASSERT_TRUE(context->makeCurrent(GlEnvironment::surface));
        gl = context->extraFunctions();
        // The stage's framebuffer stands in: depth and stencil, no multisampling so pixels are exact.
        target = std::make_unique<QOpenGLFramebufferObject>(QSize(kWidth, kHeight),
                                                            QOpenGLFramebufferObject::CombinedDepthStencil);
        ASSERT_TRUE(target->isValid());
        // z grows away from the viewer, so the camera stands 400 in front of the origin and looks
        // towards +z.
        view.camera()->setPosition(0, 0, -400);
    }

    void TearDown() override {
        // Both hold GL objects, which are freed while the context is still current.
        renderer.reset();
        target.reset();
    }

    // What the stage's 3D step does: its own picture is there, the 3D is drawn over it.
    QImage frame(const char* name = nullptr) {
        // A test may have bound another framebuffer in between, so each frame binds the target and
        // sets the viewport itself. The scissor test and the colour mask are taken as they are,
        // and glClear obeys both.
        target->bind();
        gl->glViewport(0, 0, kWidth, kHeight);
        gl->glClearColor(kStageGrey.redF(), kStageGrey.greenF(), kStageGrey.blueF(), 1);
        gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        renderer->render(view, QSize(kWidth, kHeight));
        EXPECT_EQ(gl->glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_TRUE(renderer->lastError().isEmpty()) << renderer->lastError().toStdString();
        // toImage() turns the rows over, so row 0 is the top of the picture and y grows downwards
        // in the checks.
        QImage image = target->toImage().convertToFormat(QImage::Format_ARGB32);
        if (name) {
            writeForLooking(image, name);
        }
        return image;
    }

    std::unique_ptr<Renderer> renderer = std::make_unique<Renderer>();
    std::unique_ptr<QOpenGLFramebufferObject> target;
    QOpenGLExtraFunctions* gl = nullptr;
    View3D view;
};

}  // namespace

TEST_F(RendererTest, PlusXIsRightOfCentreAndPlusYAbove) {
    view.scene()->addChild(colorBox(40, 0xFF0000, 120, 0, 0));
    view.scene()->addChild(colorBox(40, 0x00FF00, 0, 120, 0));
    view.scene()->addChild(colorBox(40, 0x0000FF, 0, 0, 0));
    const QImage image = frame("axes");

    const QPointF red = centroidOf(image, Qt::red);
    const QPointF green = centroidOf(image, Qt::green);
    const QPointF blue = centroidOf(image, Qt::blue);
    ASSERT_GE(red.x(), 0);
    ASSERT_GE(green.x(), 0);
    ASSERT_GE(blue.x(), 0);
    EXPECT_NEAR(blue.x(), kWidth / 2.0, 2);
    EXPECT_NEAR(blue.y(), kHeight / 2.0, 2);
    EXPECT_GT(red.x(), kWidth / 2.0 + 30);
    EXPECT_NEAR(red.y(), kHeight / 2.0, 2);
    EXPECT_LT(green.y(), kHeight / 2.0 - 30);
    EXPECT_NEAR(green.x(), kWidth / 2.0, 2);
    // The projection the scene graph computes agrees with the pixels.
    const auto projected = view.camera()->project(QVector3D(120, 0, -20), QSizeF(kWidth, kHeight));
    ASSERT_TRUE(projected);
    // The projected point is the middle of the front face, 20 nearer than the centre. The inner
    // side of the box shows too and pulls the red centroid slightly towards the middle, which the
    // 3 pixels allow for.
    EXPECT_NEAR(projected->pixel.x(), red.x(), 3);
}

TEST_F(RendererTest, AFaceTurnedAwayIsCulledUnlessDrawnFromBothSides) {
    auto facing = std::make_shared<ColorMaterial>(0x00FF00);
    auto away = std::make_shared<ColorMaterial>(0xFF0000);
    view.scene()->addChild(upright(80, 80, facing, -60, 0, 0));
    auto turnedAway = upright(80, 80, away, 60, 0, 0);
    turnedAway->setRotationX(90);  // its front now faces +z, away from the camera
    view.scene()->addChild(turnedAway);

    QImage image = frame("culling");
    EXPECT_GT(countOf(image, Qt::green), 500);
    EXPECT_EQ(countOf(image, Qt::red), 0);

    // The same mesh is drawn again with only its material changed, so a renderer that held on to
    // the old setting would still show no red.
    away->setBothSides(true);
    image = frame("culling-both-sides");
    EXPECT_GT(countOf(image, Qt::red), 500);
}

TEST_F(RendererTest, AQuarterTurnedFaceSetShowsThePictureTurned) {
    // Quadrants: red top-left, green top-right, blue bottom-left, yellow bottom-right.
    QImage picture(64, 64, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.fillRect(0, 0, 32, 32, Qt::red);
    painter.fillRect(32, 0, 32, 32, Qt::green);
    painter.fillRect(0, 32, 32, 32, Qt::blue);
    painter.fillRect(32, 32, 32, 32, Qt::yellow);
    painter.end();
    auto material = std::make_shared<TextureMaterial>(ImageTexture::create(picture), false, false, false);

    auto plain = std::make_shared<BoxGeometry>(100, 100, 100);
    plain->setUvTransform(BoxGeometry::Top, UvTransform{1, 1, 1, 0, 0});  // another face set: no effect here
    auto turned = std::make_shared<BoxGeometry>(100, 100, 100);
    turned->setUvTransform(BoxGeometry::Front, UvTransform{1, 1, 1, 0, 0});
    auto left = std::make_shared<Mesh>(plain, material);
    left->setX(-60);
    auto right = std::make_shared<Mesh>(turned, material);
    right->setX(60);
    view.scene()->addChild(left);
    view.scene()->addChild(right);
    view.camera()->setPosition(0, 0, -300);
    const QImage image = frame("quarter-turn");

    auto at = [&](double x, double y) {
        // Boxes of 100 have their front at z = -50. The points all lie in front of the camera at z
        // = -300, so project() has a result for them.
        const auto p = view.camera()->project(QVector3D(x, y, -50), QSizeF(kWidth, kHeight));
        return image.pixelColor(p->pixel.toPoint());
    };
    struct Case {
        const char* name;
        double x, y;
        QColor expected;
    };
    // Each point is the middle of a quadrant, 25 from the box's centre on both axes: the plain box
    // at x = -60 gives -85 and -35. There the colour is clear of blending with its neighbours,
    // which allows a limit of 10.
    const Case cases[] = {
        {"plain top-left", -85, 25, Qt::red},
        {"plain top-right", -35, 25, Qt::green},
        {"plain bottom-left", -85, -25, Qt::blue},
        {"plain bottom-right", -35, -25, Qt::yellow},
        // Turned clockwise: the picture's top-left corner now shows top-right.
        {"turned top-left", 35, 25, Qt::blue},
        {"turned top-right", 85, 25, Qt::red},
        {"turned bottom-left", 35, -25, Qt::yellow},
        {"turned bottom-right", 85, -25, Qt::green},
    };
    for (const Case& c : cases) {
        EXPECT_LT(channelDistance(at(c.x, c.y), c.expected), 10) << c.name;
    }
}

TEST_F(RendererTest, HalfAlphaBlendsWithWhatIsBehind) {
    // The glass comes first in the scene, yet blends over the red wall behind it and the stage.
    view.scene()->addChild(upright(100, 100, std::make_shared<ColorMaterial>(0x0000FF, 0.5), 0, 0, 0));
    // The wall spans x from -200 to 0, so its edge runs down the middle of the picture, and the
    // glass, from -50 to 50, lies half over it and half over the bare stage.
    view.scene()->addChild(upright(200, 200, std::make_shared<ColorMaterial>(0xFF0000), -100, 0, 100));
    const QImage image = frame("alpha");

    const QColor overRed = image.pixelColor(kWidth / 2 - 10, kHeight / 2);
    const QColor overStage = image.pixelColor(kWidth / 2 + 10, kHeight / 2);
    // Half of each side: red and blue give (128, 0, 128). Over the stage, 60 halves to 30 and blue
    // becomes 30 + 127.5, about 158.
    EXPECT_LT(channelDistance(overRed, QColor(128, 0, 128)), 6);
    EXPECT_LT(channelDistance(overStage, QColor(30, 30, 158)), 6);
}

TEST_F(RendererTest, APointLightBrightensTheNearFaceMoreThanTheFarOne) {
    auto white = std::make_shared<ColorMaterial>(0xFFFFFF);
    auto light = std::make_shared<PointLight>();
    light->setSpecular(0);
    white->setLightPicker(std::make_shared<LightPicker>(std::vector<std::shared_ptr<Light>>{light}));
    white->setAmbient(0);
    view.scene()->addChild(light);
    view.scene()->addChild(upright(90, 90, white, -60, 0, 0));
    view.scene()->addChild(upright(90, 90, white, 60, 0, 0));
    // The light hangs 40 in front of the left face's centre and about 126 from the right one's,
    // the square root of 120 * 120 + 40 * 40.
    light->setPosition(-60, 0, -40);
    const QPoint nearCentre =
        view.camera()->project(QVector3D(-60, 0, 0), QSizeF(kWidth, kHeight))->pixel.toPoint();
    const QPoint farCentre =
        view.camera()->project(QVector3D(60, 0, 0), QSizeF(kWidth, kHeight))->pixel.toPoint();

    struct Case {
        const char* name;
        double radius, fallOff;
    };
    // Without fading the angle alone separates the faces: the light meets the near centre head on
    // and the far one at a cosine of about 40 / 126, or 0.32. With radius 30 and fall-off 200 both
    // centres lie between the two distances.
    const Case cases[] = {
        {"no fading", std::numeric_limits<double>::max(), std::numeric_limits<double>::max()},
        {"fading", 30, 200}};
    for (const Case& c : cases) {
        light->setRadius(c.radius);
        light->setFallOff(c.fallOff);
        const QImage image = frame(c.name);
        const int nearFace = image.pixelColor(nearCentre).red();
        const int farFace = image.pixelColor(farCentre).red();
        EXPECT_GT(nearFace, farFace + 60) << c.name;
        EXPECT_GT(nearFace, 200) << c.name;
    }
    // Out of reach the face gets nothing at all.
    light->setRadius(10);
    // A fall-off of 100 ends short of the far centre at about 126, and with no ambient the pixel
    // is pure black. The stage's grey of 60 would show if the face were not drawn at all.
    light->setFallOff(100);
    EXPECT_EQ(frame().pixelColor(farCentre).red(), 0);
}

TEST_F(RendererTest, ADirectionalLightLightsFacesByTheirAngleToIt) {
    auto lit = std::make_shared<ColorMaterial>(0xFFFFFF);
    // The vector is the way the light travels: left, down and away from the viewer. Its length is
    // the square root of 1.5, about 1.2247, by which the cosines expected below are divided.
    auto sun = std::make_shared<DirectionalLight>(QVector3D(-0.5, -0.5, 1));
    sun->setAmbient(0.2);
    sun->setDiffuse(0.8);
    sun->setSpecular(0);
    lit->setLightPicker(std::make_shared<LightPicker>(std::vector<std::shared_ptr<Light>>{sun}));
    auto box = std::make_shared<Mesh>(std::make_shared<BoxGeometry>(100, 100, 100), lit);
    view.scene()->addChild(box);
    view.camera()->setPosition(250, 250, -400);
    view.camera()->lookAt(QVector3D());
    const QImage image = frame("directional");
    auto at = [&](QVector3D p) {
        return image.pixelColor(view.camera()->project(p, QSizeF(kWidth, kHeight))->pixel.toPoint()).red();
    };
    // The light comes from the upper right front: the front face takes it most directly, top and right
    // faces at a slant; ambient everywhere.
    const int front = at({0, 0, -50});
    const int top = at({0, 50, 0});
    const int right = at({50, 0, 0});
    // The cosine for the front is 1 / 1.2247 = 0.8165 and for top and right 0.5 / 1.2247 = 0.4082.
    // That makes about 218 and 134 out of 255.
    EXPECT_NEAR(front, 255 * (0.2 + 0.8 * 0.8165), 4);
    EXPECT_NEAR(top, 255 * (0.2 + 0.8 * 0.4082), 4);
    EXPECT_NEAR(right, top, 2);
    // Without lights a material shows its colour as it is.
    lit->setLightPicker(nullptr);
    EXPECT_EQ(frame().pixelColor(kWidth / 2, kHeight / 2), QColor(Qt::white));
}

TEST_F(RendererTest, AMirrorShowsWhatStandsInFrontAndNothingFromBehind) {
    auto reflection = std::make_shared<PlanarReflection>();
    auto mirror = std::make_shared<ColorMaterial>(0x000000);
    mirror->setReflection(reflection);
    // The mirror plane z = 0 fills the view; a green box stands in front of it, low and to the left,
    // a red one behind it.
    view.scene()->addChild(upright(2000, 2000, mirror, 0, 0, 0));
    view.scene()->addChild(colorBox(60, 0x00FF00, -80, -60, -120));
    view.scene()->addChild(colorBox(120, 0xFF0000, 60, 40, 150));
    view.camera()->setPosition(0, 200, -500);
    view.camera()->lookAt(QVector3D(0, 0, 0));
    const QImage image = frame("mirror");

    // The box itself and its image in the mirror: two green blobs, the image higher up (farther away
    // along the line of sight from a camera above) and smaller.
    const auto direct = view.camera()->project(QVector3D(-80, -60, -120), QSizeF(kWidth, kHeight));
    // A point at z = -120 reflects in the plane z = 0 to z = 120, so projecting that point tells
    // where the mirror image must appear.
    const auto mirrored = view.camera()->project(QVector3D(-80, -60, 120), QSizeF(kWidth, kHeight));
    ASSERT_TRUE(direct && mirrored);
    EXPECT_LT(channelDistance(image.pixelColor(direct->pixel.toPoint()), Qt::green), 30);
    EXPECT_LT(channelDistance(image.pixelColor(mirrored->pixel.toPoint()), Qt::green), 30);
    EXPECT_LT(mirrored->pixel.y(), direct->pixel.y() - 5);
    // The red box is hidden behind the mirror, and its image is cut away.
    EXPECT_EQ(countOf(image, Qt::red, 60), 0);
    // The rest of the mirror shows the (empty, black) room.
    EXPECT_LT(channelDistance(image.pixelColor(kWidth - 10, 10), Qt::black), 10);
    EXPECT_EQ(renderer->statistics().reflections, 1);

    // A single-sided wall between the camera and the mirror, facing the mirror: the camera sees its
    // back and skips it, the mirror sees its face.
    auto wall = upright(3000, 3000, std::make_shared<ColorMaterial>(0x0000FF), 0, 0, -300);
    // Replaces the -90 set by upright(), so the front faces +z, towards the mirror.
    wall->setRotationX(90);
    view.scene()->addChild(wall);
    const QImage withWall = frame("mirror-front-wall");
    EXPECT_LT(channelDistance(withWall.pixelColor(kWidth - 10, 10), Qt::blue), 10);
    // The box stands behind the wall as the camera sees it, so green here shows that the main pass
    // did cull the wall.
    EXPECT_LT(channelDistance(withWall.pixelColor(direct->pixel.toPoint()), Qt::green), 30);
}

TEST_F(RendererTest, NeighboursSharingAMaterialAreOneCallAndEachStaysWhereItIs) {
    auto red = std::make_shared<ColorMaterial>(0xFF0000);
    std::vector<std::shared_ptr<Mesh>> boxes;
    for (int i = 0; i < 5; ++i) {
        boxes.push_back(std::make_shared<Mesh>(std::make_shared<BoxGeometry>(30, 30, 30), red));
        boxes.back()->setPosition(-120 + i * 60, 0, 0);
        view.scene()->addChild(boxes.back());
    }
    auto centreOf = [this](const std::shared_ptr<Mesh>& mesh) {
        return view.camera()->project(mesh->scenePosition(), QSizeF(kWidth, kHeight))->pixel.toPoint();
    };
    QImage image = frame("batched");
    // Each box has a geometry of its own, and the shared material is enough to draw the five in
    // one call. Meshes are still counted singly.
    EXPECT_EQ(renderer->statistics().drawCalls, 1);
    EXPECT_EQ(renderer->statistics().meshes, 5);
    for (const auto& box : boxes) {
        EXPECT_LT(channelDistance(image.pixelColor(centreOf(box)), Qt::red), 30);
    }

    // Moved, resized or given another material, a box is drawn as it is now.
    const QPoint before = centreOf(boxes[1]);
    // Three kinds of change follow: a transform, a geometry's size and the material a mesh belongs
    // to. The old centre of box 1 was read beforehand, and a move of 50 takes the box, only 15
    // high on either side of its centre, clear of it.
    boxes[1]->setY(50);
    std::static_pointer_cast<BoxGeometry>(boxes[3]->geometry())->setSize(4, 4, 4);
    boxes[4]->setMaterial(std::make_shared<ColorMaterial>(0x00FF00));
    image = frame("batched-changed");
    EXPECT_EQ(channelDistance(image.pixelColor(before), kStageGrey), 0);
    EXPECT_LT(channelDistance(image.pixelColor(centreOf(boxes[1])), Qt::red), 30);
    EXPECT_EQ(countOf(image, Qt::red), countOf(frame(), Qt::red)) << "a second frame draws the same";
    const QPoint small = centreOf(boxes[3]);
    EXPECT_LT(channelDistance(image.pixelColor(small), Qt::red), 30);
    EXPECT_EQ(channelDistance(image.pixelColor(small + QPoint(6, 0)), kStageGrey), 0);
    EXPECT_LT(channelDistance(image.pixelColor(centreOf(boxes[4])), Qt::green), 30);
    // The four red boxes still go together, and the green one needs a call of its own.
    EXPECT_EQ(renderer->statistics().drawCalls, 2);
}

TEST_F(RendererTest, MeshesThatCannotReachTheScreenOrTheMirrorAreNotDrawn) {
    view.scene()->addChild(colorBox(30, 0xFF0000, 0, 0, 0));
    view.scene()->addChild(colorBox(30, 0xFF0000, 5000, 0, 0));
    view.scene()->addChild(colorBox(30, 0xFF0000, 0, 0, -1000));  // behind the camera
    frame();
    EXPECT_EQ(renderer->statistics().meshes, 1);
    // One box is six faces of two triangles; drawing either of the others would add 12 more.
    EXPECT_EQ(renderer->statistics().triangles, 12);

    // A small mirror at the right; in front of it a box that its image holds and one far to the
    // left that only the camera sees: the mirror pass draws the first alone.
    view.scene()->removeAllChildren();
    auto reflection = std::make_shared<PlanarReflection>();
    // The reflection's plane is moved to z = 100, where the glass mesh stands. The two are set
    // separately and must agree for the image to fit the glass.
    reflection->setTransform([] {
        QMatrix4x4 frame;
        frame.translate(0, 0, 100);
        return frame;
    }());
    auto glass = std::make_shared<ColorMaterial>(0x000000);
    glass->setReflection(reflection);
    view.scene()->addChild(upright(40, 40, glass, 60, 0, 100));
    view.scene()->addChild(colorBox(10, 0x00FF00, 60, 0, 50));
    frame();
    const int withOne = renderer->statistics().triangles;
    view.scene()->addChild(colorBox(10, 0x0000FF, -110, 0, 50));
    const QImage image = frame("mirror-area");
    EXPECT_EQ(renderer->statistics().reflections, 1);
    EXPECT_EQ(renderer->statistics().triangles, withOne + 12) << "drawn once, in the main pass";
    // Blue on the screen confirms that the 12 triangles came from the main pass; the mirror
    // drawing them too would make 24.
    EXPECT_GT(countOf(image, Qt::blue), 0);
}

TEST_F(RendererTest, ASnapshotHoldsOnlyThe3DAtTheRequestedSize) {
    view.scene()->addChild(colorBox(80, 0xFF00FF, 0, 60, 0));
    auto slanted = colorBox(80, 0x00FFFF, 0, -70, 0);
    slanted->setRotationZ(30);
    view.scene()->addChild(slanted);
    target->bind();
    // Green fills the stage's framebuffer and occurs nowhere in the scene, so it would betray a
    // snapshot that copied the stage.
    gl->glClearColor(0, 1, 0, 1);
    gl->glClear(GL_COLOR_BUFFER_BIT);

    const QImage shot = renderer->snapshot(view, QSize(300, 200));
    writeForLooking(shot, "snapshot");
    ASSERT_EQ(shot.size(), QSize(300, 200));
    EXPECT_TRUE(shot.hasAlphaChannel());
    EXPECT_EQ(qAlpha(shot.pixel(5, 5)), 0) << "the background is transparent, not the stage";
    EXPECT_EQ(countOf(shot, Qt::green, 20), 0);
    // Rows the right way up: the box at +y is in the upper half.
    const QPointF magenta = centroidOf(shot, Qt::magenta);
    // A missing box would give -1, which the first check rejects. Of 200 rows the upper half is 0
    // to 99.
    EXPECT_GT(magenta.y(), 0);
    EXPECT_LT(magenta.y(), 100);
    // Multisampling resolved: the slanted edges have partly covered pixels.
    int partial = 0;
    for (int y = 100; y < 200; ++y) {
        for (int x = 0; x < 300; ++x) {
            const int alpha = qAlpha(shot.pixel(x, y));
            partial += alpha > 20 && alpha < 235;
        }
    }
    EXPECT_GT(partial, 20);

    // With a viewport, the picture frames the 3D as the stage does.
    view.setViewport(QRect(100, 0, 200, 200));
    const QImage framed = renderer->snapshot(view, QSize(300, 200));
    // The viewport covers columns 100 to 299, so x = 0 in the scene lands at column 200. Column 50
    // lies outside it and stays transparent.
    EXPECT_NEAR(centroidOf(framed, Qt::magenta).x(), 200, 2);
    EXPECT_EQ(qAlpha(framed.pixel(50, 100)), 0);

    // The stage's framebuffer is bound again and untouched.
    GLint bound = 0;
    gl->glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), target->handle());
    EXPECT_EQ(target->toImage().pixelColor(5, 5), QColor(Qt::green));
}

TEST_F(RendererTest, DrawsOnlyInsideTheViewportAndKeepsWhatLiesBehind) {
    view.setViewport(QRect(kWidth / 2, 0, kWidth / 2, kHeight));
    view.scene()->addChild(colorBox(100, 0x0000FF, 0, 0, 0));
    const QImage image = frame("viewport");
    const QPointF blue = centroidOf(image, Qt::blue);
    EXPECT_NEAR(blue.x(), kWidth * 0.75, 2);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth / 2; ++x) {
            // The stage's grey must survive exactly. A fatal check ends at the first wrong pixel
            // instead of listing up to 15000 of them.
            ASSERT_EQ(image.pixelColor(x, y), kStageGrey) << x << "," << y;
        }
    }
}

TEST_F(RendererTest, ClearingFillsTheWholeFramebufferWhateverTheScissorAndMasks) {
    target->bind();
    // Opaque black goes in first, so a part the later clear misses shows up.
    gl->glClearColor(0, 0, 0, 1);
    gl->glClear(GL_COLOR_BUFFER_BIT);
    gl->glScissor(0, 0, 4, 4);
    gl->glEnable(GL_SCISSOR_TEST);
    // Red is masked off and the scissor box is 4 by 4; clear() has to get past both, or red stays
    // 0 and most of the picture black.
    gl->glColorMask(GL_FALSE, GL_TRUE, GL_TRUE, GL_TRUE);
    ASSERT_TRUE(renderer->clear(QColor(200, 100, 50, 128)));
    gl->glDisable(GL_SCISSOR_TEST);
    gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const QImage image = target->toImage(false);
    // Stored premultiplied, as the painter stores a translucent colour.
    for (const QPoint corner : {QPoint(0, 0), QPoint(kWidth - 1, 0), QPoint(kWidth / 2, kHeight - 1)}) {
        const QRgb pixel = image.pixel(corner);
        // Colour times alpha: 200 * 128 / 255 is about 100, 100 gives 50 and 50 gives 25. pixel()
        // hands back the stored values, without dividing the alpha out.
        EXPECT_NEAR(qRed(pixel), 100, 1);
        EXPECT_NEAR(qGreen(pixel), 50, 1);
        EXPECT_NEAR(qBlue(pixel), 25, 1);
        EXPECT_NEAR(qAlpha(pixel), 128, 1);
    }
}

TEST_F(RendererTest, TheClearPutsBackTheScissorTestTheColourMaskAndTheClearColour) {
    // The clear changes only these three (it puts no full guard around itself): each comes back as it
    // was, whichever way it was set, and the whole framebuffer is filled either way.
    struct Case {
        const char* name;
        bool scissor;
        std::array<GLboolean, 4> mask;
        std::array<GLfloat, 4> clearColor;
    };
    const Case cases[] = {
        {"scissor on, nothing written",
         true,
         {GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE},
         {0.1f, 0.2f, 0.3f, 0.4f}},
        {"scissor off, green and alpha written",
         false,
         {GL_FALSE, GL_TRUE, GL_FALSE, GL_TRUE},
         {1, 0, 0.5f, 0}},
        {"as the clear leaves them", false, {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE}, {1, 1, 1, 1}},
    };
    target->bind();
    gl->glScissor(0, 0, 4, 4);
    for (const Case& c : cases) {
        // The colour mask of the case before is still in force, and under a mask of four GL_FALSE
        // this clear to black would do nothing.
        gl->glDisable(GL_SCISSOR_TEST);
        gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        gl->glClearColor(0, 0, 0, 1);
        gl->glClear(GL_COLOR_BUFFER_BIT);
        if (c.scissor) {
            gl->glEnable(GL_SCISSOR_TEST);
        }
        gl->glColorMask(c.mask[0], c.mask[1], c.mask[2], c.mask[3]);
        gl->glClearColor(c.clearColor[0], c.clearColor[1], c.clearColor[2], c.clearColor[3]);

        ASSERT_TRUE(renderer->clear(Qt::white)) << c.name;
        EXPECT_EQ(bool(gl->glIsEnabled(GL_SCISSOR_TEST)), c.scissor) << c.name;
        std::array<GLboolean, 4> mask{};
        gl->glGetBooleanv(GL_COLOR_WRITEMASK, mask.data());
        EXPECT_EQ(mask, c.mask) << c.name;
        std::array<GLfloat, 4> clearColor{};
        gl->glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor.data());
        EXPECT_EQ(clearColor, c.clearColor) << c.name;

        gl->glDisable(GL_SCISSOR_TEST);
        const QImage image = target->toImage(false);
        EXPECT_EQ(image.pixel(kWidth - 1, 0), qRgba(255, 255, 255, 255))
            << c.name << ": outside the scissor box";
        EXPECT_EQ(image.pixel(0, kHeight - 1), qRgba(255, 255, 255, 255)) << c.name << ": inside it";
    }
    EXPECT_EQ(gl->glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

TEST_F(RendererTest, LeavesTheGlStateAsItFoundIt) {
    // A scene that uses every pass: a texture, blending, a mirror and lights.
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::white);
    auto textured = std::make_shared<TextureMaterial>(ImageTexture::create(picture), true, true, true);
    auto light = std::make_shared<DirectionalLight>(QVector3D(-0.5, -0.5, 1));
    textured->setLightPicker(std::make_shared<LightPicker>(std::vector<std::shared_ptr<Light>>{light}));
    auto mirror = std::make_shared<ColorMaterial>(0);
    mirror->setReflection(std::make_shared<PlanarReflection>());
    view.scene()->addChild(std::make_shared<Mesh>(std::make_shared<BoxGeometry>(50, 50, 50), textured));
    view.scene()->addChild(upright(300, 300, mirror, 0, 0, 100));
    view.scene()->addChild(upright(50, 50, std::make_shared<ColorMaterial>(0xFF0000, 0.4), 30, 0, -60));

    target->bind();
    GLuint texture = 0;
    gl->glGenTextures(1, &texture);
    // A texture on unit 1 with unit 0 active shows whether the renderer puts back units other than
    // the active one.
    gl->glActiveTexture(GL_TEXTURE1);
    gl->glBindTexture(GL_TEXTURE_2D, texture);
    gl->glActiveTexture(GL_TEXTURE0);
    // These settings differ from the GL defaults or, like the disabled depth test, from what a 3D
    // pass needs, so a renderer that reset to defaults or left its own values behind would be
    // noticed.
    gl->glViewport(3, 4, 50, 60);
    gl->glScissor(1, 2, 30, 40);
    gl->glEnable(GL_SCISSOR_TEST);
    gl->glEnable(GL_STENCIL_TEST);
    gl->glEnable(GL_BLEND);
    // The four factors differ, so mixing up colour and alpha, or source and destination, changes
    // the recorded values.
    gl->glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ZERO);
    gl->glDisable(GL_DEPTH_TEST);
    gl->glDepthMask(GL_FALSE);
    gl->glFrontFace(GL_CW);
    gl->glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_TRUE);
    gl->glClearColor(0.25f, 0.5f, 0.75f, 1);
    gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);

    // Collects the state into one flat list of integers, always in the same order, so two
    // snapshots compare with a single ==. New state to be guarded is added here.
    auto snapshotOfState = [&] {
        std::vector<GLint> values;
        for (GLenum name : {GL_VIEWPORT, GL_SCISSOR_BOX, GL_COLOR_WRITEMASK}) {
            GLint v[4] = {};
            gl->glGetIntegerv(name, v);
            values.insert(values.end(), v, v + 4);
        }
        for (GLenum name : {GL_SCISSOR_TEST, GL_STENCIL_TEST, GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE}) {
            values.push_back(gl->glIsEnabled(name));
        }
        for (GLenum name :
             {GL_BLEND_SRC_RGB, GL_BLEND_DST_RGB, GL_BLEND_SRC_ALPHA, GL_BLEND_DST_ALPHA, GL_DEPTH_WRITEMASK,
              GL_FRONT_FACE, GL_CULL_FACE_MODE, GL_CURRENT_PROGRAM, GL_ARRAY_BUFFER_BINDING,
              GL_FRAMEBUFFER_BINDING, GL_RENDERBUFFER_BINDING, GL_ACTIVE_TEXTURE, GL_TEXTURE_BINDING_2D,
              GL_UNPACK_ALIGNMENT, GL_PACK_ALIGNMENT}) {
            GLint v = 0;
            gl->glGetIntegerv(name, &v);
            values.push_back(v);
        }
        // The query reads the active unit, so unit 1 is made active for a moment. Unit 0 must come
        // back, as it is the one set above and the active unit is itself part of the list.
        gl->glActiveTexture(GL_TEXTURE1);
        GLint unit1 = 0;
        gl->glGetIntegerv(GL_TEXTURE_BINDING_2D, &unit1);
        values.push_back(unit1);
        gl->glActiveTexture(GL_TEXTURE0);
        GLfloat clear[4] = {};
        gl->glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        for (GLfloat c : clear) {
            values.push_back(static_cast<GLint>(c * 1000));
        }
        return values;
    };

    const std::vector<GLint> before = snapshotOfState();
    renderer->render(view, QSize(kWidth, kHeight));
    EXPECT_EQ(snapshotOfState(), before);
    EXPECT_TRUE(renderer->clear(Qt::white));
    EXPECT_EQ(snapshotOfState(), before);
    renderer->snapshot(view, QSize(64, 64));
    EXPECT_EQ(snapshotOfState(), before);
    // Whether a picture can be kept depends on the context, so the result is not fixed;
    // drawKeptPicture must succeed exactly when keeping did. The state has to be intact either
    // way.
    const bool kept = renderer->keepPicture(QSize(kWidth, kHeight));
    EXPECT_EQ(snapshotOfState(), before);
    EXPECT_EQ(renderer->drawKeptPicture(QSize(kWidth, kHeight)), kept);
    EXPECT_EQ(snapshotOfState(), before);
    EXPECT_EQ(gl->glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // Shows that the mirror pass took part, so its own state changes were covered by the
    // comparisons.
    EXPECT_GT(renderer->statistics().reflections, 0);
    gl->glDeleteTextures(1, &texture);
}

TEST_F(RendererTest, AKeptPictureComesBackSampleForSampleIntoAMultisampledFramebuffer) {
    const GlFeatures features = GlFeatures::of(*GlEnvironment::context);
    if (!features.separateFramebuffers) {
        GTEST_SKIP() << "no blits: nothing is kept";
    }
    if (features.es) {
        GTEST_SKIP() << "GLES blits into single-sampled framebuffers only: nothing multisampled is kept";
    }
    QOpenGLFramebufferObjectFormat format;
    format.setSamples(4);
    format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    QOpenGLFramebufferObject frameBuffer(QSize(kWidth, kHeight), format);
    ASSERT_TRUE(frameBuffer.isValid());
    view.scene()->addChild(colorBox(80, 0xFF0000, 0, 0, 0));
    // Multisampled pixels cannot be read directly, so they are blitted into the single-sampled
    // target, which resolves the samples, and read from there.
    auto resolved = [&] {
        QOpenGLFramebufferObject::blitFramebuffer(target.get(), &frameBuffer);
        return target->toImage().convertToFormat(QImage::Format_RGB32);
    };

    // The context is the whole program's: what earlier tests left would cut the clears and blits.
    gl->glDisable(GL_SCISSOR_TEST);
    gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    frameBuffer.bind();
    gl->glClearColor(kStageGrey.redF(), kStageGrey.greenF(), kStageGrey.blueF(), 1);
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    renderer->render(view, QSize(kWidth, kHeight));
    ASSERT_TRUE(renderer->keepPicture(QSize(kWidth, kHeight)));
    const QImage drawn = resolved();
    EXPECT_GT(countOf(drawn, Qt::red), 100);

    frameBuffer.bind();
    // Blue wipes out the picture, so the equality below can only come from the kept copy.
    gl->glClearColor(0, 0, 1, 1);
    gl->glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_FALSE(renderer->drawKeptPicture(QSize(kWidth, kHeight - 1))) << "another size";
    // The refusal above leaves the kept picture in place: at the right size it is still drawn.
    ASSERT_TRUE(renderer->drawKeptPicture(QSize(kWidth, kHeight)));
    EXPECT_EQ(resolved(), drawn) << "sample for sample, the box's edges too";
    EXPECT_EQ(gl->glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // A picture that could not be copied back is not kept.
    QOpenGLFramebufferObject tenBits(QSize(kWidth, kHeight), QOpenGLFramebufferObject::NoAttachment,
                                     GL_TEXTURE_2D, GL_RGB10_A2);
    ASSERT_TRUE(tenBits.isValid());
    tenBits.bind();
    EXPECT_FALSE(renderer->keepPicture(QSize(kWidth, kHeight))) << "10 bits a channel";
    frameBuffer.bind();
    // A failed keep leaves nothing behind, not even the earlier picture that would still fit this
    // framebuffer.
    EXPECT_FALSE(renderer->drawKeptPicture(QSize(kWidth, kHeight))) << "the last picture was dropped";
    QOpenGLFramebufferObject::bindDefault();
    EXPECT_FALSE(renderer->keepPicture(QSize(kWidth, kHeight))) << "the surface's own framebuffer";
    EXPECT_EQ(gl->glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RendererTest, GpuCopiesAreReleasedWhenTheirObjectsGoOrAreDisposed) {
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::white);
    auto material = std::make_shared<TextureMaterial>(ImageTexture::create(picture));
    auto kept = std::make_shared<BoxGeometry>(30, 30, 30);
    auto mesh = std::make_shared<Mesh>(kept, material);
    view.scene()->addChild(mesh);
    view.scene()->addChild(colorBox(20, 0x00FF00, 60, 0, 0));
    frame();
    EXPECT_EQ(renderer->statistics().geometriesOnGpu, 2);
    EXPECT_EQ(renderer->statistics().texturesOnGpu, 1);

    // A replaced texture goes at the next frame.
    material->setTexture(ImageTexture::create(picture));
    // The material held the only lasting reference to the old texture. Its GPU copy is freed in
    // the course of this frame, so the count is read afterwards.
    frame();
    EXPECT_EQ(renderer->statistics().texturesOnGpu, 1);

    // Dropped meshes and materials take their copies with them; a disposed geometry that is still
    // held goes too.
    view.scene()->removeAllChildren();
    mesh.reset();
    material.reset();
    kept->dispose();
    frame();
    EXPECT_EQ(renderer->statistics().geometriesOnGpu, 0);
    EXPECT_EQ(renderer->statistics().texturesOnGpu, 0);

    // Drawn again after disposal, it is uploaded again.
    view.scene()->addChild(std::make_shared<Mesh>(kept, std::make_shared<ColorMaterial>(0xFFFF00)));
    const QImage image = frame();
    // Disposal frees the GPU copy and leaves the shape's data, so the same object can be drawn
    // again.
    EXPECT_EQ(renderer->statistics().geometriesOnGpu, 1);
    EXPECT_GT(countOf(image, Qt::yellow), 50);
}
