// The built-in controller: switches in, commands and saved switches out.

#include "rovu/controller/BuildInController.h"

#include "Signals.h"
#include "rovu/controller/SaveOpenController.h"
#include "rovu/main/Data.h"
#include "rovu/signals/BuildInSizeSignals.h"
#include "rovu/signals/CostSignals.h"
#include "support/BusRecorder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using B = BuildInSizeSignals;

// Records what passes over four buses while a controller runs. The recorders hear the test's own
// dispatches too, so an expected list can hold the command that the test sent as well as what the
// controller sent in response.
class BuildInControllerTest : public testing::Test {
  protected:
    void SetUp() override {
        // These give a back wall of 1500 × 2000 mm, which is 3 square metres.
        Data::REAL_WIDHT = 1500;
        Data::REAL_HEIGHT = 2000;
        Data::USING_COCOL = true;
        connections_ +=
            SaveOpenController::savesingal.add([this](const QString& command, const QString& value,
                                                      const QImage&) { saved << command + "=" + value; });
        connections_ += Signals::signalData.add(
            [this](const QString& command, double a, double) { data.emplace_back(command, a); });
        connections_ += CostSignals::countSignal.add(
            [this](const QString& command, double a, std::uint32_t) { costs.emplace_back(command, a); });
        connections_ += B::biildinSignal.add(
            [this](const QString& command, bool flag) { built << command + (flag ? "=1" : "=0"); });
    }
    void TearDown() override {
        // Data is static and outlives the controller, so the plinth and extension values that
        // these tests change are put back for the next one.
        Data::USING_COCOL = true;
        Data::REAL_COCOL = 50;
        Data::BUILD_LEFT_PRYSTROYKA = false;
    }

    QStringList saved;
    QStringList built;
    std::vector<std::pair<QString, double>> data;
    std::vector<std::pair<QString, double>> costs;

  private:
    // Declared last and therefore destroyed first: the listeners are gone before the lists they
    // write to.
    runtime::ConnectionList connections_;
};

// List comparison checks order as well, so this also fixes the sequence in which the five switches
// are saved.
const QStringList kAllFalse = {"build in downs=false", "build in ups=false", "build in left=false",
                               "build in right=false", "build in back=false"};

TEST_F(BuildInControllerTest, SavesItsSwitchesAtStartAndAfterEachChange) {
    BuildInController controller;
    EXPECT_EQ(saved, kAllFalse);
    saved.clear();
    B::biildinSignal.dispatch(B::CHANGE_DOWN, true);
    EXPECT_TRUE(built.contains("data change downs=1"));
    EXPECT_EQ(saved.first(), "build in downs=true");
    // One change saves all five switches again, not just the one that changed.
    EXPECT_EQ(saved.size(), 5);
    // The reader's replay acts like the user.
    B::biildinSignal.dispatch(B::CHANGE_LEFT_UPLOADED, true);
    EXPECT_TRUE(built.contains("data change leftd=1"));
    EXPECT_TRUE(controller.left());
}

TEST_F(BuildInControllerTest, BackWallRemovesTheBackArea) {
    BuildInController controller;
    B::biildinSignal.dispatch(B::CHANGE_BACK, true);
    B::biildinSignal.dispatch(B::CHANGE_BACK, false);
    // Switching the back on sends an area of 0, switching it off sends the full wall: 1500 × 2000
    // / 1,000,000 = 3.
    ASSERT_EQ(costs.size(), 2u);
    EXPECT_EQ(costs[0], std::make_pair(CostSignals::UDATE_DVP_SQUARE, 0.0));
    EXPECT_EQ(costs[1], std::make_pair(CostSignals::UDATE_DVP_SQUARE, 3.0));
    EXPECT_TRUE(built.contains("use back=1"));

    // The largest sizes the size fields take (five digits), as an opened design may hold them too:
    // their product in square millimetres lies beyond a whole number's range.
    Data::REAL_WIDHT = 99999;
    Data::REAL_HEIGHT = 99999;
    // The switch is already off, yet the area is sent again, now from the new sizes.
    B::biildinSignal.dispatch(B::CHANGE_BACK, false);
    ASSERT_EQ(costs.size(), 3u);
    // About 9,999.8 square metres. The product is 9,999,800,001 square millimetres, so it has to
    // be formed in floating point before the division.
    EXPECT_DOUBLE_EQ(costs[2].second, 99999.0 * 99999.0 / 1000000);
}

TEST_F(BuildInControllerTest, PlinthSwitchKeepsTheHeight) {
    BuildInController controller;
    Signals::signalData.dispatch(Signals::DATA_SET_COCOL, 80, 0);
    EXPECT_EQ(Data::REAL_COCOL, 80);
    B::biildinSignal.dispatch(B::CHANGE_COCOL_ENABLE, false);
    EXPECT_FALSE(Data::USING_COCOL);
    // Sent even while the plinth is off.
    Signals::signalData.dispatch(Signals::DATA_SET_COCOL, 90, 0);
    B::biildinSignal.dispatch(B::CHANGE_COCOL_ENABLE, true);
    std::vector<std::pair<QString, double>> plinth;
    // The recorder also holds the DATA_SET_COCOL messages sent by the test, so only the derived
    // command is picked out.
    for (const auto& d : data) {
        if (d.first == Signals::DATA_SET_COCOL_AND_KOEF) {
            plinth.push_back(d);
        }
    }
    // In turn: height 80 set, plinth off sends 0, height 90 set while off, plinth on sends the
    // kept 90. Switching off must therefore not overwrite the stored height, or the last value
    // would be 0.
    const std::vector<std::pair<QString, double>> expected = {{Signals::DATA_SET_COCOL_AND_KOEF, 80},
                                                              {Signals::DATA_SET_COCOL_AND_KOEF, 0},
                                                              {Signals::DATA_SET_COCOL_AND_KOEF, 90},
                                                              {Signals::DATA_SET_COCOL_AND_KOEF, 90}};
    EXPECT_EQ(plinth, expected);
}

TEST_F(BuildInControllerTest, ExtensionSwitchesBecomeCommands) {
    BuildInController controller;
    B::biildinSignal.dispatch(B::CHANGE_LEFT_PRISTRYKA, true);
    EXPECT_TRUE(Data::BUILD_LEFT_PRYSTROYKA);
    // A plain switch is turned on next to the extension, to show that the clear resets both kinds.
    B::biildinSignal.dispatch(B::CHANGE_DOWN, true);
    built.clear();
    saved.clear();
    B::biildinSignal.dispatch(B::CLEAR_PRISTROYKI, false);
    EXPECT_FALSE(Data::BUILD_LEFT_PRYSTROYKA);
    EXPECT_FALSE(controller.leftPristroyka());
    EXPECT_FALSE(controller.down());
    EXPECT_EQ(built, QStringList({"remove pristroyki=0", "change screen left pristr=0",
                                  "change right prist=0", "use back=0"}));
    EXPECT_EQ(saved, kAllFalse);
    ASSERT_FALSE(data.empty());
    // data was not cleared with the other lists, so its front is the first message of the whole
    // test, sent when the left extension was switched on.
    EXPECT_EQ(data.front().first, Signals::ADD_PRISTROYKA_LEFT);
}

}  // namespace
