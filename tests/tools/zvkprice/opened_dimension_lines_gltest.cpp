// The dimension lines of an opened design measure what is drawn: over a table of designs written by
// hand (one to four bays, with and without side extensions, with and without a plinth), each opened
// in a fresh program and after a design with both side extensions, the width bracket's ends lie on
// the carcass's outer sides, each segment's ends on the partitions, every label's number is the
// distance it spans in millimetres, and a drawer lies within its section's sides, in 2D and in 3D.
#include "RunningProgram.h"

#include "iface/screens/FillRovuScreen.h"
#include "iface/screens/SelectSizeScreen.h"
#include "rovu/controller/SaveOpenController.h"
#include "rovu/data/elements/RovuElement.h"
#include "rovu/outline/OutlineElement.h"
#include "rovu/outline/Outliner.h"
#include "runtime/display/Quad.h"
#include "runtime/gl3d/BoxGeometry.h"
#include "runtime/gl3d/Mesh.h"
#include "runtime/ui/Label.h"
#include "scheme/SchemeDataHolder.h"

#include <QStringList>

#include <cmath>

namespace {

// A carcass as its file describes it, in millimetres.
struct Carcass {
    const char* what;
    int width;
    std::vector<int> partitions;  // from the left side, ascending
    int plinth = 0;               // 0: none
    int left = 0;                 // side extension widths; 0: none
    int right = 0;
    bool drawer = false;  // in the last bay
    double koef = 0.2;    // the scale the file was written at
    int height = 2200;
};

QByteArray designFile(const Carcass& c) {
    const double k = c.koef;
    const double W = c.width * k;
    const double H = c.height * k;
    auto design = std::make_shared<runtime::amf::Object>();
    design->set("x", QString::number(c.width).toStdString());
    design->set("y", QString::number(c.height).toStdString());
    design->set("z", "500");
    design->set("cocol", QString::number(c.plinth * k).toStdString());
    design->set("koef", k);
    std::vector<runtime::amf::Value> vert = {
        frame("left", 0, 0, H, "vertical"), frame("right", W, 0, H, "vertical"),
        frame("up", 0, 0, W, "horyzont"), frame("down", H, 0, W, "horyzont")};
    std::string leftOfLastBay = "left--1";
    double lastBay = 0;
    for (std::size_t i = 0; i < c.partitions.size(); ++i) {
        const std::string id = QStringLiteral("p%1").arg(i).toStdString();
        vert.push_back(record({{"position", c.partitions[i] * k},
                               {"posBegin", 0.0},
                               {"posEnd", H - c.plinth * k},
                               {"elementType", "vertical"},
                               {"element", "polka"},
                               {"nameId", id},
                               {"parentBegin", "up--1"},
                               {"parentEnd", "down--1"}}));
        leftOfLastBay = id;
        lastBay = c.partitions[i] * k;
    }
    if (c.drawer) {
        vert.push_back(record({{"position", 1200 * k},
                               {"posBegin", lastBay},
                               {"posEnd", W},
                               {"elementType", "horyzont"},
                               {"element", "yachik"},
                               {"nameId", "drawer"},
                               {"parentBegin", leftOfLastBay},
                               {"parentEnd", "right--1"}}));
    }
    design->set("vert", vectorOf(vert));
    const auto extension = [&](int width, bool isLeft) {
        if (width == 0) {
            return vectorOf({});
        }
        const double x0 = isLeft ? -width * k : W;
        const double x1 = x0 + width * k;
        return vectorOf({frame("left", x0, 0, H, "vertical"), frame("right", x1, 0, H, "vertical"),
                         frame("up", 0, x0, x1, "horyzont"), frame("down", H, x0, x1, "horyzont")});
    };
    design->set("leftWid", QString::number(c.left > 0 ? c.left : 300).toStdString());
    design->set("rightWid", QString::number(c.right > 0 ? c.right : 300).toStdString());
    design->set("left", extension(c.left, true));
    design->set("right", extension(c.right, false));
    design->set("doors", std::make_shared<runtime::amf::Array>());
    return encoded(design);
}

// The carcass boards, as the carcass editor announces them to design storage.
struct CarcassBoards {
    CarcassBoards() {
        watch = SaveOpenController::complexSignal.add(
            [this](const QString& command, const std::shared_ptr<SchemeDataHolder>& announced) {
                if (command == SaveOpenController::SET_DATA) {
                    board = announced;
                } else if (command == SaveOpenController::SET_PRISTROYKA_LEFT) {
                    left = announced;
                } else if (command == SaveOpenController::SET_PRISTROYKA_RIGHT) {
                    right = announced;
                }
            });
    }
    std::shared_ptr<SchemeDataHolder> board;
    std::shared_ptr<SchemeDataHolder> left;
    std::shared_ptr<SchemeDataHolder> right;
    runtime::ScopedConnection watch;
};

// A drawer lies within the sides of the last bay: in 2D between their lines, in 3D its front within
// the opening between the two boards (a board stands at its line, one 3D panel thickness wide).
void expectWithinTheLastBay(const RovuElement& drawer, const std::vector<double>& sides, double pixel) {
    const double leftSide = sides[sides.size() - 2];
    const double rightSide = sides.back();
    const QRectF box = drawer.visual()->getBounds(nullptr);
    EXPECT_NEAR(box.left(), leftSide, pixel) << "the drawer in 2D";
    EXPECT_NEAR(box.right(), rightSide, pixel) << "the drawer in 2D";
    ASSERT_TRUE(drawer.drawerFront());
    const auto* front =
        dynamic_cast<const runtime::gl3d::BoxGeometry*>(drawer.drawerFront()->geometry().get());
    ASSERT_NE(front, nullptr);
    const double centre = Data::ROVU_X + drawer.mesh()->x() + drawer.drawerFront()->x();
    EXPECT_NEAR(centre - front->width() / 2, leftSide + Data::POLKA_SIZE_3D, pixel) << "the front in 3D";
    EXPECT_NEAR(centre + front->width() / 2, rightSide, pixel) << "the front in 3D";
}

// What the opened design draws, against the carcass it describes.
void expectLinesMeasureTheCarcass(const CarcassBoards& main, const Carcass& c, double pixel) {
    ASSERT_TRUE(main.board);
    const Outliner& lines = main.board->dimensionLines();
    ASSERT_NE(lines.horizontalBar(), nullptr);
    // The carcass's outer sides and its partitions, on the stage.
    std::vector<double> sides;
    std::vector<const RovuElement*> drawers;
    for (const StoreRecord& record : main.board->verticalStore()) {
        sides.push_back(record.elementValue->visual()->getBounds(nullptr).left());
    }
    for (const StoreRecord& record : main.board->horyzontalStore()) {
        const auto* member = dynamic_cast<const RovuElement*>(record.elementValue.get());
        if (member && member->element() == RovuElement::YACHIK) {
            drawers.push_back(member);
        }
    }
    ASSERT_EQ(sides.size(), c.partitions.size() + 2);
    // The side extensions' boards, on or off, lie beside the carcass, not over it.
    ASSERT_TRUE(main.left && main.right);
    const double W = Data::REAL_WIDHT * Data::KOEF;
    EXPECT_NEAR(main.left->beginPos() + main.left->limitWidth(), 0, 1) << "the left extension";
    EXPECT_NEAR(main.right->beginPos(), W, 1e-9) << "the right extension";
    const QRectF bar = lines.horizontalBar()->getBounds(nullptr);
    EXPECT_NEAR(bar.left(), sides.front(), pixel) << "the bracket starts on the left side";
    EXPECT_NEAR(bar.right(), sides.back(), pixel) << "the bracket ends on the right side";
    // So does the height bar, from the top to the bottom line (the plinth included).
    ASSERT_NE(lines.verticalBar(), nullptr);
    const QRectF heights = lines.verticalBar()->getBounds(nullptr);
    EXPECT_NEAR(heights.top(), Data::ROVU_Y, pixel);
    EXPECT_NEAR(heights.bottom(), Data::ROVU_Y + Data::REAL_HEIGHT * Data::KOEF, pixel);

    // One tick per side and partition, each on its member, labelled with the bay it closes.
    std::vector<int> bays;
    int from = 0;
    for (int at : c.partitions) {
        bays.push_back(at - from);
        from = at;
    }
    bays.push_back(c.width - from);
    const auto& ticks = lines.ticks(true);
    ASSERT_EQ(ticks.size(), sides.size());
    QStringList labels;
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_NEAR(ticks[i]->tick()->getBounds(nullptr).left(), sides[i], pixel) << "tick " << i;
        if (i > 0) {
            labels << ticks[i]->text();
            const double spanned = (sides[i] - sides[i - 1]) / Data::KOEF;
            EXPECT_NEAR(ticks[i]->text().toDouble(), spanned, 1.0 + 1.0 / Data::KOEF) << "tick " << i;
        }
    }
    QStringList expected;
    for (int bay : bays) {
        expected << QString::number(bay);
    }
    EXPECT_EQ(labels, expected);

    ASSERT_EQ(drawers.size(), c.drawer ? 1u : 0u);
    for (const RovuElement* drawer : drawers) {
        expectWithinTheLastBay(*drawer, sides, pixel);
    }
}

}  // namespace

TEST(OpenedDimensionLines, TheWidthBracketAndItsSegmentsMeasureTheCarcassDrawn) {
    const Carcass both{"two bays between both side extensions", 2000, {1000}, 50, 400, 300};
    const Carcass table[] = {
        {"two bays of 600, no extension", 1200, {600}, 50},
        {"two bays with a drawer, 2400 wide", 2400, {1200}, 0, 0, 0, true, 0.15},
        {"one bay, a right extension", 1000, {}, 80, 0, 350},
        {"three bays, both extensions, a drawer", 1800, {600, 1200}, 50, 300, 300, true},
        {"four bays, a left extension", 3200, {800, 1600, 2400}, 0, 500, 0, false, 0.1},
    };
    for (const Device device : {Device{1280, 800, 240}, Device{1024, 600, 160}, Device{1920, 1080, 440}}) {
        CarcassBoards main;
        Running r(device);
        ASSERT_TRUE(r.start());
        QTemporaryDir files;
        const QString after = written(files, "both.zvk", designFile(both));
        // One pixel of the device, in stage points.
        const double pixel = 1.0 / r.stage().contentScaleFactor();
        for (const Carcass& c : table) {
            const QString file = written(files, "design.zvk", designFile(c));
            for (const bool fresh : {true, false}) {
                SCOPED_TRACE(QStringLiteral("%1, %2, %3")
                                 .arg(device.name(), c.what, fresh ? "fresh" : "after both extensions")
                                 .toStdString());
                if (fresh) {
                    ASSERT_TRUE(r.restart());
                } else {
                    ASSERT_EQ(r.pricing->open(after), std::nullopt);
                }
                ASSERT_EQ(r.pricing->open(file), std::nullopt);
                expectLinesMeasureTheCarcass(main, c, pixel);
                if (HasFatalFailure()) {
                    return;
                }
                // A drawer the user places in the last bay lands there, between its sides.
                std::vector<double> sides;
                for (const StoreRecord& record : main.board->verticalStore()) {
                    sides.push_back(record.elementValue->visual()->getBounds(nullptr).left());
                }
                auto* filling = r.step<FillRovuScreen>(3);
                ASSERT_NE(filling, nullptr);
                const double bay = c.partitions.empty() ? 0 : c.partitions.back();
                r.dragTool(filling->drawerTool(),
                           QPointF((bay + c.width) / 2.0 * Data::KOEF, 300 * Data::KOEF));
                const RovuElement* placed = nullptr;
                for (const StoreRecord& record : main.board->horyzontalStore()) {
                    const auto* member = dynamic_cast<const RovuElement*>(record.elementValue.get());
                    if (member && member->element() == RovuElement::YACHIK && member->uniqID() != "drawer") {
                        placed = member;
                    }
                }
                ASSERT_NE(placed, nullptr) << "the drawer is in the carcass";
                expectWithinTheLastBay(*placed, sides, pixel);
                r.step<SelectSizeScreen>(0);
                saveScreenshot(r.stage(), device, "opened_lines",
                               QString(c.what).replace(' ', '_').replace(',', ""));
            }
        }
    }
}
