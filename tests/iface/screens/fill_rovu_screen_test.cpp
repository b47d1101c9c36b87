// The filling step: each tool arms its member the moment a finger touches it, and the step asks for
// its banner and its tip once shown.
#include "iface/screens/FillRovuScreen.h"

#include "iface/screens/CatalogueScreensFixture.h"
#include "runtime/ui/Button.h"

#include <gtest/gtest.h>

namespace {

class FillRovuScreenTest : public CatalogueScreensFixture {
  protected:
    FillRovuScreen& screen() const { return shown<FillRovuScreen>(); }
};

}  // namespace

TEST_F(FillRovuScreenTest, EachToolArmsItsMemberWhenTheTouchBegins) {
    goTo(kFillingTab);
    struct Tool {
        runtime::ui::Button& button;
        QString command;
    };
    const Tool tools[] = {{screen().partitionTool(), Signals::DATA_ADD_VERTICAL},
                          {screen().shelfTool(), Signals::DATA_ADD_HORYZONTAL},
                          {screen().railTool(), Signals::DATA_ADD_VESHALKA},
                          {screen().drawerTool(), Signals::DATA_ADD_YACHIK}};
    const QStringList commands = {Signals::DATA_ADD_VERTICAL, Signals::DATA_ADD_HORYZONTAL,
                                  Signals::DATA_ADD_VESHALKA, Signals::DATA_ADD_YACHIK};
    for (const Tool& tool : tools) {
        SCOPED_TRACE(tool.command.toStdString());
        sent.clear();
        toolkit.validate();
        dispatcher.touchBegan(centreOf(tool.button), clock_);
        EXPECT_EQ(sentOf(commands), QStringList({tool.command + " 0 0"}));
        // Lifted where it began, outside the carcass: nothing is placed.
        dispatcher.touchEnded(centreOf(tool.button), clock_ += 16);
        EXPECT_EQ(sentOf(commands).size(), 1);
    }
}

TEST_F(FillRovuScreenTest, OnceShownItAsksForTheSmartBannerThenTheDragTip) {
    goTo(kFillingTab);
    EXPECT_EQ(sentOf({AdControllerBase::SHOW_SMART, TipController::DRAG_FILL}),
              QStringList({AdControllerBase::SHOW_SMART, TipController::DRAG_FILL}));
    EXPECT_EQ(anchorsOf(TipController::DRAG_FILL),
              std::vector<runtime::DisplayObject*>({&screen().partitionTool()}));
}
