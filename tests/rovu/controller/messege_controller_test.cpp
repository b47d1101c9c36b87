// The notice list through its bus and its control: what is listed, which alerts show, when the
// list is visible, picking a row, the login prompt, language changes and the camera button.
#include "rovu/controller/MessegeController.h"

#include "Signals.h"
#include "iface/newtheme/NewTheme.h"
#include "rovu/items/MessageItem.h"
#include "rovu/items/MessageListPicker.h"
#include "rovu/main/Data.h"
#include "rovu/main/Rovu.h"
#include "rovu/signals/IfaceSingnals.h"
#include "rovu/signals/MessageSignal.h"
#include "rovu/signals/SpaceSignals.h"
#include "runtime/ui/Alert.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/ItemRenderer.h"
#include "runtime/ui/List.h"
#include "runtime/ui/UiFixture.h"
#include "support/AppTextTable.h"

#include <gtest/gtest.h>
#include <QVariantMap>

#include <memory>
#include <vector>

using runtime::ui::Alert;

namespace {

using Notice = std::shared_ptr<MessageItem>;

// The notice may be null, as for the login prompt, which concerns no notice.
void send(const QString& command, const Notice& notice) {
    MessageSignal::messageSignal.dispatch(command, notice);
}

// Leaves building the controller to each test through makeController, after the text table,
// language and theme are in place.
class MessegeControllerTest : public UiFixture {
  protected:
    MessegeControllerTest() {
        useApplicationTextTable();
        Data::language = "en";
        NewThemeRoot::install<NewTheme>(&toolkit);
    }
    // The controller goes while the toolkit it was given still exists, and before the shared
    // assets are dropped. The language is put back because it is a global.
    ~MessegeControllerTest() override {
        controller.reset();
        Rovu::assets.reset();
        Data::language = "en";
    }

    // Listens before building, because the controller hands its list and camera button to the
    // header while it is being constructed; a later listener would miss both.
    void makeController() {
        connections +=
            IfaceSingnals::ifaceSignal.add([this](const QString& command, runtime::DisplayObject* object) {
                hosted.push_back({command, object});
            });
        controller = std::make_unique<MessegeController>(&toolkit);
    }
    // The list control on the stage, as the header would place it.
    void hostList() {
        controller->visual->setPosition(600, 0);
        add(controller->visual);
    }

    // Counts the pop-ups open right now, so an alert that was closed no longer counts.
    int alerts() { return toolkit.popUps().count(); }
    bool listVisible() const { return controller->visual->isVisible(); }

    struct Hosted {
        QString command;
        runtime::DisplayObject* object;
    };
    std::vector<Hosted> hosted;
    runtime::ConnectionList connections;
    std::unique_ptr<MessegeController> controller;
};

// One step of a sequence: a command with notice number `notice` of the case (created on first use).
enum class Op { Add, AddOnce, Remove };
// The notice is an index into the case's notices, so two steps with the same number send the very
// same object.
struct Step {
    Op op;
    int notice;
};
// Two notices of one code are both listed only when addAnyWay is set; without it the second is
// dropped.
struct NoticeSpec {
    int code;
    bool addAnyWay;
};
// The expected state after the last step. No step closes an alert, so the alerts still open equal
// the alerts raised.
struct SequenceCase {
    const char* name;
    std::vector<NoticeSpec> notices;
    std::vector<Step> steps;
    std::vector<int> listed;  // notice numbers left listed, in order
    int alerts;
    bool visible;
};

class NoticeSequence : public MessegeControllerTest, public ::testing::WithParamInterface<SequenceCase> {};

}  // namespace

TEST_P(NoticeSequence, ListsAlertsAndShowsTheListAsTheSequenceLeavesIt) {
    const SequenceCase& c = GetParam();
    makeController();
    std::vector<Notice> notices;
    for (const NoticeSpec& spec : c.notices) {
        auto notice = std::make_shared<MessageItem>(spec.code, true);  // every raiser asks for its alert
        notice->addAnyWay = spec.addAnyWay;
        notices.push_back(notice);
    }
    // Steps run strictly in order, and the notices were all made beforehand, so a removal can name
    // one that was never added.
    for (const Step& step : c.steps) {
        const QString command = step.op == Op::Add       ? MessageSignal::ADD_MESSAGE
                                : step.op == Op::AddOnce ? MessageSignal::ADD_MESSAGE_ONCE
                                                         : MessageSignal::REMOVE_MESSAGE;
        send(command, notices[step.notice]);
    }
    std::vector<Notice> expected;
    for (int n : c.listed) {
        expected.push_back(notices[n]);
    }
    // Shared pointers compare by address, so a different notice with the same code in the same
    // place would fail.
    EXPECT_EQ(controller->notices(), expected) << "listed by identity, in order";
    // The control keeps its own rows, which have to follow the controller's list on each add and
    // remove.
    EXPECT_EQ(controller->visual->dataProvider()->length(), int(expected.size()));
    EXPECT_EQ(alerts(), c.alerts);
    EXPECT_EQ(listVisible(), c.visible);
    // Adding rows must not select one, since a selection is what opens an alert.
    EXPECT_EQ(controller->visual->selectedIndex(), -1) << "nothing stays chosen";
}

// Alerts are counted per code, not per notice: two drawers of code 2 are both listed but give one
// alert, while codes 1 and 2 give two. Withdrawing a notice does not make it alert again, so add,
// remove, add still gives one. The case names become test names, so they must be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Sequences, NoticeSequence,
    ::testing::Values(
        SequenceCase{"CatalogueFailureTwiceListsOneAndAlertsOnce",
                     {{1, false}, {1, false}},
                     {{Op::Add, 0}, {Op::Add, 1}},
                     {0},
                     1,
                     true},
        SequenceCase{"TwoDrawersListTwoAndAlertOnce",
                     {{2, true}, {2, true}},
                     {{Op::Add, 0}, {Op::Add, 1}},
                     {0, 1},
                     1,
                     true},
        SequenceCase{"RemovingTheFirstDrawerKeepsTheSecondListed",
                     {{2, true}, {2, true}},
                     {{Op::Add, 0}, {Op::Add, 1}, {Op::Remove, 0}},
                     {1},
                     1,
                     true},
        SequenceCase{"WithdrawalIsByIdentityNotByCode",
                     {{2, true}, {2, true}},
                     {{Op::Add, 0}, {Op::Add, 1}, {Op::Remove, 1}},
                     {0},
                     1,
                     true},
        SequenceCase{"RemovingTheLastHidesTheList",
                     {{2, true}, {2, true}},
                     {{Op::Add, 0}, {Op::Add, 1}, {Op::Remove, 1}, {Op::Remove, 0}},
                     {},
                     1,
                     false},
        SequenceCase{"AddOnceAlertsAndLeavesTheListHidden", {{7, false}}, {{Op::AddOnce, 0}}, {}, 1, false},
        SequenceCase{
            "RemovingANoticeNeverListedChangesNothing", {{1, false}}, {{Op::Remove, 0}}, {}, 0, false},
        SequenceCase{"AnotherCodeAlertsAgain",
                     {{1, false}, {2, false}},
                     {{Op::Add, 0}, {Op::Add, 1}},
                     {0, 1},
                     2,
                     true},
        SequenceCase{
            "TheSameNoticeTwiceIsListedOnce", {{2, true}}, {{Op::Add, 0}, {Op::Add, 0}}, {0}, 1, true},
        SequenceCase{"ANoticeListedAgainAfterItsWithdrawalAlertsNoMore",
                     {{1, false}},
                     {{Op::Add, 0}, {Op::Remove, 0}, {Op::Add, 0}},
                     {0},
                     1,
                     true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessegeControllerTest, ANoticeWhoseRaiserIsGoneIsStillSafeToWithdraw) {
    makeController();
    Notice handle;
    {
        // The raiser keeps the notice only while it lives.
        struct Drawer {
            Notice notice = std::make_shared<MessageItem>(2, true);
        };
        // Destroyed at the end of the block, which drops the raiser's share of the notice.
        auto drawer = std::make_unique<Drawer>();
        drawer->notice->addAnyWay = true;
        send(MessageSignal::ADD_MESSAGE, drawer->notice);
        // Copies the shared pointer, so after the block the notice is owned by the list and by
        // this handle.
        handle = controller->notices().front();
    }
    ASSERT_EQ(controller->notices().size(), 1u);
    EXPECT_EQ(controller->notices().front()->itemCode, 2);
    // Removal goes by identity, so a pointer to the same object is enough and the raiser is not
    // needed.
    send(MessageSignal::REMOVE_MESSAGE, handle);
    EXPECT_TRUE(controller->notices().empty());
    EXPECT_FALSE(listVisible());
}

TEST_F(MessegeControllerTest, TheDrawerAlertShowsTheDescriptionAndTheNumberedSolutions) {
    makeController();
    auto notice = std::make_shared<MessageItem>(2, true);
    send(MessageSignal::ADD_MESSAGE, notice);
    Alert* alert = controller->openAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "Planing problems");
    // The description comes first, then the translated heading, then one numbered line for each
    // solution. Spaces before the line breaks are part of the expected text.
    EXPECT_EQ(alert->message(),
              "Drawer is too long \n\n" + Data::getString("solution") +
                  "\n\n1. Remove or replace drawer \n2. make drawer shorter\n3. make door longer");
    ASSERT_EQ(alert->buttons().size(), 1u);
    EXPECT_EQ(alert->buttons()[0]->label(), "OK");
    // The controller clears the flag on the shared notice itself, so the raiser sees the change
    // too.
    EXPECT_FALSE(notice->popUpFlag) << "a listed notice has had its alert";

    // OK only closes it; the notice stays listed.
    toolkit.validate();
    // The button has its place only after the layout pass above, and the tap needs that.
    tap(*alert->buttons()[0]);
    EXPECT_EQ(alerts(), 0);
    EXPECT_EQ(controller->notices().size(), 1u);
}

TEST_F(MessegeControllerTest, PickingARowShowsItsAlertAndTheSameRowCanBePickedAgain) {
    makeController();
    hostList();
    auto catalogue = std::make_shared<MessageItem>(1, false);
    auto drawer = std::make_shared<MessageItem>(2, false);
    send(MessageSignal::ADD_MESSAGE, catalogue);
    send(MessageSignal::ADD_MESSAGE, drawer);
    ASSERT_EQ(alerts(), 0) << "notices that do not ask stay quiet";
    auto* picker = controller->visual;
    EXPECT_TRUE(picker->button()->label().isEmpty()) << "the button is the sign alone";

    // The second round picks the same row again. That works only if the selection went back to -1,
    // since choosing an already selected row would be no change.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        tap(*picker->button());
        ASSERT_TRUE(picker->isOpen());
        // Row 1 is the drawer, which was added second; the list has to be open for its row to
        // exist.
        runtime::ui::ItemRenderer* row = picker->list()->rendererFor(1);
        ASSERT_NE(row, nullptr);
        tap(row->control());
        Alert* alert = controller->openAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), drawer->itemName);
        EXPECT_FALSE(picker->isOpen());
        EXPECT_EQ(picker->selectedIndex(), -1);
        // Closed before the next round, so that the alert found there is a new one.
        alert->close();
        toolkit.validate();
    }
}

TEST_F(MessegeControllerTest, ALanguageChangeRebuildsEveryListedNoticeAndItsRow) {
    makeController();
    hostList();
    auto drawer = std::make_shared<MessageItem>(2, false);
    // Both notices have code 2, so without the flag the second would not be listed.
    drawer->addAnyWay = true;
    auto second = std::make_shared<MessageItem>(2, false);
    second->addAnyWay = true;
    send(MessageSignal::ADD_MESSAGE, drawer);
    send(MessageSignal::ADD_MESSAGE, second);

    // The language is set before the command goes out, because the texts are rebuilt from
    // Data::language and the command carries none.
    Data::language = "ru";
    Signals::langugaeUpade.dispatch(Signals::CHANGE_LANG, QString());
    EXPECT_EQ(drawer->itemName, "Ошибка планирования");
    EXPECT_TRUE(second->itemSolution.contains("1. Убрать ящик, перенести за дверь"));
    // The rows hold their own copy of the name, so renaming the notices alone would leave the old
    // text in the list.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(
            controller->visual->dataProvider()->at(i).toMap().value(NewTheme::MESSAGE_NAME_FIELD).toString(),
            "Ошибка планирования");
    }
    // The next time the list opens, its rows read the new language.
    tap(*controller->visual->button());
    auto* row = dynamic_cast<runtime::ui::Button*>(&controller->visual->list()->rendererFor(0)->control());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->label(), "Ошибка планирования");

    // Another command on the language bus changes nothing.
    Data::language = "en";
    // The language is English by now, so a rebuild for any command would show here as an English
    // name.
    Signals::langugaeUpade.dispatch("something else", QString());
    EXPECT_EQ(drawer->itemName, "Ошибка планирования");
}

TEST_F(MessegeControllerTest, TheLoginPromptIsOneAlertWithTwoButtonsThatOnlyClose) {
    makeController();
    // Sent without a notice, so the controller must not read one for this command.
    send(MessageSignal::ASK_LOGIN, nullptr);
    Alert* alert = controller->openAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), Data::getString("login"));
    EXPECT_EQ(alert->message(), Data::getString("login_msg"));
    // Both sides of the comparison above come from the text table, so a missing entry could match
    // as empty; this rules that out.
    EXPECT_FALSE(alert->message().isEmpty());
    ASSERT_EQ(alert->buttons().size(), 2u);
    EXPECT_EQ(alert->buttons()[0]->label(), Data::getString("login"));
    EXPECT_EQ(alert->buttons()[1]->label(), Data::getString("cancel"));
    toolkit.validate();
    tap(*alert->buttons()[1]);
    EXPECT_EQ(alerts(), 0);
    // The prompt is an alert alone and never enters the list, so there is nothing to withdraw
    // afterwards.
    EXPECT_TRUE(controller->notices().empty());
}

TEST_F(MessegeControllerTest, HeaderGetsTheListThenTheCameraWhichAsksForTheSnapshotPair) {
    makeController();
    // Exactly two objects and in this order, the list before the camera.
    ASSERT_EQ(hosted.size(), 2u);
    EXPECT_EQ(hosted[0].command, IfaceSingnals::ADD_ERROR_CONTROLLER);
    EXPECT_EQ(hosted[0].object, controller->visual);
    EXPECT_EQ(hosted[1].command, IfaceSingnals::ADD_MIDDLE_RIGHT);
    EXPECT_EQ(hosted[1].object, controller->cameraButton);
    EXPECT_FALSE(listVisible()) << "hidden until a notice is listed";

    // Keeps only whether a mesh was sent, since the snapshot request should come without one.
    struct Shot {
        QString command;
        bool mesh;
        QPointF at;
        double a, b;
    };
    std::vector<Shot> shots;
    // Connected after the controller is built but before the tap, so the single shot counted below
    // comes from the button.
    runtime::ScopedConnection listening = SpaceSignals::visualizer3DSignal.add(
        [&](const QString& command, std::shared_ptr<runtime::gl3d::ObjectContainer3D> mesh, QPointF at,
            double a, double b) {
            shots.push_back({command, mesh != nullptr, at, a, b});
        });
    controller->cameraButton->setPosition(500, 0);
    add(controller->cameraButton);
    tap(*controller->cameraButton);
    ASSERT_EQ(shots.size(), 1u);
    // The command alone carries the request; the mesh, point and both numbers stay at their empty
    // values.
    EXPECT_EQ(shots[0].command, SpaceSignals::MAKE_2_SNAP_SHOOT);
    EXPECT_FALSE(shots[0].mesh);
    EXPECT_EQ(shots[0].at, QPointF(0, 0));
    EXPECT_EQ(shots[0].a, 0);
    EXPECT_EQ(shots[0].b, 0);
}
