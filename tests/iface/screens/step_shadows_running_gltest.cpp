// The drop shadows of the running program: the step screens' cards, toggles and tool buttons, the
// slider thumbs and the gallery's buttons carry their looks, and a card's shadow shows on the
// screen to its right and below it, not above it or to its left.
#include "iface/IfaceMain.h"
#include "iface/elements/GalleryPanel.h"
#include "iface/elements/HoryzontalGroup.h"
#include "iface/newtheme/ControlShadow.h"
#include "iface/screens/BuildInScreen.h"
#include "iface/screens/DoorScreen.h"
#include "iface/screens/FillRovuScreen.h"
#include "iface/screens/SelectSizeScreen.h"
#include "runtime/display/Stage.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/ScreenNavigator.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/TabBar.h"
#include "runtime/ui/ToggleButton.h"

#include "support/FrameCatcher.h"
#include "support/RunningDevice.h"
#include "support/StartedProgram.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

template <class T>
T* shownStep(IfaceMain& frame) {
    Rovu::toolkit->validate();
    return dynamic_cast<T*>(frame.navigator().activeScreen());
}

double blurOf(const runtime::DisplayObject& object) {
    const auto look = object.dropShadow();
    return look ? look->blur : -1;
}

// How much darker than the panel a pixel is, summed over the colour channels.
int darkening(const QImage& frame, QPointF at, QRgb panel) {
    const QRgb c = frame.pixel(int(std::floor(at.x())), int(std::floor(at.y())));
    return (qRed(panel) - qRed(c)) + (qGreen(panel) - qGreen(c)) + (qBlue(panel) - qBlue(c));
}

TEST(StepShadowsRunning, CardsTogglesToolsThumbsAndGalleryButtonsCastTheirShadows) {
    FrameCatcher catcher;
    StartedProgram program(Device{1024, 600, 160}.options(), {{"tips", "false"}});
    ASSERT_TRUE(program.start());
    IfaceMain& frame = *catcher.frame;
    runtime::Stage& stage = program.app->stage();

    // Size: the cards with blur 1, the toggles with blur 1, the thumbs with 0.5.
    auto* size = shownStep<SelectSizeScreen>(frame);
    ASSERT_NE(size, nullptr);
    auto* card = dynamic_cast<runtime::ui::LayoutGroup*>(size->widthEditor().parent());
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->dropShadow().has_value());
    EXPECT_EQ(*card->dropShadow(), controlShadow());
    EXPECT_EQ(blurOf(size->plinthToggle()), 1);
    EXPECT_EQ(blurOf(size->leftCornerToggle()), 1);
    EXPECT_EQ(blurOf(*size->widthEditor().slider().thumb()), 0.5);

    // On screen: the panel beside the card is darkened to the right and below, where the shadow
    // falls 2 points down and to the right, and hardly at all to the left and above.
    const QImage shot = nextFrame(stage).convertToFormat(QImage::Format_RGB32);
    const double scale = stage.contentScaleFactor();
    const QRectF box = card->getBounds(nullptr);
    // The panel just above the card, beyond the little of its shadow that reaches up; to its left
    // lies the tab column, of a colour of its own.
    const QRgb panel = shot.pixel(int(box.center().x() * scale), int((box.top() - 4) * scale));
    auto at = [&](double x, double y) { return darkening(shot, QPointF(x, y) * scale, panel); };
    const int right = at(box.right() + 1, box.center().y());
    const int below = at(box.center().x(), box.bottom() + 1);
    const int left = at(box.left() - 1.5, box.center().y());
    const int above = at(box.center().x(), box.top() - 1.5);
    EXPECT_GT(right, 3 * 20) << "a fifth of black over the panel, the blur's edge halfway";
    EXPECT_GT(below, 3 * 20);
    EXPECT_LT(left, right / 3);
    EXPECT_LT(above, below / 3);

    // Built-in toggles and the filling tools: blur 0.5; the doors' split tools: blur 1.
    tap(stage, *frame.tabs().tabAt(1));
    auto* buildIn = shownStep<BuildInScreen>(frame);
    ASSERT_NE(buildIn, nullptr);
    for (runtime::ui::ToggleButton* side :
         {&buildIn->leftToggle(), &buildIn->rightToggle(), &buildIn->upToggle(), &buildIn->downToggle(),
          &buildIn->backToggle()}) {
        EXPECT_EQ(blurOf(*side), 0.5);
    }
    tap(stage, *frame.tabs().tabAt(3));
    auto* filling = shownStep<FillRovuScreen>(frame);
    ASSERT_NE(filling, nullptr);
    for (runtime::ui::Button* tool :
         {&filling->partitionTool(), &filling->shelfTool(), &filling->railTool(), &filling->drawerTool()}) {
        EXPECT_EQ(blurOf(*tool), 0.5);
    }
    tap(stage, *frame.tabs().tabAt(4));
    auto* doors = shownStep<DoorScreen>(frame);
    ASSERT_NE(doors, nullptr);
    EXPECT_EQ(blurOf(doors->verticalSplitTool()), 1);
    EXPECT_EQ(blurOf(doors->horizontalSplitTool()), 1);
    tap(stage, doors->mountButton());
    Rovu::toolkit->validate();
    ASSERT_FALSE(doors->doorSliders().empty());
    EXPECT_EQ(blurOf(*doors->doorSliders().front()->thumb()), 0.5);

    // The gallery's search, refresh and owner buttons: blur 0.5.
    tap(stage, frame.galleryButton());
    auto* gallery = dynamic_cast<GalleryPanel*>(frame.gallery());
    ASSERT_NE(gallery, nullptr);
    for (runtime::ui::Button* button :
         {&gallery->searchButton(), &gallery->refreshButton(), &gallery->ownerButton()}) {
        EXPECT_EQ(blurOf(*button), 0.5);
    }
}

}  // namespace
