// The running program sends the carcass editor's quantities to the price model once per change,
// after the boards have settled: a redraw (also one that removes a side extension), a keystroke in
// the size step's width field (redraw, plinth at the new scale, redraw) and a tap on its plinth
// toggle.
#include "RovuStarter.h"
#include "Signals.h"
#include "iface/IfaceController.h"
#include "iface/IfaceMain.h"
#include "iface/elements/HoryzontalGroup.h"
#include "iface/screens/SelectSizeScreen.h"
#include "rovu/controller/SaveOpenController.h"
#include "rovu/data/MainData.h"
#include "rovu/main/Data.h"
#include "rovu/main/Rovu.h"
#include "rovu/signals/BuildInSizeSignals.h"
#include "rovu/signals/CostSignals.h"
#include "runtime/ui/ScreenNavigator.h"
#include "runtime/ui/TextInput.h"
#include "runtime/ui/ToggleButton.h"
#include "support/Finger.h"
#include "support/StartedProgram.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include <functional>
#include <map>

namespace {

using C = CostSignals;

// What the carcass editor sends after a change: the main board's sums, the extensions' areas and
// shelf counts.
const QStringList kQuantities = {C::UDATE_DSP_SUM,
                                 C::UDATE_DSP_SQUARE,
                                 C::SET_DVP_ALL_SQUARE,
                                 C::UDATE_RAIL_SUM,
                                 C::UDATE_LEFT_SQUARE,
                                 C::UDATE_RIGHT_SQUARE,
                                 C::UPDATE_LEFT_PRISRTROYKA_PPLKI,
                                 C::UPDATE_RIGHT_PRISRTROYKA_PPLKI};

// Each quantity command with every value it carried, in order.
using Sent = std::map<QString, QList<double>>;

Sent recordWhile(const std::function<void()>& change) {
    Sent sent;
    runtime::ScopedConnection counts =
        C::countSignal.add([&sent](const QString& command, double value, std::uint32_t) {
            if (kQuantities.contains(command)) {
                sent[command] << value;
            }
        });
    change();
    return sent;
}

}  // namespace

TEST(QuantitiesOfAChange, ReachThePriceModelOnceWithTheSettledBoards) {
    // The carcass board, as the carcass editor hands it to design storage.
    std::shared_ptr<MainData> carcass;
    runtime::ScopedConnection boards = SaveOpenController::complexSignal.add(
        [&](const QString& command, const std::shared_ptr<SchemeDataHolder>& board) {
            if (command == SaveOpenController::SET_DATA) {
                carcass = std::dynamic_pointer_cast<MainData>(board);
            }
        });
    StartedProgram program({}, {{"tips", "false"}});
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(carcass);
    auto* size = dynamic_cast<SelectSizeScreen*>(
        program.app->starter()->root()->ifaceController()->frame()->navigator().activeScreen());
    ASSERT_NE(size, nullptr);
    Finger finger(program.app->stage(), *Rovu::toolkit);
    QLineEdit& width = size->widthEditor().field().editor();

    struct Change {
        const char* name;
        std::function<void()> before;  // not counted
        std::function<void()> change;
    };
    const Change changes[] = {
        {"a redraw", [] {}, [] { Signals::signalData.dispatch(Signals::DATA_NEW_ROVU, 1600, 2000); }},
        {"a redraw that removes a side extension",
         [] { BuildInSizeSignals::biildinSignal.dispatch(BuildInSizeSignals::CHANGE_LEFT_PRISTRYKA, true); },
         [] { Signals::signalData.dispatch(Signals::DATA_NEW_ROVU, 1700, 2000); }},
        {"a keystroke in the width field",
         [&] {
             width.selectAll();
             width.insert("240");
         },
         [&] {
             width.end(false);
             QTest::keyClick(&width, Qt::Key_0);
         }},
        {"a tap on the plinth toggle", [] {}, [&] { finger.tap(size->plinthToggle()); }},
    };
    for (const Change& c : changes) {
        c.before();
        const Sent sent = recordWhile(c.change);
        // The boards as they stand now give the figures the price model must have heard.
        const Sent settled = recordWhile([&] { carcass->getAllDSP(); });
        for (const QString& quantity : kQuantities) {
            ASSERT_EQ(sent.count(quantity) ? sent.at(quantity).size() : 0, 1)
                << c.name << ": " << quantity.toStdString();
        }
        for (const auto& [quantity, values] : settled) {
            EXPECT_DOUBLE_EQ(sent.at(quantity).front(), values.front())
                << c.name << ": " << quantity.toStdString();
        }
    }
    EXPECT_EQ(Data::REAL_WIDHT, 2400) << "the keystroke redrew the carcass";
    EXPECT_FALSE(Data::USING_COCOL) << "the tap turned the plinth off";
    EXPECT_FALSE(Data::BUILD_LEFT_PRYSTROYKA) << "the redraw removed the extension";
}
