// The built-in step: every change of a side sends all five sides in their fixed order, the screen
// is brought in line with the design once shown, a side with an extension cannot be built in, and
// the device's back key leads back from the step.
#include "iface/screens/BuildInScreen.h"

#include "iface/StepsFixture.h"
#include "iface/screens/SelectSizeScreen.h"
#include "rovu/controller/TipController.h"
#include "rovu/signals/BuildInSizeSignals.h"
#include "runtime/device/Device.h"
#include "runtime/ui/ToggleButton.h"

#include <gtest/gtest.h>

namespace {

using B = BuildInSizeSignals;

// Logs what the built-in step sends, as "command flag" lines, and the anchors of the tips it asks
// for, so the tests can compare whole sequences.
class BuildInScreenTest : public StepsFixture {
  protected:
    BuildInScreenTest() {
        watch += B::biildinSignal.add([this](const QString& command, bool flag) {
            // Other commands on this signal are left out, so the log holds side changes alone.
            if (command == B::CHANGE_DOWN || command == B::CHANGE_UP || command == B::CHANGE_LEFT ||
                command == B::CHANGE_RIGHT || command == B::CHANGE_BACK) {
                sent << QString("%1 %2").arg(command).arg(flag);
            }
        });
        watch += TipController::tipSignal.add(
            [this](const QString& command, runtime::DisplayObject* anchor, const QString&, const QString&) {
                if (command == TipController::BUILD_IN) {
                    tipAnchors.push_back(anchor);
                }
            });
    }
    BuildInScreen& buildIn() const { return shown<BuildInScreen>(); }
    // Works from the size step, which must be the screen shown.
    void goToBuildIn() { press(*shown<SelectSizeScreen>().forwardButton()); }

    QStringList sent;
    std::vector<runtime::DisplayObject*> tipAnchors;
    // Declared after the lists its handlers write to, so it is destroyed before them.
    runtime::ConnectionList watch;
};

}  // namespace

TEST_F(BuildInScreenTest, ATappedSideSendsAllFiveSidesAndWritesTheirFlags) {
    goToBuildIn();
    ASSERT_EQ(tipAnchors, std::vector<runtime::DisplayObject*>({&buildIn().backToggle()}));
    EXPECT_TRUE(sent.isEmpty()) << "nothing changed when it was shown";
    // The right side is switched on first and its messages are dropped. The next press then shows
    // that changing the up side sends the right side's 1 again, along with the three sides that
    // are off.
    press(buildIn().rightToggle());
    sent.clear();
    press(buildIn().upToggle());
    EXPECT_EQ(sent, QStringList({"change downd 0", "change upd 1", "change leftd 0", "change rightd 1",
                                 "change backd 0"}));
    EXPECT_TRUE(Data::BUILD_IN_UP);
    EXPECT_TRUE(Data::BUILD_IN_RIGHT);
    EXPECT_FALSE(Data::BUILD_IN_DOWN || Data::BUILD_IN_LEFT || Data::USE_IN_BACK);
}

TEST_F(BuildInScreenTest, OnceShownTheSidesFollowTheDesignAndASideWithAnExtensionIsLocked) {
    // The extension is chosen on the size step and the back flag is set before moving on, so the
    // built-in screen meets both when it is first shown. Set later, the flag would not test the
    // screen's starting state.
    press(shown<SelectSizeScreen>().leftToggle());
    Data::USE_IN_BACK = true;
    goToBuildIn();
    EXPECT_FALSE(buildIn().leftToggle().isEnabled()) << "the left side has an extension";
    EXPECT_TRUE(buildIn().rightToggle().isEnabled());
    EXPECT_TRUE(buildIn().backToggle().isSelected());
    EXPECT_TRUE(sent.isEmpty()) << "the screen was built with the flags";
}

TEST_F(BuildInScreenTest, TheDeviceBackKeyLeadsBackExceptFromTheFirstStep) {
    goToBuildIn();
    runtime::Device::backKey().dispatch();
    EXPECT_EQ(frame().navigator().activeScreenId(), IfaceMain::SIZE_SELECT);
    EXPECT_EQ(frame().tabs().selectedIndex(), 0);
    // The size step is the first one, so a second press has nowhere to lead and the same screen
    // stays active.
    runtime::Device::backKey().dispatch();
    EXPECT_EQ(frame().navigator().activeScreenId(), IfaceMain::SIZE_SELECT);
}
