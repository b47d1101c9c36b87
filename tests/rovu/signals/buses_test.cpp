// The command texts that are easiest to get wrong, and nested dispatch across two real buses.
#include "Signals.h"
#include "rovu/controller/HeaderController.h"
#include "rovu/controller/LocalParserController.h"
#include "rovu/controller/SaveOpenController.h"
#include "rovu/controller/StateController.h"
#include "rovu/controller/TipController.h"
#include "rovu/signals/BuildInSizeSignals.h"
#include "rovu/signals/CostSignals.h"
#include "rovu/signals/IfaceSingnals.h"
#include "rovu/signals/NetworkSignals.h"
#include "rovu/signals/PrinrtSignals.h"
#include "rovu/signals/SpaceSignals.h"
#include "rovu/signals/VisualSignals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One expected command text. The actual text is held by reference, so it must outlive the table;
// the constants of the signal classes do.
struct TextCase {
    const char* constant;
    const QString& actual;
    const char* expected;
};

// Compares byte for byte as UTF-8, blanks included. EXPECT rather than ASSERT lets one run report
// each wrong text, labelled with its constant.
void expectTexts(const std::vector<TextCase>& cases) {
    for (const auto& c : cases) {
        EXPECT_EQ(c.actual.toStdString(), c.expected) << c.constant;
    }
}

}  // namespace

// The same constant name in two classes stands for two commands, so taking it from the wrong class
// compiles but sends another text: SET_LEFT_ROUND is "set left rounds" in one and "set left
// roundse" in the other.
TEST(BusCommandTexts, NamesDeclaredByTwoClassesKeepEachClassesText) {
    expectTexts({
        {"Signals::SET_LEFT_ROUND", Signals::SET_LEFT_ROUND, "set left rounds"},
        {"BuildInSizeSignals::SET_LEFT_ROUND", BuildInSizeSignals::SET_LEFT_ROUND, "set left roundse"},
        {"Signals::SET_RIGHT_ROUND", Signals::SET_RIGHT_ROUND, "set right rounds"},
        {"BuildInSizeSignals::SET_RIGHT_ROUND", BuildInSizeSignals::SET_RIGHT_ROUND, "set right roundded"},
        {"Signals::CHANGE_DVP_MATERIAL", Signals::CHANGE_DVP_MATERIAL, "change dvp material"},
        {"HeaderController::CHANGE_DVP_MATERIAL", HeaderController::CHANGE_DVP_MATERIAL,
         "CHANGE_DVP_MATERIAL"},
        {"LocalParserController::CHANGE_MODE", LocalParserController::CHANGE_MODE, "cahnge mode"},
        {"StateController::CHANGE_MODE", StateController::CHANGE_MODE, "change mode 3d"},
        {"TipController::UPDATE_MATERIALS", TipController::UPDATE_MATERIALS, "update mat"},
        {"LocalParserController::UPDATE_MATERIALS", LocalParserController::UPDATE_MATERIALS,
         "UPDATE_MATERIALS"},
        {"SaveOpenController::ADD_DOOR", SaveOpenController::ADD_DOOR, "add new door"},
        {"VisualSignals::ADD_DOOR", VisualSignals::ADD_DOOR, "add door visual"},
        {"VisualSignals::FADE_DOORS", VisualSignals::FADE_DOORS, "fade doors"},
        {"StateController::FADE_DOORS", StateController::FADE_DOORS, "fade doors space"},
    });
}

// Handlers select a command by comparing its whole text, so blanks and misspellings are part of
// it. "open  settings " has two blanks inside and one at the end, and tidying it would make it a
// different command.
TEST(BusCommandTexts, OddBlanksAndSpellingsAreKept) {
    expectTexts({
        {"SaveOpenController::SAVE_SETTINGS", SaveOpenController::SAVE_SETTINGS, " save settnigs"},
        {"IfaceSingnals::SHOW_SETTINGS", IfaceSingnals::SHOW_SETTINGS, "open  settings "},
        {"IfaceSingnals::CLOSE_SETTINGS", IfaceSingnals::CLOSE_SETTINGS, "close settings "},
        {"IfaceSingnals::ADD_PICKER", IfaceSingnals::ADD_PICKER, "add picker "},
        {"PrinrtSignals::PRINT_SAVE_LOCAL", PrinrtSignals::PRINT_SAVE_LOCAL, "print "},
        {"SpaceSignals::REMOVE_PROFILE_SPACE", SpaceSignals::REMOVE_PROFILE_SPACE, "remove door profile "},
        {"Signals::DATA_ADD_HORYZONTAL", Signals::DATA_ADD_HORYZONTAL, "add elemetn"},
        {"VisualSignals::UPDATE_CONTINER", VisualSignals::UPDATE_CONTINER, "updtae container shkafa"},
    });
}

// Where two constants of one class share a text, a listener cannot tell them apart by the command:
// UDATE_DSP_SUM also matches a comparison with UDATE_DVP_SUM. Across two classes the bus is what
// separates them, so a log of both needs the bus beside the text.
TEST(BusCommandTexts, TextsSharedByTwoConstants) {
    // Two constants of one class, and the same text on two different buses.
    expectTexts({
        {"CostSignals::UDATE_DSP_SUM", CostSignals::UDATE_DSP_SUM, "update dvp sum"},
        {"CostSignals::UDATE_DVP_SUM", CostSignals::UDATE_DVP_SUM, "update dvp sum"},
        {"SpaceSignals::ADD_POLKA_SPACE", SpaceSignals::ADD_POLKA_SPACE, "add polka"},
        {"SpaceSignals::UPDATE_POLKA_SPACE", SpaceSignals::UPDATE_POLKA_SPACE, "add polka"},
        {"Signals::DATA_ADD_VESHALKA", Signals::DATA_ADD_VESHALKA, "add veshalka"},
        {"SpaceSignals::ADD_VESHALKA_SPACE", SpaceSignals::ADD_VESHALKA_SPACE, "add veshalka"},
        {"Signals::DATA_RIGHT_PRISTROYKA", Signals::DATA_RIGHT_PRISTROYKA, "change right prist"},
        {"BuildInSizeSignals::SCREEN_RIGHT_PRIST_CHANGE", BuildInSizeSignals::SCREEN_RIGHT_PRIST_CHANGE,
         "change right prist"},
        {"SaveOpenController::DELETE_FILE", SaveOpenController::DELETE_FILE, "delete file"},
        {"NetworkSignals::DELETE_USER_FILE", NetworkSignals::DELETE_USER_FILE, "delete file"},
    });
}

TEST(BusCommandTexts, ATextOneBlankOffIsAnotherCommand) {
    // Here the third column holds the text that the constant must not equal, which is why this
    // table does not go through expectTexts.
    const std::vector<TextCase> nearMisses = {
        {"IfaceSingnals::SHOW_SETTINGS", IfaceSingnals::SHOW_SETTINGS, "open settings "},
        {"SaveOpenController::SAVE_SETTINGS", SaveOpenController::SAVE_SETTINGS, "save settnigs"},
        {"PrinrtSignals::PRINT_SAVE_LOCAL", PrinrtSignals::PRINT_SAVE_LOCAL, "print"},
        {"IfaceSingnals::ADD_PICKER", IfaceSingnals::ADD_PICKER, "add picker"},
    };
    for (const auto& c : nearMisses) {
        EXPECT_NE(c.actual, QString::fromUtf8(c.expected)) << c.constant;
    }

    // A handler that selects by the constant ignores the near miss.
    int written = 0;
    // The handler writes to a local by reference, so the connection must not outlive it; declared
    // after the counter, it is destroyed first.
    runtime::ScopedConnection counter =
        SaveOpenController::savesingal.add([&written](const QString& command, const QString&, const QImage&) {
            written += command == SaveOpenController::SAVE_SETTINGS ? 1 : 0;
        });
    // The leading blank is missing, so the comparison in the handler fails and the counter stays
    // at 0.
    SaveOpenController::savesingal.dispatch(QStringLiteral("save settnigs"), QString(), QImage());
    EXPECT_EQ(written, 0);
    // The exact text, typed out rather than taken from the constant, raises the counter to 1.
    SaveOpenController::savesingal.dispatch(QStringLiteral(" save settnigs"), QString(), QImage());
    EXPECT_EQ(written, 1);
}

// A new carcass: the carcass editor's handler sends "new door frame" on the same bus and "remove
// pristroyki" on the built-in bus; both run to the end before the outer dispatch reaches the built-in
// controller and the door editor.
TEST(BusDispatch, NewCarcassNestsDepthFirstAcrossTwoBuses) {
    // Shared by the listeners on both buses, which makes the order across the buses visible in one
    // sequence.
    std::vector<std::string> log;
    runtime::ConnectionList connections;
    // Builds a listener that only logs. The label is captured by value because the listener
    // outlives this call; the log is captured by reference and must live as long as the
    // connections are used.
    auto record = [&log](const char* who) {
        return [&log, who](const QString& command, double, double) {
            log.push_back(std::string(who) + ":" + command.toStdString());
        };
    };
    // Listeners run in the order they are added, so the order of these calls is part of the
    // expected log: frame, carcass, builtin, door.
    connections += Signals::signalData.add(record("frame"));
    connections += Signals::signalData.add([&log](const QString& command, double width, double height) {
        // Logged before anything is sent on, so the outer command stands ahead of the nested ones
        // it causes.
        log.push_back("carcass:" + command.toStdString());
        // The nested command on the same bus comes back to this handler. It fails this comparison,
        // so it is logged and the recursion ends after one level.
        if (command == Signals::DATA_NEW_ROVU) {
            // Returns only after the four listeners of this bus have heard the door command; the
            // clearing on the other bus therefore comes after "door:new door frame".
            Signals::signalData.dispatch(Signals::DOOR_DATA_NEW_ROVU_SIZE, width, height);
            BuildInSizeSignals::biildinSignal.dispatch(BuildInSizeSignals::CLEAR_PRISTROYKI, false);
        }
    });
    connections += Signals::signalData.add(record("builtin"));
    // The built-in controller listens on both buses under one label, so its lines are told apart
    // by the command text alone.
    connections += BuildInSizeSignals::biildinSignal.add(
        [&log](const QString& command, bool) { log.push_back("builtin:" + command.toStdString()); });
    double doorWidth = 0;
    connections += Signals::signalData.add([&log, &doorWidth](const QString& command, double width, double) {
        log.push_back("door:" + command.toStdString());
        // The door takes its width from the nested command, not from "draw new rovu", which it
        // also hears but only logs.
        if (command == Signals::DOOR_DATA_NEW_ROVU_SIZE) {
            doorWidth = width;
        }
    });

    Signals::signalData.dispatch(Signals::DATA_NEW_ROVU, 1500, 2000);

    // Frame and carcass hear the outer command first. The carcass then runs the door command
    // through four listeners and the clearing through one, and only after these five lines do
    // builtin and door get the outer command: 2 + 5 + 2 = 9 lines.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "frame:draw new rovu",
                       "carcass:draw new rovu",
                       "frame:new door frame",
                       "carcass:new door frame",
                       "builtin:new door frame",
                       "door:new door frame",
                       "builtin:remove pristroyki",
                       "builtin:draw new rovu",
                       "door:draw new rovu",
                   }));
    // The 1500 of the outer dispatch arrives through the carcass handler, which passes its width
    // on unchanged.
    EXPECT_EQ(doorWidth, 1500);
}
