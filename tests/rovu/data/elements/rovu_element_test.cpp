// Carcass members: their 2D forms and drag handle in the layers, their 3D forms placed in points
// (inspected without GL), their areas, the plinth strip, the plan notice and the rounded styling.

#include "rovu/data/elements/RovuElement.h"

#include "EmbedAssets.h"
#include "Signals.h"
#include "rovu/data/elements/RovuElementData.h"
#include "rovu/items/MessageItem.h"
#include "rovu/main/Data.h"
#include "rovu/main/Rovu.h"
#include "rovu/signals/MessageSignal.h"
#include "rovu/signals/SpaceSignals.h"
#include "runtime/assets/AssetManager.h"
#include "runtime/display/NineSliceImage.h"
#include "runtime/display/Texture.h"
#include "runtime/gl3d/BoxGeometry.h"
#include "runtime/gl3d/ColorMaterial.h"
#include "runtime/gl3d/CylinderGeometry.h"
#include "runtime/gl3d/Mesh.h"
#include "runtime/gl3d/ModelLoader.h"
#include "scheme/BoardTestKit.h"
#include "support/BusRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using runtime::gl3d::BoxGeometry;
using runtime::gl3d::Mesh;

namespace {

constexpr double K = 0.25;  // points per millimetre
constexpr double T = 4;     // panel thickness, points
constexpr double D = 400 * K;

std::shared_ptr<RovuElement> member(const QString& type, const QString& kind, double position, double begin,
                                    double end) {
    auto m = std::make_shared<RovuElement>(position, begin, end, nullptr, nullptr, type, kind);
    m->updateVisual();
    return m;
}

// Takes millimetres and converts them to points: shelf(300, 0, 1500) lies at 75 and runs from 0 to
// 375.
std::shared_ptr<RovuElement> shelf(double yMm, double fromMm, double toMm) {
    return member(SchemeElement::HORYZONTAL, RovuElement::POLKA, yMm * K, fromMm * K, toMm * K);
}

class RovuElementTest : public testing::Test {
  protected:
    // The globals are set before a test makes its members, whose layout depends on them: at 0.25
    // the 1500 x 2000 x 400 mm carcass is 375 x 500 x 100 points. ROVU_X and ROVU_Y shift the
    // carcass on the stage, so touch positions must add them.
    void SetUp() override {
        Data::KOEF = K;
        Data::ROVU_X = 100;
        Data::ROVU_Y = 50;
        Data::REAL_WIDHT = 1500;
        Data::REAL_HEIGHT = 2000;
        Data::REAL_DEPTH = 400;
        Data::POLKA_SIZE_3D = T;
        Data::ROUNDED = nullptr;
        SchemeElement::DRAGVIUSAL_WID = 20;
        EmbedAssets::initResources();
        auto assets = std::make_shared<runtime::AssetManager>();
        assets->addTexture("rect", runtime::Texture::fromImage(QImage(300, 150, QImage::Format_ARGB32)));
        Rovu::assets = assets;
        // The 3D view gives every board the carcass material when it is added.
        viewConnection_ = SpaceSignals::visualizer3DSignal.add(
            [this](const QString& command, const std::shared_ptr<runtime::gl3d::ObjectContainer3D>& object,
                   QPointF, double, double) {
                // Boards and drawers come with this command, rails with another, so a rail is not
                // given this material. Later checks compare against the shared pointer to see
                // whether a part took over the very same material.
                if (command == SpaceSignals::ADD_POLKA_SPACE) {
                    if (auto mesh = std::dynamic_pointer_cast<Mesh>(object)) {
                        mesh->setMaterial(carcassMaterial);
                    }
                }
            });
        layers = std::make_unique<board_test::LayerStack>();
    }

    void TearDown() override {
        layers.reset();
        // The listener captures this, so it is cut off before the fixture goes away.
        viewConnection_.disconnect();
        Rovu::assets = nullptr;
        Data::ROUNDED = savedRounded_;
        Data::POLKA_SIZE_3D = savedThickness_;
        Data::REAL_DEPTH = savedDepth_;
    }

    static std::shared_ptr<Mesh> loadRoundedModel() {
        QString error;
        auto model = runtime::gl3d::ModelLoader::loadFile(":/assets/models/rounded_shelf.3ds", &error);
        EXPECT_TRUE(model) << error.toStdString();
        return model;
    }

    std::shared_ptr<runtime::gl3d::Material> carcassMaterial =
        std::make_shared<runtime::gl3d::ColorMaterial>(0x808080);
    std::unique_ptr<board_test::LayerStack> layers;

  private:
    board_test::DataGuard guard_;
    // Initialised when the fixture is constructed, which gtest does before it calls SetUp(), so
    // these hold the values from before the test. Filled in after the assignments in SetUp(), they
    // would save the test's own values.
    std::shared_ptr<Mesh> savedRounded_ = Data::ROUNDED;
    double savedThickness_ = Data::POLKA_SIZE_3D;
    int savedDepth_ = Data::REAL_DEPTH;
    runtime::ScopedConnection viewConnection_;
};

// ---- Areas ----

struct AreaCase {
    // Lengths are in millimetres and areas in square millimetres. square is what getSquare()
    // should return, dvp what getDVPsquare() should return.
    const char* name;
    QString type;
    QString kind;
    double lengthMm;
    bool buildIn;
    bool active;
    int depthMm;
    double square;
    double dvp;
};

// A shelf counts length times depth, 800 x 400 = 320000. A built-in side counts a 100 mm strip,
// 2000 x 100 = 200000, although the carcass is 600 deep. A drawer counts two walls along the depth
// and two along its width, each 180 high: 144000 + 180000 = 324000, with the 500 x 400 bottom
// reported separately.
TEST_F(RovuElementTest, AreasInSquareMillimetres) {
    const std::vector<AreaCase> cases = {
        {"shelf", SchemeElement::HORYZONTAL, RovuElement::POLKA, 800, false, true, 400, 800.0 * 400, 0},
        {"built-in side, any carcass depth", SchemeElement::VERTICAL, RovuElement::POLKA, 2000, true, true,
         600, 2000.0 * 100, 0},
        {"drawer", SchemeElement::HORYZONTAL, RovuElement::YACHIK, 500, false, true, 400,
         2 * 400.0 * 180 + 2 * 500.0 * 180, 500.0 * 400},
        {"rail", SchemeElement::HORYZONTAL, RovuElement::VESHALKA, 800, false, true, 400, 0, 0},
        {"inactive shelf", SchemeElement::HORYZONTAL, RovuElement::POLKA, 800, false, false, 400, 0, 0},
    };
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(c.name);
        Data::REAL_DEPTH = c.depthMm;
        // The member starts at 100 mm, so an 800 mm one runs from 25 to 225 points. The area must
        // therefore come from the difference of the ends, not from the far end alone.
        auto m = member(c.type, c.kind, 300 * K, 100 * K, (100 + c.lengthMm) * K);
        m->setBuildIn(c.buildIn);
        m->setActive(c.active);
        EXPECT_NEAR(m->getSquare(), c.square, 1e-6);
        EXPECT_NEAR(m->getDVPsquare(), c.dvp, 1e-6);
        m->disposeElement();
    }
}

// ---- Constructor: what reaches the views ----

TEST_F(RovuElementTest, EachKindReachesTheViewsWithItsForm) {
    BusRecorder bus;
    // One recorder watches both signals, so lines() also shows the order between 3D and 2D, while
    // of() picks out one of them. The two 2D additions are the member's form and its drag handle.
    bus.watch("3d", SpaceSignals::visualizer3DSignal).watch("2d", VisualSignals::signalVisual);

    auto board = member(SchemeElement::HORYZONTAL, RovuElement::POLKA, 100, 0, 200);
    EXPECT_EQ(bus.lines(),
              QStringList({"3d: add polka", "2d: add visual elemetn", "2d: add visual elemetn"}));
    EXPECT_TRUE(board->box());
    EXPECT_FALSE(board->isEraser());

    bus.clear();
    auto rail = member(SchemeElement::HORYZONTAL, RovuElement::VESHALKA, 100, 0, 200);
    EXPECT_EQ(bus.of("3d"), QStringList({"3d: add veshalka"}));
    ASSERT_TRUE(rail->cylinder());
    // The bar's radius is 0.8 of a panel's thickness, 3.2 points. The quarter turn about Z lays
    // the cylinder along the horizontal member.
    EXPECT_DOUBLE_EQ(rail->cylinder()->topRadius(), 0.8 * T);
    EXPECT_DOUBLE_EQ(rail->mesh()->rotationZ(), 90);
    EXPECT_TRUE(rail->isEraser());

    bus.clear();
    auto drawer = member(SchemeElement::HORYZONTAL, RovuElement::YACHIK, 100, 0, 200);
    EXPECT_EQ(bus.lines(),
              QStringList({"2d: add visual elemetn", "3d: add polka", "2d: add visual elemetn"}));
    EXPECT_TRUE(dynamic_cast<runtime::NineSliceImage*>(drawer->visual()));
    EXPECT_TRUE(drawer->fluid());
    EXPECT_DOUBLE_EQ(drawer->vacuumArea(), 180 * K);
    ASSERT_TRUE(drawer->drawerFront());
    // The front takes the material the 3D view gave the box; its handle is a light colour.
    EXPECT_EQ(drawer->drawerFront()->material(), carcassMaterial);
    ASSERT_EQ(drawer->drawerFront()->numChildren(), 1);
    auto handle = std::dynamic_pointer_cast<Mesh>(drawer->drawerFront()->children().front());
    auto handleColour = std::dynamic_pointer_cast<runtime::gl3d::ColorMaterial>(handle->material());
    ASSERT_TRUE(handleColour);
    EXPECT_EQ(handleColour->color(), RovuElement::HANDLE_COLOR);

    // The 2D forms take no touches; every object is in the content layer.
    for (const auto& m : {board, rail, drawer}) {
        EXPECT_FALSE(m->visual()->touchable());
    }
    EXPECT_EQ(layers->held(layers->content), 6);
    for (const auto& m : {board, rail, drawer}) {
        m->disposeElement();
    }
    EXPECT_EQ(layers->held(layers->content), 0);
}

// ---- Layout in 2D ----

TEST_F(RovuElementTest, TwoDimensionalFormsFollowTheMember) {
    auto partition = member(SchemeElement::VERTICAL, RovuElement::POLKA, 500 * K, 0, 2000 * K);
    // The form starts at the member's position, 500 mm x 0.25 = 125, is 2 points wide and as long
    // as the member, 2000 mm or 500 points.
    EXPECT_EQ(partition->visual()->bounds(), QRectF(125, 0, 2, 500));

    // A loaded shelf is a 2-point line; the shelf tool gives it a 5 mm clearance.
    auto loaded = shelf(300, 0, 1500);
    EXPECT_EQ(loaded->visual()->bounds(), QRectF(0, 75, 375, 2));
    // The clearance is added to the line: 5 mm are 1.25 points, so the form becomes 3.25 high once
    // updateVisual() has laid it out again. The drawer below has 180 mm from the start, giving 2 +
    // 45 = 47.
    loaded->setVacuumArea(5 * K);
    loaded->updateVisual();
    EXPECT_DOUBLE_EQ(loaded->visual()->height(), 2 + 5 * K);

    auto drawer = member(SchemeElement::HORYZONTAL, RovuElement::YACHIK, 1000 * K, 0, 500 * K);
    EXPECT_EQ(drawer->visual()->bounds(), QRectF(0, 250, 125, 2 + 180 * K));
    for (const auto& m : {partition, loaded, drawer}) {
        m->disposeElement();
    }
}

TEST_F(RovuElementTest, HandleNearTopOrBottomIsPulledTowardTheMiddle) {
    // A 600-point carcass: 2400 mm at 0.25.
    Data::REAL_HEIGHT = 2400;
    // Centred on its member, a 26-point handle starts 13 points above it, as at 300. At 0 and 600
    // half of it would lie outside the carcass, so it is kept 2.6 points, a tenth of its size,
    // inside: its top is at 2.6, or at 600 - 26 - 2.6 = 571.4.
    SchemeElement::DRAGVIUSAL_WID = 26;
    struct Case {
        double position;
        double expectedTop;
    };
    for (const Case c : {Case{0, 2.6}, Case{600, 600 - 28.6}, Case{300, 300 - 13}}) {
        SCOPED_TRACE(c.position);
        auto m = member(SchemeElement::HORYZONTAL, RovuElement::POLKA, c.position, 0, 200);
        runtime::TouchDispatcher touches(*layers->root);
        // Probing the handle's top edge through the dispatcher: just above it hits nothing.
        std::vector<runtime::DisplayObject*> targets;
        // Both phases of a touch are reported, so each probe adds two entries: indices 0 and 2 are
        // the presses, the first 0.2 points below the expected edge and the second 0.2 above it.
        runtime::ScopedConnection probe =
            touches.stageTouches().add([&](const runtime::Touch& touch) { targets.push_back(touch.target); });
        const QPointF origin(Data::ROVU_X, Data::ROVU_Y);
        touches.touchBegan(origin + QPointF(100, c.expectedTop + 0.2), 1);
        touches.touchEnded(origin + QPointF(100, c.expectedTop + 0.2), 2);
        touches.touchBegan(origin + QPointF(100, c.expectedTop - 0.2), 3);
        touches.touchEnded(origin + QPointF(100, c.expectedTop - 0.2), 4);
        ASSERT_EQ(targets.size(), 4u);
        EXPECT_NE(targets[0], nullptr);
        EXPECT_EQ(targets[2], nullptr);
        m->disposeElement();
    }
}

TEST_F(RovuElementTest, PressOnTheHandleStartsADragUnlessFixed) {
    auto partition = member(SchemeElement::VERTICAL, RovuElement::POLKA, 500 * K, 0, 2000 * K);
    auto frame = member(SchemeElement::VERTICAL, RovuElement::POLKA, 1000 * K, 0, 2000 * K);
    frame->setFixed(true);
    std::vector<std::pair<QString, std::shared_ptr<SchemeElement>>> moves;
    runtime::ScopedConnection listen =
        Signals::moveSignal.add([&](const QString& command, const std::shared_ptr<SchemeElement>& m) {
            moves.emplace_back(command, m);
        });
    runtime::TouchDispatcher touches(*layers->root);
    const QPointF origin(Data::ROVU_X, Data::ROVU_Y);
    int clock = 0;
    for (const auto& target : {partition, frame}) {
        // The grip is in stage coordinates: the carcass origin plus the member's own position,
        // half a point past its line and 300 points down. Both panels are pressed in the same way,
        // and the fixed one must send nothing.
        const QPointF grip = origin + QPointF(target->position() + 0.5, 300);
        touches.touchBegan(grip, ++clock);
        touches.touchMoved(grip + QPointF(3, 0), ++clock);
        touches.touchEnded(grip + QPointF(3, 0), ++clock);
    }
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].first, Signals::MOVESIGNAL_START_DRAG);
    EXPECT_EQ(moves[0].second, partition);

    // A member taken off its board announces the end of the drag.
    partition->stopDrag();
    // The end of a drag is sent without a member, so listeners must expect null with the stop
    // command.
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[1].first, Signals::MOVESIGNAL_STOP_DRAG);
    EXPECT_EQ(moves[1].second, nullptr);
    partition->disposeElement();
    frame->disposeElement();
}

// ---- Layout in 3D ----

TEST_F(RovuElementTest, FramePanelReachesTheFrontAndInnerPanelsStandBack) {
    // The left frame side: from the front plane to the back, one thickness taller with setLonger.
    auto side = member(SchemeElement::VERTICAL, RovuElement::POLKA, 0, 0, 2000 * K);
    side->setFixed(true);
    side->setLonger();
    // A mesh's position is its centre, hence the halves: the panel is 504 points high and its y of
    // -252 puts it between 0 and -504. In 3D y points up, so places below the carcass top are
    // negative.
    auto sideBox = side->box();
    EXPECT_DOUBLE_EQ(sideBox->width(), T);
    EXPECT_DOUBLE_EQ(sideBox->height(), 500 + T);
    EXPECT_DOUBLE_EQ(sideBox->depth(), D);
    EXPECT_DOUBLE_EQ(side->mesh()->x(), T / 2);
    EXPECT_DOUBLE_EQ(side->mesh()->y(), -(500 + T) / 2 - T + T);
    EXPECT_DOUBLE_EQ(side->mesh()->z() - sideBox->depth() / 2, 0);  // front face on the front plane
    EXPECT_DOUBLE_EQ(side->mesh()->z() + sideBox->depth() / 2, D);  // back face on the back

    // An inner partition: its front 3.2 thicknesses behind the front plane, its back on the back.
    auto partition = member(SchemeElement::VERTICAL, RovuElement::POLKA, 500 * K, 100 * K, 2000 * K);
    // 100 to 2000 mm are 475 points. The inset at the front is 3.2 x 4 = 12.8 points, which leaves
    // 87.2 of the 100-point depth. Both faces are checked, so depth and centre have to agree.
    auto box = partition->box();
    EXPECT_DOUBLE_EQ(box->height(), 475);
    EXPECT_DOUBLE_EQ(partition->mesh()->x(), 125 + T / 2);
    EXPECT_DOUBLE_EQ(partition->mesh()->y(), -25 - 475.0 / 2 - T);
    EXPECT_DOUBLE_EQ(partition->mesh()->z() - box->depth() / 2, 3.2 * T);
    EXPECT_DOUBLE_EQ(partition->mesh()->z() + box->depth() / 2, D);

    // An inner shelf: from one thickness right of its left end to its right end, under its line.
    auto board = shelf(300, 500, 1500);
    // 500 to 1500 mm are 125 to 375 points. A partition at 125 fills 125 to 129, so the shelf's
    // box starts one thickness in, at 129, and is 246 wide.
    auto shelfBox = board->box();
    EXPECT_DOUBLE_EQ(shelfBox->width(), 250 - T);
    EXPECT_DOUBLE_EQ(shelfBox->height(), T);
    EXPECT_DOUBLE_EQ(board->mesh()->x() - shelfBox->width() / 2, 125 + T);
    EXPECT_DOUBLE_EQ(board->mesh()->x() + shelfBox->width() / 2, 375);
    EXPECT_DOUBLE_EQ(board->mesh()->y() + T / 2, -75);
    EXPECT_DOUBLE_EQ(board->mesh()->z() - shelfBox->depth() / 2, 3.2 * T);
    const auto top = shelfBox->uvTransform(BoxGeometry::Top);
    EXPECT_EQ(top.quarterTurns, 1);
    EXPECT_DOUBLE_EQ(top.scaleU, 12);

    // Built in: only a 100 mm strip at the front.
    partition->setBuildIn(true);
    // box is the geometry fetched before the change, so setBuildIn() has to resize it in place.
    // 100 mm are 25 points; less the 12.8 inset that gives a depth of 12.2, now starting at the
    // front plane.
    EXPECT_DOUBLE_EQ(box->depth(), 100 * K - 3.2 * T);
    EXPECT_DOUBLE_EQ(partition->mesh()->z() - box->depth() / 2, 0);
    for (const auto& m : {side, partition, board}) {
        m->disposeElement();
    }
}

TEST_F(RovuElementTest, RailAndDrawerPlacement) {
    auto rail = member(SchemeElement::HORYZONTAL, RovuElement::VESHALKA, 400 * K, 0, 800 * K);
    // The bar runs from the left panel's inner face at 4 to the far end at 200: its length is 196
    // and its centre 98 + 4 = 102. It hangs at half the depth, 50.
    EXPECT_DOUBLE_EQ(rail->cylinder()->height(), 200 - T);
    EXPECT_DOUBLE_EQ(rail->mesh()->x(), (200 - T) / 2 + T);
    EXPECT_DOUBLE_EQ(rail->mesh()->y(), -100);
    EXPECT_DOUBLE_EQ(rail->mesh()->z(), D / 2);

    auto drawer = member(SchemeElement::HORYZONTAL, RovuElement::YACHIK, 1000 * K, 0, 500 * K);
    auto box = drawer->box();
    // The heights derive from this 45-point clearance: 0.8 of it, 36, for the box and 0.94, 42.3,
    // for the front. The box's centre lies half its height and one thickness below the drawer's
    // line, at -250 - 18 - 4 = -272. Two insets of 12.8 leave a depth of 74.4.
    const double vacuum = 180 * K;
    EXPECT_DOUBLE_EQ(box->width(), 125 - 10);
    EXPECT_DOUBLE_EQ(box->height(), 0.8 * vacuum);
    EXPECT_DOUBLE_EQ(box->depth(), D - 2 * 3.2 * T);
    EXPECT_DOUBLE_EQ(drawer->mesh()->y(), -250 - 0.4 * vacuum - T);
    auto front = std::dynamic_pointer_cast<BoxGeometry>(drawer->drawerFront()->geometry());
    EXPECT_DOUBLE_EQ(front->width(), 125 - T);
    EXPECT_DOUBLE_EQ(front->height(), 0.94 * vacuum);
    EXPECT_DOUBLE_EQ(drawer->drawerFront()->z(), -D / 2 + 0.6 * 3.2 * T);
    // The handle sits on the front and stays behind the closed doors: the panels of the doors on
    // the rear rail lie two thicknesses behind the front plane.
    auto handle = std::dynamic_pointer_cast<Mesh>(drawer->drawerFront()->children().front());
    const double handleDepth = std::dynamic_pointer_cast<BoxGeometry>(handle->geometry())->depth();
    // The handle is a child of the front and the front a child of the box mesh, so their z values
    // are relative and must be added up before they are compared with the carcass. A smaller z is
    // nearer to the front plane.
    const double frontFace = drawer->mesh()->z() + drawer->drawerFront()->z() - front->depth() / 2;
    const double handleNear =
        drawer->mesh()->z() + drawer->drawerFront()->z() + handle->z() - handleDepth / 2;
    EXPECT_LT(handleNear, frontFace) << "standing out of the front";
    EXPECT_GE(handle->z() + handleDepth / 2, -front->depth() / 2) << "touching the front";
    EXPECT_GT(handleNear, 2 * T) << "behind the rear doors";
    rail->disposeElement();
    drawer->disposeElement();
}

TEST_F(RovuElementTest, MarkerShrinksABoardTo50Points) {
    auto board = shelf(300, 0, 1000);
    // The point given is the centre of the 10-point square, hence the corner at 35, 55. The 3D
    // board is placed from that corner: 50 wide, it has its centre at x = 60, and its y is -55 - 6
    // = -61.
    board->clearVisual(40, 60);
    EXPECT_EQ(board->visual()->bounds(), QRectF(35, 55, 10, 10));
    EXPECT_DOUBLE_EQ(board->box()->width(), 50);
    EXPECT_DOUBLE_EQ(board->box()->height(), T);
    EXPECT_DOUBLE_EQ(board->mesh()->x(), 35 + 25);
    EXPECT_DOUBLE_EQ(board->mesh()->y(), -55 - 1.5 * T);
    board->disposeElement();
}

TEST_F(RovuElementTest, PlinthStripUnderTheCarcassBottom) {
    auto bottom = shelf(2000, 0, 1500);
    bottom->setFixed(true);
    EXPECT_FALSE(bottom->cocolStrip());
    bottom->updateCocol();  // no strip: nothing happens
    EXPECT_EQ(bottom->mesh()->numChildren(), 0);

    const double band = 50 * K;
    // The bottom lies at 500 points and the 50 mm band is 12.5. Raising it means subtracting in
    // 2D, where y grows downward, giving 487.5, and adding in 3D, giving -500 - 2 + 12.5 = -489.5.
    bottom->setElementPositionCocol(band);
    EXPECT_DOUBLE_EQ(bottom->visual()->y(), 500 - band);
    EXPECT_DOUBLE_EQ(bottom->mesh()->y(), -500 - T / 2 + band);
    ASSERT_TRUE(bottom->cocolStrip());
    // The strip is a child of the bottom panel, so its y and z are relative to the panel's centre:
    // half the band below it, and 10 points behind the panel's front face. Its z therefore has to
    // be computed again whenever the panel's depth changes.
    auto strip = std::dynamic_pointer_cast<BoxGeometry>(bottom->cocolStrip()->geometry());
    EXPECT_DOUBLE_EQ(strip->width(), 375);
    EXPECT_DOUBLE_EQ(strip->height(), band);
    EXPECT_DOUBLE_EQ(bottom->cocolStrip()->y(), -band / 2);
    EXPECT_DOUBLE_EQ(bottom->cocolStrip()->z(), -bottom->box()->depth() / 2 + 10);
    // A later layout (a drag elsewhere, built-in) keeps the band.
    bottom->setBuildIn(true);
    EXPECT_DOUBLE_EQ(bottom->visual()->y(), 500 - band);
    EXPECT_DOUBLE_EQ(bottom->cocolStrip()->z(), -bottom->box()->depth() / 2 + 10);

    // A side extension's bottom is raised without a strip, and keeps the height in its record.
    auto extensionBottom = shelf(2000, 0, 300);
    extensionBottom->setElementPositionCocolPristroyka(band);
    EXPECT_FALSE(extensionBottom->cocolStrip());
    EXPECT_DOUBLE_EQ(extensionBottom->mesh()->y(), -500 - T / 2 + band);
    EXPECT_DOUBLE_EQ(extensionBottom->serializData()->cocolHei, band);
    bottom->disposeElement();
    extensionBottom->disposeElement();
}

TEST_F(RovuElementTest, BackPanelSpansTheExtensionAlongTheBack) {
    auto back = member(SchemeElement::VERTICAL, RovuElement::POLKA, 0, 0, 2000 * K);
    back->setFixed(true);
    back->setElementDepth(300 * K);
    // After the quarter turn about Y the box's depth runs along x. The extension is 300 mm or 75
    // points deep; 6 less gives 69, and a centre at 34.5 + 2 = 36.5 makes the panel run from 2 to
    // 71.
    back->setBack();
    EXPECT_DOUBLE_EQ(back->mesh()->rotationY(), 90);
    EXPECT_DOUBLE_EQ(back->mesh()->z(), D);
    EXPECT_DOUBLE_EQ(back->box()->depth(), 75 - 6);
    EXPECT_DOUBLE_EQ(back->mesh()->x(), (75 - 6) / 2.0 + 2);
    back->disposeElement();
}

// ---- Notice and disposal ----

TEST_F(RovuElementTest, DisposalWithdrawsTheNoticeAndEverything) {
    std::vector<std::pair<QString, std::shared_ptr<MessageItem>>> notices;
    runtime::ScopedConnection listen =
        MessageSignal::messageSignal.add([&](const QString& command, const std::shared_ptr<MessageItem>& m) {
            notices.emplace_back(command, m);
        });
    BusRecorder bus;
    bus.watch("3d", SpaceSignals::visualizer3DSignal);

    auto drawer = member(SchemeElement::HORYZONTAL, RovuElement::YACHIK, 1000 * K, 0, 500 * K);
    drawer->addError(2);
    drawer->addError(2);  // one notice per member
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].first, MessageSignal::ADD_MESSAGE);
    EXPECT_EQ(notices[0].second->itemCode, 2);
    EXPECT_TRUE(notices[0].second->popUpFlag);
    EXPECT_TRUE(notices[0].second->addAnyWay);

    // Both pointers are held so that the parts can still be examined after disposal. The recorder
    // is cleared next, so the single removal line it shows later proves that the second disposal
    // sends nothing.
    const auto front = drawer->drawerFront();
    auto geometry = drawer->box();
    bus.clear();
    drawer->disposeElement();
    drawer->disposeElement();  // a second disposal does nothing
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[1].first, MessageSignal::REMOVE_MESSAGE);
    EXPECT_EQ(notices[1].second, notices[0].second);
    EXPECT_FALSE(drawer->notice());
    EXPECT_EQ(bus.lines(), QStringList({"3d: remove polka from 3d"}));
    EXPECT_FALSE(drawer->exist());
    EXPECT_EQ(drawer->mesh()->numChildren(), 0);
    EXPECT_FALSE(drawer->mesh()->geometry());
    EXPECT_FALSE(front->geometry());
    EXPECT_GE(geometry->disposals(), 1u);
    EXPECT_EQ(layers->held(layers->content), 0);
}

TEST_F(RovuElementTest, HideTakesBothObjectsOutAndBack) {
    auto board = shelf(300, 0, 1000);
    // hide() takes out the form and the handle without disposing the member, so the same two can
    // be put back.
    board->hide(true);
    EXPECT_EQ(layers->held(layers->content), 0);
    board->hide(false);
    EXPECT_EQ(layers->held(layers->content), 2);
    board->disposeElement();
}

// ---- Rounded and square styling ----

TEST_F(RovuElementTest, RoundedStylingAppliesToShelvesOnly) {
    Data::ROUNDED = loadRoundedModel();
    // Without the model rounded() stays false for a shelf too, so the checks below would say
    // nothing about the kinds; the test stops here instead.
    ASSERT_TRUE(Data::ROUNDED);
    auto drawer = member(SchemeElement::HORYZONTAL, RovuElement::YACHIK, 1000 * K, 0, 300 * K);
    auto rail = member(SchemeElement::HORYZONTAL, RovuElement::VESHALKA, 400 * K, 0, 300 * K);
    auto partition = member(SchemeElement::VERTICAL, RovuElement::POLKA, 100, 0, 200);
    const double drawerWidth = drawer->box()->width();
    for (const auto& m : {drawer, rail, partition}) {
        m->setRound(true);
        EXPECT_FALSE(m->rounded());
        // Square styling follows a rounding that was not applied, so there is nothing to restore,
        // and it must not rebuild the drawer or the rail as a plain board.
        m->setKvadra();
    }
    // The drawer keeps its box, front and handle; the rail its bar.
    EXPECT_DOUBLE_EQ(drawer->box()->width(), drawerWidth);
    ASSERT_TRUE(drawer->drawerFront());
    EXPECT_EQ(drawer->mesh()->numChildren(), 1);
    EXPECT_TRUE(rail->cylinder());
    EXPECT_GT(partition->box()->height(), 0);
    for (const auto& m : {drawer, rail, partition}) {
        m->disposeElement();
    }
}

TEST_F(RovuElementTest, RoundedCopyCoversTheSquareShelfExactly) {
    Data::ROUNDED = loadRoundedModel();
    ASSERT_TRUE(Data::ROUNDED);
    for (const bool left : {true, false}) {
        SCOPED_TRACE(left ? "left" : "right");
        auto board = shelf(300, 0, 300);
        // Taken before setRound(), which brings the box's width down to 0, so that the copy can be
        // measured against the square board. For 0 to 300 mm the width is 75 - 4 = 71.
        const double width = board->box()->width();
        const double depth = board->box()->depth();
        board->setRound(left);
        ASSERT_TRUE(board->rounded());
        EXPECT_DOUBLE_EQ(board->box()->width(), 0);
        EXPECT_FALSE(board->visual()->visible());
        ASSERT_EQ(board->mesh()->numChildren(), 1);
        auto copy = std::dynamic_pointer_cast<Mesh>(board->mesh()->children().front());
        EXPECT_EQ(copy->material(), carcassMaterial);
        EXPECT_DOUBLE_EQ(copy->rotationY(), left ? 180 : 90);
        // At 90 degrees the model's own width and depth change places, so the two sides need their
        // scales on different axes. The extent is measured in the parent, after the turn, so the
        // same checks fit both.
        const auto extent = copy->boundsInParent();
        EXPECT_NEAR(extent.width(), width, 1e-3);
        EXPECT_NEAR(extent.depth(), depth, 1e-3);
        EXPECT_NEAR(extent.height(), T, 1e-3);
        EXPECT_NEAR(extent.min().x(), -width / 2, 1e-3);
        EXPECT_NEAR(extent.min().z(), -depth / 2, 1e-3);

        // Re-applied after the shelf is stretched: the copy follows the new size, one copy only.
        board->setPosEnd(400 * K);
        board->updateVisual();
        board->setRound(left);
        ASSERT_EQ(board->mesh()->numChildren(), 1);
        copy = std::dynamic_pointer_cast<Mesh>(board->mesh()->children().front());
        EXPECT_NEAR(copy->boundsInParent().width(), 100 - T, 1e-3);

        // Square again: the full box, the copy let go; styled shelves show in 3D only.
        board->setKvadra();
        EXPECT_FALSE(board->rounded());
        EXPECT_EQ(board->mesh()->numChildren(), 0);
        // Squaring releases the copy's geometry, while the model in Data::ROUNDED must keep its
        // own because further shelves are made from it.
        EXPECT_FALSE(copy->geometry());
        EXPECT_DOUBLE_EQ(board->box()->width(), 100 - T);
        EXPECT_FALSE(board->visual()->visible());
        board->disposeElement();
    }
    // The loaded model itself is untouched.
    EXPECT_TRUE(Data::ROUNDED->geometry());
}

TEST_F(RovuElementTest, RoundedStyleWaitsForTheModel) {
    auto board = shelf(300, 0, 300);
    // SetUp() left Data::ROUNDED null. The request is remembered and the shelf stays square, 75 -
    // 4 = 71 wide and without a child mesh, until a layout finds the model.
    board->setRound(true);
    EXPECT_FALSE(board->rounded());
    EXPECT_TRUE(board->roundPending());
    EXPECT_DOUBLE_EQ(board->box()->width(), 75 - T);
    EXPECT_EQ(board->mesh()->numChildren(), 0);

    Data::ROUNDED = loadRoundedModel();
    board->updateVisual();  // the next layout takes the rounded form
    EXPECT_TRUE(board->rounded());
    EXPECT_EQ(board->mesh()->numChildren(), 1);
    board->disposeElement();
    EXPECT_EQ(board->mesh()->numChildren(), 0);
}

}  // namespace
