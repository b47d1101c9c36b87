// The free edition's banner takes a room of its own at the foot of the stage: wherever it shows
// (the filling, doors and result steps, the gallery), it lies over no control, no text and no part
// of the drawing, and the tab column and the step's panel end above it.
#include "iface/IfaceMain.h"
#include "iface/QevContainer.h"
#include "iface/screens/BaseScreen.h"
#include "rovu/controller/AdController.h"
#include "rovu/main/Data.h"
#include "rovu/main/Rovu.h"
#include "rovu/main/Visualizator.h"
#include "rovu/signals/IfaceSingnals.h"
#include "rovu/signals/VisualSignals.h"
#include "runtime/display/Stage.h"
#include "runtime/services/LocalAdClient.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/LayoutAudit.h"
#include "runtime/ui/ScreenNavigator.h"
#include "runtime/ui/ScrollContainer.h"
#include "runtime/ui/TabBar.h"
#include "runtime/ui/ToggleButton.h"
#include "runtime/ui/Toolkit.h"

#include "support/EventLoop.h"
#include "support/RunningDevice.h"
#include "support/StartedProgram.h"

#include <gtest/gtest.h>

namespace {

struct Place {
    const char* what;
    int tab;  // -1: the gallery
};

}  // namespace

TEST(BannerRoom, TheBannerLiesOverNoControlAndNoPartOfTheDrawing) {
    const std::vector<std::pair<Device, bool>> devices = {{{1920, 1080, 440}, false},
                                                          {{1024, 600, 160}, false},
                                                          {{2560, 1600, 320}, false},
                                                          {{1366, 768, 96}, true}};
    const Place places[] = {{"filling", 3}, {"doors", 4}, {"result", 5}, {"gallery", -1}};
    for (const auto& [device, desktop] : devices) {
        SCOPED_TRACE(device.name().toStdString());
        StartedProgram program(device.options(desktop), {{"tips", "false"}});
        ASSERT_TRUE(program.start());
        IfaceMain* frame = program.frame;
        ASSERT_NE(frame, nullptr);
        runtime::Stage& stage = program.app->stage();
        auto& client = static_cast<runtime::LocalAdClient&>(*program.app->ads()->client());
        auto* layers = dynamic_cast<Visualizator*>(frame->parent()->parent());
        ASSERT_NE(layers, nullptr);
        for (const Place& place : places) {
            SCOPED_TRACE(place.what);
            client.hide();
            if (place.tab >= 0) {
                tap(stage, *frame->tabs().tabAt(place.tab));
            } else {
                tap(stage, frame->galleryButton());
            }
            Rovu::toolkit->validate();
            const std::optional<QRectF> banner = client.bannerArea();
            if (!banner) {
                // The ordinary banner has no size with mobile mode off; only the smart one shows.
                EXPECT_TRUE(desktop && place.tab == 4);
                continue;
            }
            EXPECT_LE(banner->bottom(), Data::STAGE_HEI + 0.5);
            EXPECT_GE(banner->top() + 0.5, Data::STAGE_HEI - Data::BANNER_HEIGHT) << "inside its room";

            // No control, text or drawing under it, as the layout audit sees them.
            runtime::ui::LayoutAudit::Options options;
            options.stage = QRectF(0, 0, Data::STAGE_WID, Data::STAGE_HEI);
            options.minTouchMillimetres = 0;
            runtime::ui::LayoutAudit audit(options);
            audit.keepClear("banner", *banner, client.banner());
            audit.watch("drawing", &layers->contentContainer());
            audit.watch("dimension lines", &layers->outlineContainer());
            audit.watch("doors", &layers->doorContainer());
            audit.watch("door dimension lines", &layers->outlineContainerDoors());
            const QStringList faults = audit.faults(*Rovu::toolkit).filter("under the banner");
            EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();

            // The carcass, drawn or modelled, ends above it; so do the tabs and the step's panel.
            const QRectF carcass(Data::ROVU_X, Data::ROVU_Y, Data::toPoints(Data::REAL_WIDHT),
                                 Data::toPoints(Data::REAL_HEIGHT));
            EXPECT_LE(carcass.bottom(), banner->top());
            if (place.tab >= 0) {
                EXPECT_LE(frame->tabs().getBounds(nullptr).bottom(), banner->top() + 0.5);
                auto* step = dynamic_cast<BaseScreen*>(frame->navigator().activeScreen());
                ASSERT_NE(step, nullptr);
                EXPECT_LE(step->panel()->getBounds(nullptr).bottom(), banner->top() + 0.5);
            }
        }
        IfaceSingnals::ifaceSignal.dispatch(IfaceSingnals::REMOVE_GALLERY_PANEL, nullptr);
    }
}
