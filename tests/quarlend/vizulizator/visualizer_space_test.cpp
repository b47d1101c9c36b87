// The 3D view's scene without GL: re-centring and the room, the bus commands, the modes, and
// turning the model by dragging through the stage's touch dispatcher.
#include "quarlend/vizulizator/VisualizerSpace.h"

#include "Signals.h"
#include "rovu/controller/StateController.h"
#include "rovu/main/Data.h"
#include "rovu/signals/BuildInSizeSignals.h"
#include "rovu/signals/SpaceSignals.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TouchDispatcher.h"
#include "runtime/gl3d/BoxGeometry.h"
#include "runtime/gl3d/Camera3D.h"
#include "runtime/gl3d/ColorMaterial.h"
#include "runtime/gl3d/Mesh.h"
#include "runtime/gl3d/OrbitController.h"
#include "runtime/gl3d/PointLight.h"
#include "runtime/gl3d/TextureMaterial.h"
#include "runtime/gl3d/View3D.h"
#include "runtime/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using namespace runtime::gl3d;

namespace {

// The layout metrics and carcass sizes the view reads.
struct Screen {
    double stageWid = 1024;
    double stageHei = 600;
    double scale = 1;
    int tabs = 320;
    int header = 40;
    int maxWid = 600;
    int maxHei = 500;
    // Scales real sizes to stage points: 1500 x 2000 x 400 at 0.25 gives a carcass of 375 x 500 x
    // 100, which is where many expected numbers below come from.
    double koef = 0.25;
    int width = 1500;
    int height = 2000;
    int depth = 400;
    // The carcass's corner on the stage, as the carcass editor centres it in the drawing area.
    int rovuX = 484;
    // Both corner values follow from the fields above and must change with them. Across: 320 +
    // (1024 - 320 - 375) / 2 = 484.5, cut to 484. Down: 40 + (600 - 40 - 500) / 2 = 70.
    int rovuY = 70;

    // Data is static and shared with the view, so a changed Screen has no effect until it is
    // applied. Values read while the view is being built need this call before construction; the
    // others can change under a living view.
    void apply() const {
        Data::STAGE_WID = stageWid;
        Data::STAGE_HEI = stageHei;
        Data::SCALE_FACTOR = scale;
        Data::TABS_WIDTH = tabs;
        Data::HEADER_HEIGHT = header;
        Data::MAX_WID = maxWid;
        Data::MAX_HEI = maxHei;
        // The board thickness is one hundredth of the drawing box's width, not of the carcass's:
        // 600 gives 6, and 333 gives 3.33, which is why the third re-centring case has fractional
        // plane sizes.
        Data::POLKA_SIZE_3D = maxWid * 0.01;
        Data::KOEF = koef;
        Data::REAL_WIDHT = width;
        Data::REAL_HEIGHT = height;
        Data::REAL_DEPTH = depth;
        Data::ROVU_X = rovuX;
        Data::ROVU_Y = rovuY;
    }
};

// The point and the two numbers fill the signal's remaining arguments with constants; the tests
// here vary just the command and the mesh. The signal is static, so a dispatch reaches the
// fixture's view and also a second view built inside a test.
void space(const QString& command, std::shared_ptr<ObjectContainer3D> mesh = nullptr) {
    SpaceSignals::visualizer3DSignal.dispatch(command, std::move(mesh), QPointF(0, 0), 100, 100);
}
void buildIn(const QString& command, bool flag) {
    BuildInSizeSignals::biildinSignal.dispatch(command, flag);
}
void state(const QString& command, bool flag) {
    StateController::stateChanger.dispatch(command, QString(), flag);
}

// The box comes with a green material of its own, so a test can tell whether adding it to the
// scene replaced that material or left it alone.
std::shared_ptr<Mesh> box() {
    return std::make_shared<Mesh>(std::make_shared<BoxGeometry>(50, 10, 100),
                                  std::make_shared<ColorMaterial>(0x00FF00));
}

// Where a plane of the room stands and how large it is, in its container's frame.
struct Placed {
    QVector3D size;
    QVector3D centre;
};

Placed placed(const ObjectContainer3D& mesh) {
    // Measuring the bounds in the parent covers position, rotation and size together, so a plane
    // modelled flat and then turned upright reports its true extent. A plane has size 0 along its
    // normal.
    const Bounds3D b = mesh.boundsInParent();
    return {b.size(), b.center()};
}

// The way a plane's drawn face looks, in the scene.
QVector3D facing(const Mesh& mesh) {
    // The drawn face of a plane points along its own +y. mapVector leaves translation out, and
    // normalizing takes out scale, so what remains is the direction alone.
    return mesh.sceneTransform().mapVector(QVector3D(0, 1, 0)).normalized();
}

// Drives a view through the static buses and through the touch dispatcher, the same ways in that
// the program uses. The tests set no view state directly, apart from the far plane test, which
// places the orbit itself.
class VisualizerSpaceTest : public UiFixture {
  protected:
    VisualizerSpaceTest() {
        screen.apply();
        // The screen has to be applied first, because the view takes its pixel size from Data
        // while it is being constructed.
        view = std::make_unique<VisualizerSpace>(toolkit);
    }
    // Puts the default metrics back, since Data outlives the test and several tests apply other
    // screens. This body runs before the members are destroyed, so the view is torn down with the
    // defaults in place.
    ~VisualizerSpaceTest() override { Screen().apply(); }

    void press(QPointF p) { dispatcher.touchBegan(p, 0); }
    void move(QPointF p) { dispatcher.touchMoved(p, 1); }
    void release(QPointF p) { dispatcher.touchEnded(p, 2); }
    void frame() { view->advanceTime(1.0 / 60); }
    double pan() const { return view->orbit()->panAngle(); }
    double tilt() const { return view->orbit()->tiltAngle(); }
    // A press in the view, a move by (dx, dy) stage points, a frame.
    void drag(QPointF from, QPointF by) {
        // The finger stays down afterwards, so a test can look at the running drag. A caller that
        // wants a second drag has to send the release itself. The angles are read after the frame.
        press(from);
        move(from + by);
        frame();
    }

    Screen screen;
    // Held by pointer so that a test can destroy the view while the dispatcher of the base fixture
    // lives on.
    std::unique_ptr<VisualizerSpace> view;
};

// The middle of the view, right of the tab column.
const QPointF kInView(700, 300);

}  // namespace

// ---- Re-centring and the room ----

TEST_F(VisualizerSpaceTest, RecentrePlacesCarcassCameraLightAndEveryRoomPlane) {
    // Expected values are in the carcass's frame: x runs from 0 to W, y from 0 down to -H, and z
    // from the front at 0 to the back at D. The camera looks from negative z, hence the negative
    // distances.
    struct Case {
        const char* name;
        Screen screen;
        // The offset of the carcass's corner from the middle of the view. In the first case the
        // middle is at x = 320 + 704 / 2 = 672 and y = 300, so the corner at (484, 70) gives 484 -
        // 672 = -188 and 300 - 70 = 230.
        QVector3D container;
        // Half the stage height divided by the tangent of half the 30 degree field of view: 300 /
        // tan(15°) = 1119.6152. At this distance one unit on the plane z = 0 covers exactly one
        // stage point, which is what lets the model lie over the flat scheme.
        double distance;
        // Three times and 1.2 times the drawing box's width, cut to whole points. A width of 600
        // gives 1800 and 720; 333 gives 999 and 399.6, cut to 399.
        int floorX, floorZ;
        // The expected place is W / 2.8 across, H / 5 down and a quarter of the floor depth in
        // front of the carcass: 375 / 2.8 = 133.93, 500 / 5 = 100 and 720 / 4 = 180.
        QVector3D light;
        // Up to a stage width of 1800 both values follow stage width times KOEF: 1024 x 0.25 = 256
        // gives a radius of 256 x 2 / 3 = 170.67 and a fall-off of 256 x 4 = 1024. The 1920 case
        // expects the constants 30000 and 60000 instead.
        double radius, fallOff;
        // size, then centre, of: floor, ceiling, left and right niche walls, left and right back
        // walls, front wall, fake front wall, left and right side walls, back panel
        Placed planes[11];
    };
    // How the planes follow from W, H, D and the board thickness t, in the first case (375, 500,
    // 100, 6): the floor lies at -(H + t) = -506 and walls are H + 2t = 512 high. The right niche
    // wall stands 5 beyond the carcass, at 380, and the back panel is W + 4 = 379 wide. The right
    // back wall takes what is left of half the room, 900 - 375 = 525, centred at 380 + 525 / 2 =
    // 642.5. The fake front wall is 3 by 1.5 wall heights, 1536 x 768, and shares the light's z.
    const Case cases[] = {
        {"small stage, scaled light",
         Screen{1024, 600, 1, 320, 40, 600, 500, 0.25, 1500, 2000, 400, 484, 70},
         {-188, 230, 0},
         -1119.6152,
         1800,
         720,
         {133.92857f, -100, -180},
         170.66667,
         1024,
         {{{1800, 0, 720}, {0, -506, -260}},
          {{1800, 0, 720}, {0, 0, -260}},
          {{0, 512, 100}, {0, -256, 56}},
          {{0, 512, 100}, {380, -256, 56}},
          {{900, 512, 0}, {-450, -256, 100}},
          {{525, 512, 0}, {642.5f, -256, 100}},
          {{1800, 512, 0}, {0, -256, -600}},
          {{1536, 768, 0}, {187.5f, -256, -180}},
          {{0, 512, 720}, {-900, -256, -240}},
          {{0, 512, 720}, {900, -256, -240}},
          {{379, 500, 0}, {189.5f, -250, 100}}}},
        {"wide stage, fixed light",
         Screen{1920, 1080, 1, 448, 60, 1000, 800, 0.4, 1500, 1000, 600, 884, 370},
         {-300, 170, 0},
         -2015.3074,
         3000,
         1200,
         {214.28571f, -80, -300},
         30000,
         60000,
         {{{3000, 0, 1200}, {0, -410, -360}},
          {{3000, 0, 1200}, {0, 0, -360}},
          {{0, 420, 240}, {0, -210, 130}},
          {{0, 420, 240}, {605, -210, 130}},
          {{1500, 420, 0}, {-750, -210, 240}},
          {{900, 420, 0}, {1055, -210, 240}},
          {{3000, 420, 0}, {0, -210, -940}},
          {{1260, 630, 0}, {300, -210, -300}},
          {{0, 420, 1200}, {-1500, -210, -340}},
          {{0, 420, 1200}, {1500, -210, -340}},
          {{604, 400, 0}, {302, -200, 240}}}},
        {"1800 points still scale the light; room sizes cut to whole points",
         Screen{1800, 1000, 1, 400, 45, 333, 401, 0.2, 1000, 1800, 450, 1000, 342},
         {-100, 158, 0},
         -1866.0254,
         999,
         399,
         {71.428571f, -72, -99.75f},
         240,
         1440,
         {{{999, 0, 399}, {0, -363.33f, -109.5f}},
          {{999, 0, 399}, {0, 0, -109.5f}},
          {{0, 366.66f, 90}, {0, -183.33f, 48.33f}},
          {{0, 366.66f, 90}, {205, -183.33f, 48.33f}},
          {{499.5f, 366.66f, 0}, {-249.75f, -183.33f, 90}},
          {{299.5f, 366.66f, 0}, {354.75f, -183.33f, 90}},
          {{999, 366.66f, 0}, {0, -183.33f, -289}},
          {{1099.98f, 549.99f, 0}, {100, -183.33f, -99.75f}},
          {{0, 366.66f, 399}, {-499.5f, -183.33f, -89.5f}},
          {{0, 366.66f, 399}, {499.5f, -183.33f, -89.5f}},
          {{204, 360, 0}, {102, -180, 90}}}},
    };
    // This list, the mesh list below and the planes of each case are matched by index, so a plane
    // added or moved in one has to be added or moved in the other two.
    const char* planeNames[11] = {"floor",     "ceiling",    "left niche", "right niche",
                                  "left back", "right back", "front wall", "fake front",
                                  "left side", "right side", "back panel"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.screen.apply();
        // The view takes its size in pixels from the screen it is built on.
        VisualizerSpace caseView(toolkit);
        // The fixture's own view receives this command as well. The checks below read caseView
        // alone, whose pixel size belongs to the case's screen.
        space(SpaceSignals::UPDATE_CENTER);

        EXPECT_NEAR(caseView.container()->x(), c.container.x(), 1e-3);
        EXPECT_NEAR(caseView.container()->y(), c.container.y(), 1e-3);
        EXPECT_NEAR(caseView.container()->z(), 0, 1e-3);
        EXPECT_NEAR(caseView.orbit()->distance(), c.distance, 1e-3);
        // The front plane lies over the scheme: its carcass corners are drawn where the scheme's are.
        caseView.advanceTime(0);
        const double W = c.screen.width * c.screen.koef;
        const double H = c.screen.height * c.screen.koef;
        const QRect pixels = caseView.viewportPixels();
        // Two opposite corners are enough to catch both a shift and a wrong scale. In the first
        // case they must land on (484, 70) and (484 + 375, 70 + 500) = (859, 570).
        for (const QPointF corner : {QPointF(0, 0), QPointF(W, H)}) {
            // Stage y grows downward and scene y upward, so the corner's y changes sign before it
            // is mapped.
            const QVector3D front = caseView.container()->sceneTransform().map(
                QVector3D(float(corner.x()), float(-corner.y()), 0));
            const auto drawn = caseView.camera()->project(front, pixels.size());
            ASSERT_TRUE(drawn);
            // project() answers in pixels within the viewport, which begins right of the tab
            // column. Its origin is added back before comparing with stage points turned into
            // pixels.
            EXPECT_NEAR(drawn->pixel.x() + pixels.x(), (c.screen.rovuX + corner.x()) * c.screen.scale, 1e-2);
            EXPECT_NEAR(drawn->pixel.y() + pixels.y(), (c.screen.rovuY + corner.y()) * c.screen.scale, 1e-2);
        }
        EXPECT_EQ(caseView.floorWidth(), c.floorX);
        EXPECT_EQ(caseView.floorDepth(), c.floorZ);
        const PointLight& light = *caseView.pointLight();
        EXPECT_NEAR(light.x(), c.light.x(), 1e-3);
        EXPECT_NEAR(light.y(), c.light.y(), 1e-3);
        EXPECT_NEAR(light.z(), c.light.z(), 1e-3);
        EXPECT_NEAR(light.radius(), c.radius, 1e-3);
        EXPECT_NEAR(light.fallOff(), c.fallOff, 1e-3);

        const VisualizerSpace::MeshPtr* meshes[11] = {
            &caseView.floorMesh(),         &caseView.ceilingMesh(),       &caseView.leftNicheWall(),
            &caseView.rightNicheWall(),    &caseView.leftBackWall(),      &caseView.rightBackWall(),
            &caseView.roomFrontWall(),     &caseView.fakeFrontWallMesh(), &caseView.leftRoomSideWall(),
            &caseView.rightRoomSideWall(), &caseView.backPanel()};
        for (int i = 0; i < 11; ++i) {
            SCOPED_TRACE(planeNames[i]);
            const Placed got = placed(**meshes[i]);
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_NEAR(got.size[axis], c.planes[i].size[axis], 0.02) << "size, axis " << axis;
                EXPECT_NEAR(got.centre[axis], c.planes[i].centre[axis], 0.02) << "centre, axis " << axis;
            }
        }
    }
}

TEST_F(VisualizerSpaceTest, RoomPlanesFaceInwardSoTheCameraSeesTheirFronts) {
    space(SpaceSignals::UPDATE_CENTER);
    const struct {
        const char* name;
        // A reference into the view, so the table holds good only while the view lives.
        const VisualizerSpace::MeshPtr& mesh;
        QVector3D face;
    } planes[] = {
        {"floor", view->floorMesh(), {0, 1, 0}},
        {"ceiling", view->ceilingMesh(), {0, -1, 0}},
        {"left niche", view->leftNicheWall(), {1, 0, 0}},
        {"right niche", view->rightNicheWall(), {-1, 0, 0}},
        {"left side", view->leftRoomSideWall(), {1, 0, 0}},
        {"right side", view->rightRoomSideWall(), {-1, 0, 0}},
        {"left back", view->leftBackWall(), {0, 0, -1}},
        {"right back", view->rightBackWall(), {0, 0, -1}},
        {"back panel", view->backPanel(), {0, 0, -1}},
        // Turned away from the viewer: seen only in mirrors.
        {"front wall", view->roomFrontWall(), {0, 0, 1}},
        {"fake front wall", view->fakeFrontWallMesh(), {0, 0, 1}},
    };
    for (const auto& p : planes) {
        // The length of the difference between two unit vectors is 0 when they agree and 2 when
        // they are opposite, so a plane turned the wrong way round fails clearly.
        EXPECT_LT((facing(*p.mesh) - p.face).length(), 1e-4) << p.name;
    }
}

TEST_F(VisualizerSpaceTest, FarPlaneHoldsTheWholeRoomFromAnywhereOnTheOrbit) {
    // A tall screen puts the camera far out; a wide drawing box makes the room wide.
    const Screen tall{1600, 2560, 1, 320, 60, 1400, 2000, 0.9, 1500, 2000, 600};
    // The two screens strain the far plane differently. The tall one puts the camera 1280 /
    // tan(15°), about 4777, away from a room 4200 wide; the wide one puts it about 2239 away from
    // a room 3900 wide, so there the room's width counts for more.
    const Screen wide{1920, 1200, 1, 448, 60, 1300, 900, 0.4, 3000, 2000, 600};
    for (const Screen& s : {tall, wide}) {
        s.apply();
        space(SpaceSignals::UPDATE_CENTER);
        state(StateController::ALLOW_ROTATION_SHOW_SPACE, true);
        const Bounds3D room = view->roomContainer()->sceneBounds();
        // These angles span the full range a drag can reach, pan from -90 to 90 and tilt from -20
        // to 10. If the drag limits are widened, this grid has to grow with them.
        for (double p : {-90.0, -45.0, 0.0, 45.0, 90.0}) {
            for (double t : {-20.0, 0.0, 10.0}) {
                view->orbit()->setPanAngle(p);
                view->orbit()->setTiltAngle(t);
                // Setting an angle does not by itself move the camera. The update does, and it has
                // to come before the view matrix is read.
                view->orbit()->update();
                const QMatrix4x4 toCamera = view->camera()->viewMatrix();
                // The three bits of the counter choose min or max on x, y and z, which runs
                // through the eight corners of the room's box. Depth is linear over a box, so if
                // the corners lie before the far plane, everything inside does too.
                for (int corner = 0; corner < 8; ++corner) {
                    const QVector3D point(corner & 1 ? room.max().x() : room.min().x(),
                                          corner & 2 ? room.max().y() : room.min().y(),
                                          corner & 4 ? room.max().z() : room.min().z());
                    EXPECT_LT(toCamera.map(point).z(), view->camera()->farPlane())
                        << "pan " << p << " tilt " << t << " corner " << corner;
                }
            }
        }
    }
}

TEST_F(VisualizerSpaceTest, BeforeTheFirstRecentreTheRoomHasItsStartSizes) {
    // The start sizes are constants and do not come from the applied screen, for which a
    // re-centring would give 1800 by 720.
    EXPECT_EQ(view->floorWidth(), 1600);
    EXPECT_EQ(view->floorDepth(), 600);
    EXPECT_EQ(placed(*view->floorMesh()).size, QVector3D(1600, 0, 600));
    EXPECT_DOUBLE_EQ(view->orbit()->distance(), -800);
    EXPECT_DOUBLE_EQ(view->pointLight()->radius(), std::numeric_limits<double>::max());
}

TEST_F(VisualizerSpaceTest, ViewportLiesRightOfTheTabColumnInPixels) {
    Screen retina = screen;
    retina.scale = 2;
    // Applied before the second view is built, as the pixel viewport is taken then: 320 x 2 = 640
    // from the left and (1024 - 320) x 2 = 1408 wide. viewArea() stays in stage points.
    retina.apply();
    VisualizerSpace scaled(toolkit);
    EXPECT_EQ(scaled.viewportPixels(), QRect(640, 0, 1408, 1200));
    EXPECT_EQ(scaled.viewArea(), QRectF(320, 0, 704, 600));
    EXPECT_DOUBLE_EQ(scaled.camera()->fieldOfView(), 30);
}

// ---- Meshes on the 3D bus ----

TEST_F(VisualizerSpaceTest, MeshesGoIntoTheirContainersWithTheirMaterials) {
    auto shelf = box();
    auto rail = box();
    auto profile = box();
    auto panel = box();
    const auto panelMaterial = panel->material();
    // The container already holds the scene's own parts, so the counts below are relative to this
    // number.
    const int before = view->container()->numChildren();

    space(SpaceSignals::ADD_POLKA_SPACE, shelf);
    space(SpaceSignals::ADD_VESHALKA_SPACE, rail);
    space(SpaceSignals::ADD_DOOR_PROFILE_SPACE, profile);
    space(Signals::ADD_DOOR_PLANE_SPACE, panel);

    // Two more and not four: the shelf and the rail go straight into the container, while the
    // profile and the door panel go into their own containers, which were already counted.
    EXPECT_EQ(view->container()->numChildren(), before + 2);
    EXPECT_EQ(view->container()->children()[before], shelf) << "carcass meshes after the scene's own";
    EXPECT_EQ(view->container()->children()[before + 1], rail);
    EXPECT_EQ(shelf->material(), view->carcassMaterial());
    EXPECT_EQ(rail->material(), view->railMaterial());
    EXPECT_TRUE(view->doorProfileContainer()->hasChild(profile.get()));
    EXPECT_EQ(profile->material(), view->doorProfileMaterial());
    EXPECT_TRUE(view->doorContainer()->hasChild(panel.get()));
    EXPECT_EQ(panel->material(), panelMaterial) << "a door panel keeps its own material";

    // Each remove works only on its own container.
    space(SpaceSignals::REMOVE_POLKA_SPACE, panel);
    space(SpaceSignals::REMOVE_PROFILE_SPACE, shelf);
    space(Signals::REMOVE_PLANE_SPACE, profile);
    EXPECT_EQ(view->container()->numChildren(), before + 2);
    EXPECT_TRUE(view->doorContainer()->hasChild(panel.get()));
    EXPECT_TRUE(view->doorProfileContainer()->hasChild(profile.get()));

    space(SpaceSignals::REMOVE_POLKA_SPACE, shelf);
    // The rail leaves by the shelf's remove command, since both sit directly in the same
    // container.
    space(SpaceSignals::REMOVE_POLKA_SPACE, rail);
    space(SpaceSignals::REMOVE_PROFILE_SPACE, profile);
    space(Signals::REMOVE_PLANE_SPACE, panel);
    EXPECT_EQ(view->container()->numChildren(), before);
    EXPECT_EQ(view->doorContainer()->numChildren(), 0);
    EXPECT_EQ(view->doorProfileContainer()->numChildren(), 0);

    // Nothing breaks on a missing mesh or a command of another part.
    space(SpaceSignals::REMOVE_POLKA_SPACE, nullptr);
    space(SpaceSignals::ADD_POLKA_SPACE, nullptr);
    space(QStringLiteral("no such command"), box());
    EXPECT_EQ(view->container()->numChildren(), before);
}

TEST_F(VisualizerSpaceTest, SceneStartsWithLightRoomDoorsFakeWallAndBackInOrder) {
    const auto& children = view->container()->children();
    // An assertion, because the lines after it index the list up to 5 and a shorter one would be
    // read past its end.
    ASSERT_EQ(children.size(), 6u);
    EXPECT_EQ(children[0], view->pointLight());
    EXPECT_EQ(children[1], view->roomContainer());
    EXPECT_EQ(children[2], view->doorContainer());
    EXPECT_EQ(children[3], view->doorProfileContainer());
    EXPECT_EQ(children[4], view->fakeFrontWallMesh());
    EXPECT_EQ(children[5], view->backPanel());
    EXPECT_EQ(view->view().scene()->numChildren(), 1);
    // The starting state is that of 3D mode switched off: the room is hidden and the fake front
    // wall stands in for it.
    EXPECT_FALSE(view->roomContainer()->visible());
    EXPECT_TRUE(view->fakeFrontWallMesh()->visible());
    EXPECT_TRUE(view->container()->visible());
}

// ---- Built-in sides and the back ----

TEST_F(VisualizerSpaceTest, BuiltInSidesShowNicheWallsAndBringTheBackWallForward) {
    // Re-centring first puts both back walls at the carcass's depth, the position the later steps
    // expect them to return to.
    space(SpaceSignals::UPDATE_CENTER);
    // The depth in stage points, 400 x 0.25. A back wall at this z is level with the carcass's
    // back; at 0 it is level with its front, closing the gap beside a built-in carcass.
    const double D = 100;

    buildIn(BuildInSizeSignals::DATA_SET_LEFT, true);
    EXPECT_TRUE(view->leftNicheWall()->visible());
    EXPECT_DOUBLE_EQ(view->leftBackWall()->z(), 0);
    EXPECT_FALSE(view->rightNicheWall()->visible());
    EXPECT_DOUBLE_EQ(view->rightBackWall()->z(), D);

    buildIn(BuildInSizeSignals::DATA_SET_RIGHT, true);
    EXPECT_TRUE(view->rightNicheWall()->visible());
    EXPECT_DOUBLE_EQ(view->rightBackWall()->z(), 0);

    buildIn(BuildInSizeSignals::DATA_SET_LEFT, false);
    EXPECT_FALSE(view->leftNicheWall()->visible());
    EXPECT_DOUBLE_EQ(view->leftBackWall()->z(), D);

    // The upper side must leave the walls of the other two sides as they were, so the right one,
    // still built in, is checked.
    buildIn(BuildInSizeSignals::DATA_SET_UP, true);  // no wall of its own
    EXPECT_TRUE(view->rightNicheWall()->visible());

    // A redraw hides both niche walls again and puts the back wall back.
    space(SpaceSignals::UPDATE_CENTER);
    EXPECT_FALSE(view->rightNicheWall()->visible());
    EXPECT_DOUBLE_EQ(view->rightBackWall()->z(), D);
}

TEST_F(VisualizerSpaceTest, BackWallInTheNicheHidesTheBackPanel) {
    // The flag works the other way round from the panel: true hides it and false shows it.
    buildIn(BuildInSizeSignals::USE_BACK, true);
    EXPECT_FALSE(view->backPanel()->visible());
    buildIn(BuildInSizeSignals::USE_BACK, false);
    EXPECT_TRUE(view->backPanel()->visible());
}

// ---- Modes ----

TEST_F(VisualizerSpaceTest, DoorSpaceShowsAndHidesBothDoorContainers) {
    EXPECT_FALSE(view->doorContainer()->visible());
    state(StateController::UPDATE_DOOR_SPACE, true);
    EXPECT_TRUE(view->doorContainer()->visible());
    EXPECT_TRUE(view->doorProfileContainer()->visible());
    state(StateController::UPDATE_DOOR_SPACE, false);
    EXPECT_FALSE(view->doorContainer()->visible());
    EXPECT_FALSE(view->doorProfileContainer()->visible());
}

TEST_F(VisualizerSpaceTest, ThreeDModeShowsTheRoomInsteadOfTheFakeFrontWall) {
    state(StateController::ALLOW_ROTATION_SHOW_SPACE, true);
    EXPECT_TRUE(view->rotationAllowed());
    EXPECT_TRUE(view->roomContainer()->visible());
    EXPECT_TRUE(view->leftNicheContainer()->visible());
    EXPECT_TRUE(view->rightNicheContainer()->visible());
    EXPECT_FALSE(view->fakeFrontWallMesh()->visible());

    state(StateController::ALLOW_ROTATION_SHOW_SPACE, false);
    EXPECT_FALSE(view->rotationAllowed());
    EXPECT_FALSE(view->roomContainer()->visible());
    EXPECT_FALSE(view->leftNicheContainer()->visible());
    EXPECT_FALSE(view->rightNicheContainer()->visible());
    EXPECT_TRUE(view->fakeFrontWallMesh()->visible());
}

TEST_F(VisualizerSpaceTest, BlueprintModeHidesTheModelOnlyOutside3DMode) {
    state(StateController::SPACE_HIDE, true);
    // SPACE_HIDE arrives inverted: sending true makes schemeMode() false. The container is visible
    // when schemeMode() is true or 3D mode is on.
    EXPECT_FALSE(view->schemeMode());
    EXPECT_FALSE(view->container()->visible());

    state(StateController::ALLOW_ROTATION_SHOW_SPACE, true);
    EXPECT_TRUE(view->container()->visible()) << "3D mode shows the model in blueprint mode too";
    state(StateController::ALLOW_ROTATION_SHOW_SPACE, false);
    EXPECT_FALSE(view->container()->visible());

    state(StateController::SPACE_HIDE, false);
    EXPECT_TRUE(view->container()->visible());
}

TEST_F(VisualizerSpaceTest, SwitchingToBlueprintIn3DModeKeepsTheModelVisibleAndTurnable) {
    state(StateController::ALLOW_ROTATION_SHOW_SPACE, true);
    // The command is remembered although nothing changes on screen yet. It takes effect when 3D
    // mode ends, so neither switch may overwrite what the other one has set.
    state(StateController::SPACE_HIDE, true);
    EXPECT_TRUE(view->container()->visible());
    drag(kInView, {100, 0});
    EXPECT_DOUBLE_EQ(pan(), 30);
    release(kInView);

    // Leaving 3D mode then applies blueprint mode.
    state(StateController::ALLOW_ROTATION_SHOW_SPACE, false);
    EXPECT_FALSE(view->container()->visible());

    // And back to interior while in 3D mode: visible either way, visible after.
    state(StateController::ALLOW_ROTATION_SHOW_SPACE, true);
    state(StateController::SPACE_HIDE, false);
    EXPECT_TRUE(view->container()->visible());
    state(StateController::ALLOW_ROTATION_SHOW_SPACE, false);
    EXPECT_TRUE(view->container()->visible());
}

TEST_F(VisualizerSpaceTest, PositionerModeDimsOnlyTheCarcassAndItsBack) {
    state(StateController::SPACE_POSITIONER_MODE, true);
    EXPECT_DOUBLE_EQ(view->carcassMaterial()->alpha(), 0.6);
    EXPECT_DOUBLE_EQ(view->fibreboardMaterial()->alpha(), 0.6);
    // The rail and door profile materials are separate objects from the carcass's, so dimming one
    // leaves the others opaque.
    EXPECT_DOUBLE_EQ(view->railMaterial()->alpha(), 1);
    EXPECT_DOUBLE_EQ(view->doorProfileMaterial()->alpha(), 1);
    state(StateController::SPACE_POSITIONER_MODE, false);
    EXPECT_DOUBLE_EQ(view->carcassMaterial()->alpha(), 1);
    EXPECT_DOUBLE_EQ(view->fibreboardMaterial()->alpha(), 1);
}

TEST_F(VisualizerSpaceTest, MaterialsStartWithTheirLooks) {
    const auto& carcass = *view->carcassMaterial();
    ASSERT_TRUE(carcass.texture());
    EXPECT_EQ(carcass.texture()->width(), 512) << "the embedded default picture";
    EXPECT_TRUE(carcass.repeat());
    EXPECT_TRUE(carcass.smooth());
    EXPECT_DOUBLE_EQ(carcass.gloss(), 700);
    EXPECT_DOUBLE_EQ(carcass.specular(), 0.1);
    EXPECT_DOUBLE_EQ(carcass.ambient(), 0.9);
    EXPECT_TRUE(carcass.lit());
    const auto& back = *view->fibreboardMaterial();
    ASSERT_TRUE(back.texture());
    EXPECT_EQ(back.texture()->width(), 128);
    EXPECT_EQ(QColor(back.texture()->image().pixel(5, 5)), QColor(Qt::white));
    EXPECT_EQ(view->railMaterial()->color(), 0xA3CAE3u);
    EXPECT_DOUBLE_EQ(view->railMaterial()->gloss(), 2);
    EXPECT_DOUBLE_EQ(view->railMaterial()->specular(), 1);
    EXPECT_DOUBLE_EQ(view->doorProfileMaterial()->gloss(), 1);
    EXPECT_DOUBLE_EQ(view->doorProfileMaterial()->specular(), 0.4);
    EXPECT_TRUE(view->railMaterial()->lit());
    // The cast is unchecked and relies on the wall carrying a TextureMaterial. Giving that wall
    // another kind of material means changing this line as well.
    EXPECT_FALSE(std::static_pointer_cast<TextureMaterial>(view->roomFrontWall()->material())->lit())
        << "the room photograph is shown as it is";
}

// ---- Turning the model by dragging ----

TEST_F(VisualizerSpaceTest, DragTurnsThreeTenthsPanAndOneTenthTiltPerPixelWithinLimits) {
    // Expected angles are pixels times 0.3 for pan and 0.1 for tilt, then clamped. At scale 2 a
    // move of (50, -20) points is (100, -40) pixels, giving 30 and 4. A move of 400 would give 120
    // and stops at 90; a move of -301 gives -90.3 and stops at -90.
    struct Case {
        const char* name;
        double scale;
        QPointF by;  // stage points
        double pan, tilt;
    } cases[] = {
        {"right", 1, {100, 0}, 30, 0},
        {"upward raises the tilt", 1, {0, -50}, 0, 5},
        {"downward", 1, {0, 80}, 0, -8},
        {"pixels, not points", 2, {50, -20}, 30, 4},
        {"past the right limit", 1, {400, 0}, 90, 0},
        {"past the left limit", 1, {-301, 0}, -90, 0},
        {"past the upper tilt limit", 1, {0, -150}, 0, 10},
        {"past the lower tilt limit", 1, {0, 250}, 0, -20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen s = screen;
        s.scale = c.scale;
        // The view was built at scale 1 and is not rebuilt here, so the scale used for turning has
        // to be read from Data during the drag.
        s.apply();
        state(StateController::ALLOW_ROTATION_SHOW_SPACE, true);
        drag(kInView, c.by);
        EXPECT_TRUE(view->dragging());
        EXPECT_NEAR(pan(), c.pan, 1e-9);
        EXPECT_NEAR(tilt(), c.tilt, 1e-9);
        release(kInView + c.by);
        EXPECT_FALSE(view->dragging());
        // Leaving 3D mode sets both angles back to 0, so the next case starts facing the model and
        // its expected values stay independent of the order.
        state(StateController::ALLOW_ROTATION_SHOW_SPACE, false);
    }
}

TEST_F(VisualizerSpaceTest, DragMovesTheCameraOnItsOrbit) {
    space(SpaceSignals::UPDATE_CENTER);
    state(StateController::ALLOW_ROTATION_SHOW_SPACE, true);
    frame();
    EXPECT_NEAR(view->camera()->z(), view->orbit()->distance(), 1e-3) << "in front at pan 0";
    // 300 pixels x 0.3 is a quarter turn, so the whole distance moves from z to x. Absolute values
    // are compared, leaving open on which side the camera ends up.
    drag(kInView, {300, 0});
    EXPECT_NEAR(std::abs(view->camera()->x()), std::abs(view->orbit()->distance()), 1e-2) << "at the side";
    EXPECT_NEAR(view->camera()->z(), 0, 1e-2);
}

TEST_F(VisualizerSpaceTest, NewDragStartsFromTheLimit) {
    state(StateController::ALLOW_ROTATION_SHOW_SPACE, true);
    drag(kInView, {500, 0});
    EXPECT_DOUBLE_EQ(pan(), 90);
    release(kInView);
    // Pan goes from 90 by -30 to 60. Tilt would rise by 20 and stops at 10, and the following drag
    // of 50 down takes 5 off that limit.
    drag(kInView, {-100, -200});
    EXPECT_DOUBLE_EQ(pan(), 60) << "from 90, not from the unclamped 150";
    EXPECT_DOUBLE_EQ(tilt(), 10);
    release(kInView);
    drag(kInView, {0, 50});
    EXPECT_DOUBLE_EQ(tilt(), 5);
}

TEST_F(VisualizerSpaceTest, TurningThreeDModeOffAndOnFacesTheModelAgain) {
    state(StateController::ALLOW_ROTATION_SHOW_SPACE, true);
    drag(kInView, {100, -50});
    release(kInView);
    ASSERT_NE(pan(), 0);
    state(StateController::ALLOW_ROTATION_SHOW_SPACE, false);
    EXPECT_EQ(pan(), 0);
    EXPECT_EQ(tilt(), 0);
    state(StateController::ALLOW_ROTATION_SHOW_SPACE, true);
    EXPECT_EQ(pan(), 0);
    EXPECT_EQ(tilt(), 0);
    drag(kInView, {10, 0});
    EXPECT_DOUBLE_EQ(pan(), 3) << "the next drag starts from 0";
}

TEST_F(VisualizerSpaceTest, PressesThatDoNotTurnTheModel) {
    auto* button = root->addNew<runtime::Quad>(100, 100);
    // The button covers x from 600 to 700 and y from 250 to 350, so the presses at (650, 300)
    // below land in its middle.
    button->setPosition(600, 250);

    // Outside 3D mode.
    drag(kInView, {100, 0});
    EXPECT_FALSE(view->dragging());
    release(kInView);

    state(StateController::ALLOW_ROTATION_SHOW_SPACE, true);
    // On a front control inside the view.
    drag({650, 300}, {100, 0});
    EXPECT_FALSE(view->dragging());
    release({650, 300});
    // Over the tab column.
    drag({100, 300}, {100, 0});
    EXPECT_FALSE(view->dragging());
    release({100, 300});
    // Checked once after the three refused presses, since a turn by one of them would still show
    // here.
    EXPECT_EQ(pan(), 0);

    // A hidden control takes nothing: the same place turns the model.
    button->setVisible(false);
    drag({650, 300}, {100, 0});
    EXPECT_DOUBLE_EQ(pan(), 30);
}

TEST_F(VisualizerSpaceTest, ReleaseAnywhereEndsTheDrag) {
    state(StateController::ALLOW_ROTATION_SHOW_SPACE, true);
    drag(kInView, {100, 0});
    release({50, 590});  // over the tab column, outside the view
    EXPECT_FALSE(view->dragging());
    // The next press starts where the last one left the model.
    drag({400, 100}, {-10, 0});
    // 30 from the first drag, less 10 x 0.3. The press at (400, 100) is far from the last touch,
    // so a jump between presses must not count as movement.
    EXPECT_DOUBLE_EQ(pan(), 27);
}

TEST_F(VisualizerSpaceTest, StuckDragStopsWhenThreeDModeGoesOff) {
    state(StateController::ALLOW_ROTATION_SHOW_SPACE, true);
    drag(kInView, {50, 0});
    ASSERT_DOUBLE_EQ(pan(), 15);

    // The finger stays down (its release is lost) while 3D mode goes off.
    state(StateController::ALLOW_ROTATION_SHOW_SPACE, false);
    EXPECT_FALSE(view->dragging());
    move(kInView + QPointF(200, 0));
    frame();
    EXPECT_EQ(pan(), 0);

    // On again with the same finger still down: nothing turns until a new press.
    state(StateController::ALLOW_ROTATION_SHOW_SPACE, true);
    // The earlier press was dropped when the mode went off, so moves of the same finger have no
    // drag to continue, even with the mode on again.
    move(kInView + QPointF(250, 0));
    frame();
    EXPECT_EQ(pan(), 0);
    EXPECT_FALSE(view->dragging());

    release(kInView);
    drag(kInView, {20, 0});
    EXPECT_DOUBLE_EQ(pan(), 6);
}

TEST_F(VisualizerSpaceTest, DragAsksForFramesAndDiesWithTheView) {
    state(StateController::ALLOW_ROTATION_SHOW_SPACE, true);
    press(kInView);
    EXPECT_TRUE(view->advanceTime(0.016)) << "a held drag keeps asking for frames";
    release(kInView);
    // The dispatcher outlives the view: its touches reach no one afterwards.
    view.reset();
    press(kInView);
    move(kInView + QPointF(10, 0));
    release(kInView);
}
