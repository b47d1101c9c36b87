// The running program at three screens: the 3D carcass's front face lies over the scheme, so the
// invisible drag handles of the scheme stay on the members the 3D view shows.
#include "DurUvev.h"
#include "rovu/controller/SaveOpenController.h"
#include "rovu/main/Data.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "scheme/SchemeDataHolder.h"
#include "scheme/SchemeElement.h"

#include "support/EventLoop.h"
#include "support/StartedProgram.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct Screen {
    int width, height, dpi;
};

std::ostream& operator<<(std::ostream& out, const Screen& s) {
    return out << s.width << "x" << s.height << "@" << s.dpi;
}

// The bounding box, in pixels, of everything drawn brighter than the black ground.
std::optional<QRect> drawnBox(const QImage& frame) {
    int left = frame.width(), top = frame.height(), right = -1, bottom = -1;
    for (int y = 0; y < frame.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
        for (int x = 0; x < frame.width(); ++x) {
            if (qRed(row[x]) + qGreen(row[x]) + qBlue(row[x]) > 3 * 60) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) {
        return std::nullopt;
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

class FrontPlaneAlignment : public testing::TestWithParam<Screen> {};

}  // namespace

TEST_P(FrontPlaneAlignment, CarcassCornersIn3DLieOnTheSchemesWithinAPixel) {
    // The carcass board, as the carcass editor hands it to design storage.
    std::shared_ptr<SchemeDataHolder> carcass;
    runtime::ScopedConnection boards = SaveOpenController::complexSignal.add(
        [&](const QString& command, const std::shared_ptr<SchemeDataHolder>& board) {
            if (command == SaveOpenController::SET_DATA)
                carcass = board;
        });

    runtime::DeviceOptions options;
    options.size = QSize(GetParam().width, GetParam().height);
    options.dpi = GetParam().dpi;
    StartedProgram program(options);
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(carcass);
    runtime::Stage& stage = program.app->stage();

    // The scheme's carcass: the left frame line gives the top-left corner and the height, the right
    // one the width, on the stage.
    const auto frameLine = [&](const char* name) -> runtime::DisplayObject* {
        for (const StoreRecord& r : carcass->verticalStore()) {
            if (r.elementValue->additionalName() == QLatin1String(name))
                return r.elementValue->visual();
        }
        return nullptr;
    };
    runtime::DisplayObject* left = frameLine("left");
    runtime::DisplayObject* right = frameLine("right");
    ASSERT_TRUE(left && right);
    const QRectF leftLine = left->getBounds(&stage.root());
    const QRectF rightLine = right->getBounds(&stage.root());

    // Only the 3D view, on a black ground.
    stage.backgroundRoot().setVisible(false);
    stage.root().setVisible(false);
    const QImage frame = nextFrame(stage);
    ASSERT_FALSE(frame.isNull());
    const std::optional<QRect> drawn = drawnBox(frame);
    ASSERT_TRUE(drawn);

    // The front panels stand on the lines they are drawn from; the right panel lies one panel
    // thickness right of its line and the side panels reach one thickness below the bottom.
    const double px = Data::SCALE_FACTOR;
    const double t = Data::POLKA_SIZE_3D;
    EXPECT_NEAR(drawn->left(), leftLine.left() * px, 1.0);
    EXPECT_NEAR(drawn->top(), leftLine.top() * px, 1.0);
    EXPECT_NEAR(drawn->right() + 1, (rightLine.left() + t) * px, 1.0);
    EXPECT_NEAR(drawn->bottom() + 1, (leftLine.bottom() + t) * px, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Screens, FrontPlaneAlignment,
                         testing::Values(Screen{1024, 600, 160}, Screen{1280, 800, 240},
                                         Screen{960, 540, 240}));
