// The door editor driven as the running program drives it: the carcass editor's redraws, the door
// screen's commands, the design-file reader's commands, and a finger on the touch dispatcher over
// the real 2D layer stack, with the real 3D view holding the door meshes.

#include "rovu/controller/DoorDataController.h"

#include "Signals.h"
#include "iface/QevContainer.h"
#include "quarlend/vizulizator/VisualizerSpace.h"
#include "rovu/controller/DataController.h"
#include "rovu/controller/SaveOpenController.h"
#include "rovu/data/DoorData.h"
#include "rovu/data/DoorMaterialElement.h"
#include "rovu/data/elements/DoorProfileElement.h"
#include "rovu/data/elements/RovuElementData.h"
#include "rovu/main/Data.h"
#include "rovu/main/Visualizator.h"
#include "rovu/signals/CostSignals.h"
#include "rovu/signals/SpaceSignals.h"
#include "runtime/display/Image.h"
#include "runtime/display/TextField.h"
#include "runtime/gl3d/BoxGeometry.h"
#include "runtime/gl3d/ColorMaterial.h"
#include "runtime/gl3d/Mesh.h"
#include "runtime/gl3d/PlaneGeometry.h"
#include "runtime/gl3d/TextureMaterial.h"
#include "runtime/ui/UiFixture.h"
#include "scheme/BoardTestKit.h"
#include "support/BusRecorder.h"
#include "support/TestDrawingArea.h"

#include <gtest/gtest.h>

#include <QUuid>

#include <cmath>
#include <map>
#include <memory>

namespace {

using Profile = std::shared_ptr<DoorProfileElement>;
using Panels = std::vector<std::shared_ptr<DoorMaterialElement>>;

// The height decides the scale: 500 / 2000 = 0.25 is smaller than 600 / 1500 = 0.4. The constants
// here hold for the 1500 x 2000 carcass that the fixture dispatches; a test that sends another
// size can't reuse them.
constexpr double K = 0.25;      // points per millimetre for a 1500 x 2000 carcass in a 600 x 500 box
// Comes to 187.5, deliberately not a whole number in the checks below: whole-point values such as
// limitWidth() give 187, and the half point between the two belongs to neither door.
constexpr double W = 750 * K;   // the width of each of two doors, points
// Comes to 487.5, from the 2000 mm carcass less the 50 mm plinth; limitHeight() gives the whole
// part, 487.
constexpr double H = 1950 * K;  // the doors' height above the 50 mm plinth, points

// One flat colour is enough, because QImage equality compares pixels: two brushes with different
// colours are different pictures to the tests.
QImage picture(QRgb colour) {
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Runs the editor through its signals and touches and reads results back from the stores, the 3D
// containers and the reported costs. Board coordinates start at the top left of the door area, y
// grows downwards, and x runs on across the doors, so with two doors door 1 covers W to 2 * W.
class DoorDataControllerTest : public UiFixture {
  protected:
    // The static Data fields outlive a test, so they are set before any controller is built. The
    // listeners are connected before the last two dispatches, which give the controllers the
    // plinth and the carcass size; no doors exist until mount().
    DoorDataControllerTest() {
        testsupport::useTestDrawingArea();
        Data::USING_COCOL = true;
        Data::REAL_COCOL = 50;
        Data::doorsNum = 2;
        Data::doorsMounted = 0;
        Data::tempBitmapData = QImage();
        Data::tempDoorName = QString();
        Data::tempDoorPrice = 0;
        Data::DOOR_IMAGE_SPECIAL = QString();
        SchemeElement::DRAGVIUSAL_WID = 20;
        space = std::make_unique<VisualizerSpace>(toolkit);
        layers = add(new Visualizator);
        carcass = std::make_unique<DataController>(dispatcher);
        editor = std::make_unique<DoorDataController>(dispatcher);
        // Keeps the latest value for each command. Reading with cost[...] yields 0 for a command
        // that did not arrive, so tests that ask whether a report went out clear the map and use
        // count().
        buses_ += CostSignals::countSignal.add(
            [this](const QString& command, double value, std::uint32_t) { cost[command] = value; });
        // A report replaces the door's whole list. The list holds shared pointers, so a record
        // changed later is seen through this map without another report.
        buses_ += CostSignals::counsMaterialSignal.add(
            [this](const QString&, const Panels& list, std::uint32_t door) { panels[door] = list; });
        recorder.watch("cost", CostSignals::countSignal)
            .watch("panels", CostSignals::counsMaterialSignal)
            .watch("storage", SaveOpenController::complexSignal)
            .watch("move", Signals::moveSignal)
            .watch("3d", SpaceSignals::visualizer3DSignal);
        // With 50 for the plinth and 2000 for the carcass height, the doors get a frame 1950 mm
        // high.
        Signals::signalData.dispatch(Signals::DATA_SET_COCOL_AND_KOEF, 50, 0);
        Signals::signalData.dispatch(Signals::DATA_NEW_ROVU, 1500, 2000);
    }

    // The controllers go first, while the listeners and the maps they write to are still alive;
    // the connections are dropped next. The statics changed by tests are then put back so that the
    // next test does not inherit a door count or a brush.
    ~DoorDataControllerTest() override {
        editor.reset();
        carcass.reset();
        buses_.clear();
        Data::doorsNum = 2;
        Data::doorsMounted = 0;
        Data::tempBitmapData = QImage();
        Data::DOOR_IMAGE_SPECIAL = QString();
        Data::POLKA_SIZE_3D = savedThickness_;
    }

    // The number of doors travels in Data::doorsNum, not in the signal: the dispatched 2 stays the
    // same for mount(3) and mount(4).
    void mount(std::uint32_t count = 2) {
        Data::doorsNum = count;
        Signals::signalData.dispatch(Signals::DOOR_CREATE, 2, 0);
    }
    const std::vector<std::shared_ptr<DoorData>>& doors() const { return editor->dataDoorVector(); }
    // at() throws for a missing door, so a wrong index fails the test instead of reading past the
    // vector.
    DoorData& door(std::size_t i) const { return *doors().at(i); }
    Profile frame(std::size_t i, const QString& name) const { return door(i).frameProfile(name); }

    // Tests speak in board points, while the dispatcher takes stage points; the offset is read at
    // each call rather than stored.
    QPointF stage(QPointF board) const { return board + QPointF(Data::ROVU_X, Data::ROVU_Y); }
    // Each touch event takes the next clock_ value, so no two events of a gesture carry the same
    // time.
    void press(QPointF p) { dispatcher.touchBegan(stage(p), ++clock_); }
    void move(QPointF p) { dispatcher.touchMoved(stage(p), ++clock_); }
    void release(QPointF p) { dispatcher.touchEnded(stage(p), ++clock_); }

    // The door screen's tool button is pressed (over no door), the same finger moves along the path
    // and lifts at its end.
    Profile place(bool horizontal, std::vector<QPointF> path) {
        // The finger must already be down when the command creates the profile, since the
        // following moves of that same touch carry it.
        press(QPointF(-150, -40));
        Signals::signalData.dispatch(
            horizontal ? Signals::DATA_ADD_HORYZONTAL_DOOR : Signals::DATA_ADD_VERTICAL_DOOR, 0, 0);
        // Taken before the moves and the release, because the profile may be discarded at the end.
        // The returned pointer keeps the object alive, so a test can still ask it for exist().
        Profile profile = editor->doorExpander();
        for (const QPointF& p : path) {
            move(p);
        }
        // The path needs at least one point: back() on an empty vector is undefined.
        release(path.back());
        return profile;
    }

    // Presses the profile at the point, moves along the path and lifts at its end.
    void drag(QPointF grip, std::vector<QPointF> path) {
        // The grip may be a little off the profile's own position; a profile at 200 is picked up
        // at 201 in one test.
        press(grip);
        for (const QPointF& p : path) {
            move(p);
        }
        release(path.back());
    }

    // The dividing profiles of a door (not fixed), in store order.
    static std::vector<Profile> dividers(const Store& store) {
        // Elements of another type fail the cast and are skipped, and the four frame profiles are
        // left out by fixed(). An undivided door therefore gives an empty list for both of its
        // stores.
        std::vector<Profile> found;
        for (const StoreRecord& r : store) {
            auto p = std::dynamic_pointer_cast<DoorProfileElement>(r.elementValue);
            if (p && !p->fixed()) {
                found.push_back(p);
            }
        }
        return found;
    }

    // Compared before and after a gesture, this count shows whether a discarded profile left any
    // graphics on the 2D layer.
    int doorLayerItems() const { return layers->doorContainer().numChildren(); }

    std::unique_ptr<VisualizerSpace> space;
    // A plain pointer to the object handed to add(); this class does not delete it.
    Visualizator* layers = nullptr;
    std::unique_ptr<DataController> carcass;
    std::unique_ptr<DoorDataController> editor;
    std::map<QString, double> cost;
    std::map<std::uint32_t, Panels> panels;
    BusRecorder recorder;

  private:
    board_test::DataGuard guard_;
    // Initialised before the constructor body runs, so it holds the value from before the carcass
    // and the doors are set up; the destructor writes it back.
    double savedThickness_ = Data::POLKA_SIZE_3D;
    // Owns the two listener connections, whose lambdas write into cost and panels through this.
    runtime::ConnectionList buses_;
};

// ---- Mounting and dropping ----

TEST_F(DoorDataControllerTest, TwoDoorsShareTheCarcassFrontAboveThePlinth) {
    recorder.clear();
    mount(2);
    ASSERT_EQ(doors().size(), 2u);
    EXPECT_EQ(Data::doorsMounted, 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(door(i).doorNum(), i);
        EXPECT_DOUBLE_EQ(door(i).beginPos(), W * i);
        EXPECT_EQ(door(i).limitWidth(), 187);
        EXPECT_EQ(door(i).limitHeight(), 487);
        EXPECT_DOUBLE_EQ(door(i).cocol(), 0);
        EXPECT_EQ(door(i).verticalStore().size(), 2u);
        EXPECT_EQ(door(i).horyzontalStore().size(), 2u);
        // The top rail owns the whole door; its picture leaves the 8-point strip.
        const Profile up = frame(i, DoorData::UP);
        ASSERT_TRUE(up);
        EXPECT_DOUBLE_EQ(up->profileData()->shirina, W);
        EXPECT_DOUBLE_EQ(up->profileData()->visota, H);
        ASSERT_NE(up->doorTexture(), nullptr);
        // The picture is 8 points smaller than the panel both ways: 179.5 by 479.5 for a panel of
        // 187.5 by 487.5.
        EXPECT_DOUBLE_EQ(up->doorTexture()->width(), W - 8);
        EXPECT_DOUBLE_EQ(up->doorTexture()->height(), H - 8);
        EXPECT_TRUE(frame(i, DoorData::LEFT)->textureFixed());
        ASSERT_EQ(panels[i].size(), 1u);
        EXPECT_EQ(panels[i][0], up->profileData()) << "the price model shares the panel's record";
        // Each door's dimension bar stands over that door.
        EXPECT_DOUBLE_EQ(door(i).dimensionLines().horizontalBar()->x(), 187.0 * i);
    }
    // Profile length is summed in millimetres, not points: the frame of a 750 by 1950 door takes 2
    // * 750 + 2 * 1950 = 5400, and two doors take 10800. Later tests count up from this figure.
    EXPECT_NEAR(cost[CostSignals::UDATE_PROFILE_SUM], 2 * (2 * 750 + 2 * 1950), 1e-6);
    // Door 0 runs on the back rail, door 1 in front of it.
    EXPECT_DOUBLE_EQ(door(0).depphtAdd(), 6);
    EXPECT_DOUBLE_EQ(door(1).depphtAdd(), 0);
    // A larger z lies further back here, which matches door 0 running behind door 1.
    EXPECT_GT(frame(0, DoorData::UP)->plane()->z(), frame(1, DoorData::UP)->plane()->z());
    EXPECT_EQ(recorder.of("storage"),
              QStringList({"storage: reset doors", "storage: set doors data", "storage: set doors data"}));
    // Every profile's bar and plane are in the 3D view; only the panels' planes show.
    EXPECT_EQ(space->doorProfileContainer()->numChildren(), 8);
    EXPECT_EQ(space->doorContainer()->numChildren(), 8);
    EXPECT_TRUE(frame(1, DoorData::UP)->plane()->visible());
    // A horizontal profile owns the panel below it. Nothing lies below the bottom rail, so its
    // plane exists but stays hidden.
    EXPECT_FALSE(frame(1, DoorData::DOWN)->plane()->visible());

    // A new carcass size drops every door and the price model's door lists.
    cost.clear();
    // Only the width changes, so the frame below must come out as 1200 by 1950, again with the 50
    // mm plinth taken off. The emptied containers show that no old door leaves graphics in 2D or
    // 3D.
    Signals::signalData.dispatch(Signals::DATA_NEW_ROVU, 1200, 2000);
    EXPECT_TRUE(doors().empty());
    EXPECT_EQ(cost.count(CostSignals::CLEAR_DOORS_COST), 1u);
    EXPECT_EQ(doorLayerItems(), 0);
    EXPECT_EQ(layers->outlineContainerDoors().numChildren(), 0);
    EXPECT_EQ(space->doorContainer()->numChildren(), 0);
    EXPECT_EQ(space->doorProfileContainer()->numChildren(), 0);
    EXPECT_DOUBLE_EQ(editor->doorsFrameWidth(), 1200);
    EXPECT_DOUBLE_EQ(editor->doorFrameHeight(), 1950);
}

// ---- Splitting ----

TEST_F(DoorDataControllerTest, AProfileAtMidHeightSplitsThePanelAndTheNewPanelTakesItsMaterial) {
    // The brush is set before mounting because new doors take their first picture, name and price
    // from it.
    Data::tempBitmapData = picture(qRgb(200, 120, 40));
    Data::tempDoorName = "Oak";
    Data::tempDoorPrice = 120;
    mount(2);
    const Profile up = frame(1, DoorData::UP);
    ASSERT_EQ(up->profileData()->nazva, "Oak");

    const double mid = H / 2;
    // Both points lie over door 1. The finger's x picks the door and its y gives the height; the
    // profile then stretches across the whole door, from 187.5 to 375, however far along it the
    // finger was.
    const Profile split = place(true, {{W + 60, 200}, {W + 90, mid}});
    ASSERT_TRUE(split);
    ASSERT_TRUE(door(1).holds(*split));
    EXPECT_DOUBLE_EQ(split->posBegin(), W);
    EXPECT_DOUBLE_EQ(split->posEnd(), 2 * W);
    EXPECT_EQ(split->parentBegin(), frame(1, DoorData::LEFT));

    EXPECT_DOUBLE_EQ(up->profileData()->visota, mid) << "the top panel shrinks to the upper half";
    EXPECT_EQ(split->bitmapDataDoor(), up->bitmapDataDoor());
    EXPECT_EQ(split->profileData()->nazva, "Oak");
    EXPECT_DOUBLE_EQ(split->profileData()->price, 120);
    EXPECT_DOUBLE_EQ(split->profileData()->shirina, W);
    // The split is at 243.75, half of 487.5, so the two panels come out equally high.
    EXPECT_DOUBLE_EQ(split->profileData()->visota, H - mid);
    // The material is copied into a second record: a shared one could not hold two panel sizes,
    // nor let one panel be painted without the other.
    EXPECT_NE(split->profileData(), up->profileData()) << "each panel has a record of its own";
    EXPECT_EQ(split->label()->text(), "Oak");

    // A horizontal profile adds one door width, 750 mm, to the 10800 of the two frames.
    EXPECT_NEAR(cost[CostSignals::UDATE_PROFILE_SUM], 10800 + 750, 1e-6);
    ASSERT_EQ(panels[1].size(), 2u);
    EXPECT_EQ(panels[1][0], up->profileData());
    EXPECT_EQ(panels[1][1], split->profileData());
    EXPECT_EQ(panels[0].size(), 1u);
    // The last door leans inward once it holds a horizontal profile.
    EXPECT_EQ(up->sidewaysOffset(), -4);
    EXPECT_EQ(frame(0, DoorData::UP)->sidewaysOffset(), 0);
}

TEST_F(DoorDataControllerTest, TwoPanelsOfADoorShowOnePictureAndTheNextDoorStartsItAgain) {
    mount(2);
    const Profile split = place(true, {{W + 90, 200}});
    const Profile upper = frame(1, DoorData::UP);
    const double doorWidth = 1500 * K / 2;
    const auto& top = upper->textureMaterial()->uvTransform();
    const auto& lower = split->textureMaterial()->uvTransform();
    // One copy of the picture spans the door: each panel shows its share of it.
    EXPECT_NEAR(top.scaleU, (W - 8) / doorWidth, 1e-9);
    // The upper panel is 200 points high and its picture 192, so it shows 192 / 487.5, about 0.394
    // of the copy. The lower one shows (487.5 - 200 - 8) / 487.5, about 0.573.
    EXPECT_NEAR(top.scaleV, (200 - 8) / H, 1e-9);
    EXPECT_NEAR(lower.scaleV, (H - 200 - 8) / H, 1e-9);
    // The lower panel's part starts where the upper panel ends.
    EXPECT_NEAR(lower.offsetU, top.offsetU, 1e-9);
    // Scale times H turns the share back into 192 points; adding the 8-point strip gives 200, the
    // height of the split. Without the strip the lower picture would start 8 points too early and
    // the seam would show.
    EXPECT_NEAR(lower.offsetV, top.offsetV + (top.scaleV * H + 8) / H, 1e-9);
    // Door 1 lies one whole copy to the right of door 0: with the picture repeated, it starts again.
    const auto& first = frame(0, DoorData::UP)->textureMaterial()->uvTransform();
    EXPECT_NEAR(top.offsetU - first.offsetU, 1, 1e-9);
    EXPECT_NEAR(top.offsetV, first.offsetV, 1e-9);

    // A door slid along its rail carries its picture: a panel split off later still lines up.
    Signals::signalData.dispatch(Signals::MOVE_DOOR, 1, 30);
    // The press point does not include the 30 points of the slide: moving a door shifts it in the
    // 3D view, while its 2D place on the board stays put.
    const Profile post = place(false, {{W + 100, 300}});
    ASSERT_TRUE(door(1).holds(*post));
    const auto& right = post->textureMaterial()->uvTransform();
    // The new panel begins 100 points to the right of the door's edge, so its part starts 100 /
    // 187.5, about 0.533 of a copy, further on. The slide of 30 must not appear in this
    // difference.
    EXPECT_NEAR(right.offsetU, lower.offsetU + 100 / doorWidth, 1e-9);
    EXPECT_NEAR(right.offsetV, lower.offsetV, 1e-9);
}

TEST_F(DoorDataControllerTest, AVerticalProfileOwnsThePanelToItsRight) {
    mount(2);
    const Profile split = place(true, {{W + 90, 200}});
    // The finger's height chooses the cell: y = 100 lies between the top rail at 0 and the split
    // at 200, so the post reaches from one to the other and takes both as parents. Its length is
    // 200, not the full door height.
    const Profile post = place(false, {{W + 100, 100}});
    ASSERT_TRUE(door(1).holds(*post));
    EXPECT_EQ(post->parentBegin(), frame(1, DoorData::UP));
    EXPECT_EQ(post->parentEnd(), split);
    EXPECT_DOUBLE_EQ(post->posBegin(), 0);
    EXPECT_DOUBLE_EQ(post->posEnd(), 200);
    const Profile up = frame(1, DoorData::UP);
    EXPECT_DOUBLE_EQ(up->profileData()->shirina, 100) << "the top panel ends at the new profile";
    EXPECT_DOUBLE_EQ(up->profileData()->visota, 200);
    // The post cuts the 187.5-point panel at 100: the top rail keeps the left part and the post
    // owns the remaining 87.5.
    EXPECT_DOUBLE_EQ(post->profileData()->shirina, W - 100);
    EXPECT_DOUBLE_EQ(post->profileData()->visota, 200);
    EXPECT_EQ(post->bitmapDataDoor(), up->bitmapDataDoor());
    // Horizontal owners are listed first, then vertical ones.
    ASSERT_EQ(panels[1].size(), 3u);
    EXPECT_EQ(panels[1].back(), post->profileData());
}

TEST_F(DoorDataControllerTest, ANewProfileStandsOnItsDoorIn3DFromItsFirstMove) {
    mount(3);
    // The door screen sends every door home when a tool is pressed: the outer doors lean inward.
    for (const auto& [index, home] : {std::pair{0, 4}, {1, 0}, {2, -4}}) {
        Signals::signalData.dispatch(Signals::MOVE_DOOR, index, home);
    }
    const double w = 1500 * K / 3;
    // A door is 125 points wide here, so door 2 starts at 250 and the second post stands at 310.
    for (const auto& [index, x] : {std::pair{0, 60.0}, {2, 2 * w + 60}}) {
        const Profile post = place(false, {{x, 100}, {x, 120}});
        ASSERT_TRUE(door(index).holds(*post));
        const Profile rail = frame(index, DoorData::UP);
        EXPECT_EQ(post->sidewaysOffset(), rail->sidewaysOffset()) << "door " << index;
        // Its bar and its panel stand that far off their 2D places, as the door's own panel does.
        const auto width = [](const runtime::gl3d::Mesh& mesh) {
            // A bar is a box and gives its full width. A panel is a plane 8 points narrower than
            // the cell it covers, so 8 is added to get the cell's width.
            const auto* box = dynamic_cast<const runtime::gl3d::BoxGeometry*>(mesh.geometry().get());
            const auto* plane = dynamic_cast<const runtime::gl3d::PlaneGeometry*>(mesh.geometry().get());
            return box ? box->width() : plane ? plane->width() + 8 : 0;
        };
        // A mesh is placed by its centre and the 2D visual by its left edge, so half the width is
        // taken off. What remains is the sideways shift of the door.
        const auto off = [&](const Profile& p, const runtime::gl3d::Mesh& mesh) {
            return mesh.x() - p->visual()->x() - width(mesh) / 2;
        };
        EXPECT_NEAR(off(post, *post->bar()), rail->sidewaysOffset(), 1e-9) << "door " << index;
        EXPECT_NEAR(off(post, *post->plane()), off(rail, *rail->plane()), 1e-9) << "door " << index;
        EXPECT_NEAR(off(rail, *rail->plane()), rail->sidewaysOffset(), 1e-9) << "door " << index;
    }
}

// ---- Strict edges ----

TEST_F(DoorDataControllerTest, AProfileReleasedOnADoorEdgeOrBetweenDoorsIsDiscarded) {
    mount(2);
    const double total = cost[CostSignals::UDATE_PROFILE_SUM];
    // Taken before the first case, so a leftover from any case also shows in the cases after it.
    const int itemsBefore = doorLayerItems();
    struct Case {
        const char* name;
        QPointF release;
    };
    // A profile must lie strictly inside a door. At x = 187.5 it sits exactly on door 1's edge,
    // and 187.2 is past door 0's whole width of 187 but short of door 1. The bottom case uses 487,
    // the whole-point height, and x = 500 is beyond the last door's end at 375.
    const Case cases[] = {
        {"door 1's left edge", {W, 200}},
        {"between door 0's whole-point width and its right profile", {187.2, 200}},
        {"door 0's left edge", {0, 200}},
        {"the top edge", {90, 0}},
        {"the bottom edge", {90, 487}},
        {"outside every door", {500, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The path starts over the middle of door 0, so the profile has been on a door before it
        // reaches the tested point; the place of release decides, not an earlier valid one.
        const Profile profile = place(true, {{90, 200}, c.release});
        ASSERT_TRUE(profile);
        EXPECT_FALSE(profile->exist());
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(door(i).horyzontalStore().size(), 2u);
            EXPECT_EQ(dividers(door(i).verticalStore()).size(), 0u);
        }
        EXPECT_EQ(doorLayerItems(), itemsBefore);
        // Two doors with four frame profiles each make 8 planes; a ninth would belong to the
        // discarded profile.
        EXPECT_EQ(space->doorContainer()->numChildren(), 8);
        EXPECT_DOUBLE_EQ(cost[CostSignals::UDATE_PROFILE_SUM], total);
    }
}

TEST_F(DoorDataControllerTest, AProfileDraggedIntoTheNextDoorIsDeletedAndTheCostsFollow) {
    mount(2);
    const Profile split = place(true, {{90, 200}});
    ASSERT_TRUE(door(0).holds(*split));
    ASSERT_NEAR(cost[CostSignals::UDATE_PROFILE_SUM], 10800 + 750, 1e-6);
    // Cleared after placing, so the stop message found below must come from the drag itself.
    recorder.clear();

    // The second move leaves door 0 for door 1 and deletes the profile. The further move and the
    // release happen with nothing in hand, and must neither revive it nor add it to door 1.
    drag({90, 201}, {{90, 250}, {W + 60, 250}, {W + 60, 300}});
    EXPECT_FALSE(split->exist());
    EXPECT_FALSE(door(0).holds(*split));
    EXPECT_FALSE(door(1).holds(*split));
    EXPECT_EQ(door(1).horyzontalStore().size(), 2u);
    EXPECT_TRUE(recorder.lines().contains("move: Stop drag door2"));
    EXPECT_EQ(editor->dragger(), nullptr);
    EXPECT_NEAR(cost[CostSignals::UDATE_PROFILE_SUM], 10800, 1e-6);
    EXPECT_EQ(panels[0].size(), 1u);
    EXPECT_DOUBLE_EQ(frame(0, DoorData::UP)->profileData()->visota, H) << "the top panel is whole again";
}

TEST_F(DoorDataControllerTest, ADragWorksOnTheDoorHoldingTheProfileWhereverItIsPressed) {
    mount(2);
    // A profile just inside door 1: the left part of its handle lies over door 0.
    const Profile post = place(false, {{W + 5, 200}});
    ASSERT_TRUE(door(1).holds(*post));
    // The press is 7 points left of the post and over door 0, so looking up the door under the
    // finger would give the wrong one. The drag has to work on the door whose store holds the
    // profile.
    drag({W - 2, 200}, {{W + 30, 200}, {W + 50, 220}});
    EXPECT_TRUE(post->exist());
    EXPECT_TRUE(door(1).holds(*post));
    // The profile ends at the finger's own x, 237.5; the 7 points between grip and post are not
    // kept. The top panel is then 50 points wide, measured from door 1's edge.
    EXPECT_DOUBLE_EQ(post->position(), W + 50);
    EXPECT_DOUBLE_EQ(frame(1, DoorData::UP)->profileData()->shirina, 50);
    EXPECT_EQ(door(0).verticalStore().size(), 2u);
}

// ---- The door brush ----

TEST_F(DoorDataControllerTest, TheBrushPaintsATouchedPanelAndTheCostsAreReportedAgain) {
    mount(2);
    const Profile up = frame(0, DoorData::UP);
    const QImage before = up->bitmapDataDoor();
    ASSERT_FALSE(before.isNull()) << "the default door picture";

    // No infill picture has arrived yet: the panel keeps its picture, the costs go out again.
    cost.clear();
    // A press and release at one point, over door 0's only panel. The fixture left the brush
    // picture null, so the tap must not wipe the panel's picture.
    press({90, 300});
    release({90, 300});
    EXPECT_EQ(up->bitmapDataDoor(), before);
    EXPECT_EQ(cost.count(CostSignals::UDATE_PROFILE_SUM), 1u);

    struct Case {
        const char* name;
        QString special;
        bool mirror;
    };
    // Both cases paint the same panel, and their order matters: the plain picture comes second, so
    // it also shows that the mirror state is taken off again.
    const Case cases[] = {{"a mirror infill", DoorProfileElement::MIRROR, true}, {"a picture", "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data::tempBitmapData = picture(c.mirror ? qRgb(220, 220, 230) : qRgb(90, 60, 30));
        Data::DOOR_IMAGE_SPECIAL = c.special;
        Data::tempDoorName = c.name;
        Data::tempDoorPrice = c.mirror ? 300 : 80;
        recorder.clear();
        press({90, 300});
        release({90, 300});
        EXPECT_EQ(up->bitmapDataDoor(), Data::tempBitmapData);
        EXPECT_EQ(up->isMirror(), c.mirror);
        EXPECT_EQ(up->profileData()->nazva, c.name);
        EXPECT_DOUBLE_EQ(up->profileData()->price, Data::tempDoorPrice);
        EXPECT_EQ(up->label()->text(), c.name);
        EXPECT_EQ(recorder.lines().contains("3d: set door mirror"), c.mirror);
        if (c.mirror) {
            // A mirror uses the one material held by the 3D view, while an ordinary picture goes
            // back to the profile's own texture material.
            EXPECT_EQ(up->plane()->material(), space->mirrorMaterial()) << "the 3D view's mirror";
        } else {
            EXPECT_EQ(up->plane()->material(), up->textureMaterial());
            ASSERT_TRUE(up->textureMaterial()->texture());
        }
        ASSERT_EQ(panels[0].size(), 1u);
        // The list is looked at through the reported pointer, so painting must either change that
        // record in place or report a new one.
        EXPECT_EQ(panels[0][0]->nazva, c.name) << "the price model reads the painted record";
        EXPECT_EQ(frame(1, DoorData::UP)->profileData()->nazva, QString()) << "the other door is untouched";
    }
}

// ---- Moving doors and the door screen's other commands ----

TEST_F(DoorDataControllerTest, CommandsWithoutTheirObjectDoNothing) {
    // Tools without doors.
    Signals::signalData.dispatch(Signals::DATA_ADD_HORYZONTAL_DOOR, 0, 0);
    // The tool command arrives before any door is mounted, and no profile is created for the
    // finger to carry.
    EXPECT_EQ(editor->doorExpander(), nullptr);
    mount(2);
    const auto bar = frame(1, DoorData::UP)->bar();
    const double x = bar->x();
    // The index arrives as a double, so it can be one past the last door, negative, fractional or
    // NaN. Such values are ignored rather than rounded: 0.5 does not mean door 0.
    for (double index : {2.0, -1.0, 0.5, double(NAN)}) {
        Signals::signalData.dispatch(Signals::MOVE_DOOR, index, 30);
    }
    EXPECT_DOUBLE_EQ(bar->x(), x);
    Signals::signalData.dispatch(Signals::MOVE_DOOR, 1, 30);
    EXPECT_DOUBLE_EQ(bar->x(), x + 30);
    // The whole door moves, not just the top rail: the left profile takes the same offset.
    EXPECT_EQ(frame(1, DoorData::LEFT)->sidewaysOffset(), 30);

    // Drag ends with no door current, and loading commands with no door being loaded.
    Signals::signalData.dispatch(Signals::DATA_NEW_ROVU, 1500, 2000);
    // The new carcass size has just dropped the doors, so these commands and the loading ones
    // after them meet an editor with nothing current. The list staying empty shows that none of
    // them builds a door on its own.
    Signals::moveSignal.dispatch(Signals::MOVESIGNAL_STOP_DRAG_DOOR, nullptr);
    Signals::moveSignal.dispatch(Signals::EXIT_FROM_DRAG_AREA, nullptr);
    auto record = std::make_shared<RovuElementData>();
    record->elementType = SchemeElement::HORYZONTAL;
    SaveOpenController::uploadSignal.dispatch(SaveOpenController::ADD_DOOR_ELEMENT, record);
    SaveOpenController::uploadSignal.dispatch(SaveOpenController::FIND_PARENTS_DOOR, nullptr);
    Signals::signalData.dispatch(Signals::UPDLOADED_DOORS_NUM, 0, 0);
    Signals::signalData.dispatch(Signals::UPDLOADED_DOORS_NEW_DOOR, 0, 0);
    EXPECT_TRUE(doors().empty());
    EXPECT_EQ(doorLayerItems(), 0);

    // Hiding and showing the door dimension lines reaches every door.
    mount(3);
    Signals::signalData.dispatch(Signals::HIDE_DOOR_OUTLINES, 0, 0);
    for (const auto& board : doors()) {
        EXPECT_FALSE(board->dimensionLines().horizontalBar()->visible());
    }
    Signals::signalData.dispatch(Signals::SHOW_DOOR_OUTLINES, 0, 0);
    EXPECT_TRUE(door(2).dimensionLines().horizontalBar()->visible());
}

// ---- Opened designs ----

class DoorUploadTest : public DoorDataControllerTest {
  protected:
    // Positions are in points, as on the board. Each record gets a fresh id, because records name
    // their parents by id and two equal ids would make that link ambiguous.
    static std::shared_ptr<RovuElementData> record(const QString& type, const QString& name, double position,
                                                   double begin, double end) {
        auto r = std::make_shared<RovuElementData>();
        r->elementType = type;
        r->additionalName = name;
        r->position = position;
        r->posBegin = begin;
        r->posEnd = end;
        r->nameId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        return r;
    }
    static void upload(const std::shared_ptr<RovuElementData>& r) {
        SaveOpenController::uploadSignal.dispatch(SaveOpenController::ADD_DOOR_ELEMENT, r);
    }
    // A door's four frame records, with coordinates the frame must not take.
    void uploadFrame(const QString& upParent, const QImage& upPicture = QImage(), bool upMirror = false) {
        const auto left = record(SchemeElement::VERTICAL, DoorData::LEFT, 999, 999, 999);
        // By default the top rail names the left profile just made. Passing some other text gives
        // it a parent id that matches no record, which is how the test loses a parent on purpose.
        leftId = upParent.isNull() ? left->nameId : upParent;
        upload(left);
        upload(record(SchemeElement::VERTICAL, DoorData::RIGHT, 999, 999, 999));
        const auto up = record(SchemeElement::HORYZONTAL, DoorData::UP, 999, 999, 999);
        up->parentBegin = leftId;
        up->doorBitmap = upPicture;
        up->isMirror = upMirror;
        upId = up->nameId;
        upload(up);
        upload(record(SchemeElement::HORYZONTAL, DoorData::DOWN, 999, 999, 999));
    }

    QString leftId;
    // Overwritten by each uploadFrame() call, as leftId is, so an id needed later has to be copied
    // before the next door.
    QString upId;
};

TEST_F(DoorUploadTest, AnOpenedDesignRebuildsItsDoorsOverTheCurrentCarcass) {
    // One door more than the design holds, so a board that survived the opening would show up in
    // the counts.
    mount(4);
    ASSERT_EQ(doors().size(), 4u);
    // The door screen shows a mirror brush; stored pictures keep their own flag.
    Data::tempBitmapData = picture(qRgb(230, 230, 240));
    Data::DOOR_IMAGE_SPECIAL = DoorProfileElement::MIRROR;
    recorder.clear();

    Signals::signalData.dispatch(Signals::UPDLOADED_DOORS_NUM, 3, 0);
    EXPECT_TRUE(doors().empty()) << "every board that existed is dropped";
    EXPECT_EQ(doorLayerItems(), 0);
    EXPECT_EQ(space->doorContainer()->numChildren(), 0);
    // The count is in place before the first board is built.
    EXPECT_EQ(Data::doorsMounted, 3);

    // Door 0 with a stored split with its material, and a post.
    Signals::signalData.dispatch(Signals::UPDLOADED_DOORS_NEW_DOOR, 0, 0);
    const QImage wood = picture(qRgb(120, 80, 40));
    uploadFrame(QString(), wood, true);
    const QString firstUpId = upId;
    const double doorWidth = 500 * K;
    const auto shelf = record(SchemeElement::HORYZONTAL, QString(), 200, 0, doorWidth);
    shelf->parentBegin = leftId;
    shelf->doorBitmap = wood;
    auto material = std::make_shared<DoorMaterialElement>();
    material->nazva = "Walnut";
    material->price = 90;
    // The record carries only name and price; its sizes are filled in when the door is rebuilt, as
    // the checks on shirina show.
    shelf->profileData = material;
    upload(shelf);
    // The post names the shelf as its parent and runs from it at 200 down to the bottom at 487.5.
    const auto post = record(SchemeElement::VERTICAL, QString(), 60, 200, H);
    post->parentBegin = shelf->nameId;
    upload(post);
    // Sent once all records of the door are in, and it turns the stored ids into links between
    // profiles.
    SaveOpenController::uploadSignal.dispatch(SaveOpenController::FIND_PARENTS_DOOR, nullptr);

    // Door indices from the file that repeat or lie outside the count give way.
    for (double stored : {0.0, 9.0}) {
        // Index 0 is already taken and 9 is outside 0 to 2; the two doors end up as 1 and 2, in
        // the order they arrive.
        Signals::signalData.dispatch(Signals::UPDLOADED_DOORS_NEW_DOOR, stored, 0);
        uploadFrame("no such member");
        SaveOpenController::uploadSignal.dispatch(SaveOpenController::FIND_PARENTS_DOOR, nullptr);
    }

    ASSERT_EQ(doors().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(door(i).doorNum(), i);
        EXPECT_DOUBLE_EQ(door(i).beginPos(), doorWidth * i);
        // The frame comes from the current carcass: the right profiles stand at 125, 250 and 375,
        // not at the stored 999.
        EXPECT_DOUBLE_EQ(frame(i, DoorData::RIGHT)->position(), doorWidth * (i + 1));
        EXPECT_DOUBLE_EQ(frame(i, DoorData::DOWN)->position(), H);
        EXPECT_TRUE(frame(i, DoorData::DOWN)->fixed());
    }
    const Profile up = frame(0, DoorData::UP);
    EXPECT_EQ(up->uniqID(), firstUpId);
    EXPECT_EQ(up->parentBegin(), frame(0, DoorData::LEFT));
    EXPECT_TRUE(up->isMirror()) << "the stored mirror flag";
    EXPECT_DOUBLE_EQ(up->profileData()->visota, 200);

    const std::vector<Profile> split = dividers(door(0).horyzontalStore());
    ASSERT_EQ(split.size(), 1u);
    EXPECT_DOUBLE_EQ(split[0]->position(), 200) << "dividing profiles keep their stored places";
    EXPECT_EQ(split[0]->parentBegin(), frame(0, DoorData::LEFT));
    EXPECT_EQ(split[0]->profileData(), material) << "the stored material record is taken over";
    // The brush is a mirror at this moment, so the flag has to come from the record and not from
    // Data::DOOR_IMAGE_SPECIAL.
    EXPECT_FALSE(split[0]->isMirror()) << "a stored picture is not turned into a mirror by the brush";
    EXPECT_DOUBLE_EQ(split[0]->profileData()->shirina, 60) << "the panel ends at the post";

    const std::vector<Profile> posts = dividers(door(0).verticalStore());
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0]->parentBegin(), split[0]);
    // The shelf's 125-point panel is cut at 60, leaving 65 for the post, with a height of 487.5 -
    // 200 = 287.5.
    EXPECT_DOUBLE_EQ(posts[0]->profileData()->shirina, doorWidth - 60);
    EXPECT_DOUBLE_EQ(posts[0]->profileData()->visota, H - 200);

    // A top rail whose parents are not found is sized within its own door's frame.
    const Profile lost = frame(1, DoorData::UP);
    EXPECT_EQ(lost->parentBegin(), nullptr);
    // With no parents to measure from, the panel falls back to the full door, 125 by 487.5.
    EXPECT_DOUBLE_EQ(lost->profileData()->shirina, doorWidth);
    EXPECT_DOUBLE_EQ(lost->profileData()->visota, H);
    EXPECT_EQ(lost->bitmapDataDoor(), Data::textura)
        << "a top rail stored without a picture shows the default one";
    EXPECT_FALSE(lost->isMirror());

    // The rebuild reports no costs: the 3D view asks for them once the door fade is over.
    EXPECT_TRUE(recorder.of("panels").isEmpty());
    EXPECT_FALSE(recorder.of("cost").contains("cost: update profile summm"));
    EXPECT_EQ(recorder.of("storage").count("storage: set doors data"), 3);
    // Mounting four doors earlier left four entries here; without clearing, the count of three
    // below would fail.
    panels.clear();
    Signals::signalData.dispatch(Signals::UPDATE_SUM_DOORS, 0, 0);
    EXPECT_EQ(panels.size(), 3u);
    // Door 0 lists the panels of its top rail, shelf and post.
    EXPECT_EQ(panels[0].size(), 3u);
}

}  // namespace
