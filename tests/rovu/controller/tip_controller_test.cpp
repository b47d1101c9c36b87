/*
 * Walks TipController through its tips by signal and by tapping its buttons. A start command on
 * tipSignal opens the first tip at an anchor; the next button closes it and asks for a further
 * step on gettipSignal, and the fixture plays the screen by answering on tipSignal with another
 * control. That tip opens after a pause of kStepDelay, so the tests move the clock between taps.
 */
#include "rovu/controller/TipController.h"

#include "rovu/controller/SaveOpenController.h"
#include "rovu/main/Data.h"
#include "runtime/display/Quad.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Callout.h"
#include "runtime/ui/UiFixture.h"
#include "support/AppTextTable.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

class TipControllerTest : public UiFixture {
  protected:
    TipControllerTest() {
        useApplicationTextTable();
        Data::language = "en";
        TipController::enableTips = true;
        // The application theme gives the tip buttons their size.
        theme->setStyle<runtime::ui::Button>("3d button", [](runtime::ui::Button& b) { b.setSize(60, 30); });
        for (int i = 0; i < 6; ++i) {
            anchors.push_back(add(new runtime::Quad(40, 30, Qt::gray)));
            anchors.back()->setPosition(20 + 120 * i, 40);
        }
        // The shown screen: each step is answered at once with the next control.
        screen = TipController::gettipSignal.add([this](const QString& step) {
            asked << step;
            // The command follows the chain's prefix. The question is already in asked, so the
            // first one gets anchors[1], and anchors[0] is left for the start command. A chain run
            // without clearing asked goes on from a later anchor.
            const QString answer =
                step.startsWith("material") ? TipController::MATERIAL_SET : TipController::DOORS_SET;
            TipController::tipSignal.dispatch(answer, anchors[asked.size()], "", "");
        });
        saves = SaveOpenController::savesingal.add([this](const QString& command, const QString& text,
                                                          const QImage&) { saved << command + " " + text; });
    }
    // The flag is static, so tips switched off by one test would stay off for the next.
    ~TipControllerTest() override { TipController::enableTips = true; }

    void send(const QString& command, runtime::DisplayObject* anchor) {
        TipController::tipSignal.dispatch(command, anchor, "", "");
        toolkit.validate();
    }
    // The open tip's text, or "none".
    QString shown() { return tips.openCallout() ? tips.tipText() : QStringLiteral("none"); }
    QString chainText(const char* chain, int step) {
        return Data::getComplexTip(chain, QStringLiteral("set%1").arg(step));
    }

    std::vector<runtime::DisplayObject*> anchors;
    TipController tips{&juggler};
    QStringList asked;
    QStringList saved;
    // Declared after the lists the handlers write to, so both connections go before the lists do
    // when the fixture is destroyed.
    runtime::ScopedConnection screen;
    runtime::ScopedConnection saves;
};

}  // namespace

TEST_F(TipControllerTest, EachChainShowsItsTipsOneAfterTheOtherAtTheScreensControls) {
    struct Case {
        const char* chain;
        QString start;
        QStringList steps;
    };
    const std::vector<Case> cases = {
        {"material", TipController::MATERIAL_START_TIP, {"material get 2", "material get 3"}},
        {"doors",
         TipController::DOORS_START_TIP,
         {"doors get 2", "doors get 3", "doors set 4", "doors set 5"}},
    };
    for (const Case& c : cases) {
        asked.clear();
        send(c.start, anchors[0]);
        // A chain shows one tip more than it asks for, since the first comes with the start
        // command: "doors" asks 4 times and shows set0 to set4.
        for (int step = 0; step <= c.steps.size(); ++step) {
            ASSERT_EQ(shown(), chainText(c.chain, step)) << c.chain << step;
            EXPECT_FALSE(shown().isEmpty());
            EXPECT_EQ(tips.openCallout()->origin(), anchors[step]);
            tap(tips.nextButton());
            // The next tip waits for its pause.
            EXPECT_EQ(shown(), "none") << c.chain << step;
            advance(TipController::kStepDelay + 0.05);
        }
        EXPECT_EQ(shown(), "none") << c.chain;
        EXPECT_EQ(asked, c.steps);
    }
    EXPECT_TRUE(saved.isEmpty());
}

TEST_F(TipControllerTest, NoTipsMidChainEndsItAndSwitchesTipsOffOnce) {
    send(TipController::DOORS_START_TIP, anchors[0]);
    tap(tips.nextButton());
    advance(0.3);
    ASSERT_EQ(shown(), chainText("doors", 1));
    tap(tips.noTipsButton());
    // Longer than the pause, so a tip still waiting would have opened by now.
    advance(1);
    EXPECT_EQ(shown(), "none");
    EXPECT_FALSE(TipController::enableTips);
    EXPECT_EQ(saved, QStringList{"change tips false"});
    // Nothing shows while tips are off, and no chain advances.
    send(TipController::SIZE_SELECT, anchors[0]);
    send(TipController::MATERIAL_START_TIP, anchors[0]);
    EXPECT_EQ(shown(), "none");
    EXPECT_EQ(asked.size(), 2);
}

TEST_F(TipControllerTest, AnAnchorGoneInThePauseGivesNoTip) {
    struct Case {
        const char* what;
        std::function<void(runtime::DisplayObject*)> lose;
    };
    // Both removals leave a tip waiting for a control that can't carry it: true destroys the
    // control, false keeps it alive without a stage, and then the test has to delete it itself.
    const std::vector<Case> cases = {
        {"disposed", [](runtime::DisplayObject* a) { a->removeFromParent(true); }},
        {"off the stage", [](runtime::DisplayObject* a) { a->removeFromParent(false); }},
    };
    for (const Case& c : cases) {
        asked.clear();
        send(TipController::MATERIAL_START_TIP, anchors[0]);
        runtime::DisplayObject* next = anchors[1];
        tap(tips.nextButton());
        c.lose(next);
        advance(0.3);
        EXPECT_EQ(shown(), "none") << c.what;
        if (std::string(c.what) == "off the stage") {
            delete next;
        }
        // Either way the old anchors[1] is deleted by now, so a new control takes its place for
        // the next round.
        anchors[1] = add(new runtime::Quad(40, 30));
    }
}

TEST_F(TipControllerTest, OneTipIsOpenAtATime) {
    // A repeated single tip replaces the open one.
    send(TipController::SIZE_SELECT, anchors[0]);
    send(TipController::SIZE_SELECT, anchors[0]);
    EXPECT_EQ(toolkit.popUps().count(), 1);
    EXPECT_EQ(shown(), Data::getTip("size"));

    // A chain that starts drops the other's pending tip.
    send(TipController::MATERIAL_START_TIP, anchors[0]);
    tap(tips.nextButton());
    // Starts inside the pause of the material chain, whose second tip is still waiting; the 0.5
    // that follows would be enough for it to open.
    send(TipController::DOORS_START_TIP, anchors[2]);
    advance(0.5);
    EXPECT_EQ(shown(), chainText("doors", 0));
    EXPECT_EQ(toolkit.popUps().count(), 1);

    // "first mount" only once a run.
    tap(tips.nextButton());
    advance(0.3);
    // Closes set1 and leaves the next doors tip waiting when "first mount" arrives.
    tap(tips.nextButton());
    send(TipController::FIRST_MOUNT, anchors[0]);
    EXPECT_EQ(shown(), Data::getTip("move"));
    tap(tips.nextButton());
    send(TipController::FIRST_MOUNT, anchors[0]);
    EXPECT_EQ(shown(), "none");
}
