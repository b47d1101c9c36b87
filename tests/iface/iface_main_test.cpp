// The interface frame through its buses and its controls: the header lists, the steps and their
// one announcement per change, the 3D toggle, the progress line, the slot model, and the panels it
// hosts.
#include "iface/IfaceMain.h"

#include "Signals.h"
#include "iface/IfaceFixture.h"
#include "iface/screens/BaseScreen.h"
#include "rovu/controller/SaveOpenController.h"
#include "rovu/controller/StateController.h"
#include "rovu/signals/IfaceSingnals.h"
#include "rovu/signals/NetworkSignals.h"
#include "runtime/display/Quad.h"
#include "runtime/ui/Header.h"
#include "runtime/ui/ScreenNavigator.h"
#include "runtime/ui/TabBar.h"
#include "runtime/ui/ToggleButton.h"
#include "support/BusRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Widgets = std::vector<runtime::DisplayObject*>;

// A step screen standing in for one this program does not have yet.
class StandInStep : public BaseScreen {
  public:
    explicit StandInStep(const QString& key, bool forward = true) { initializeHeader(key, true, forward); }
};

IfaceMain::StepScreens allSteps() {
    IfaceMain::StepScreens screens = IfaceMain::stepScreensOfProgram();
    screens[IfaceMain::MATERIAL_SCREEN] = [] { return new StandInStep("materials"); };
    screens[IfaceMain::FIILL_SCREEN] = [] { return new StandInStep("internal"); };
    screens[IfaceMain::DOOR_SCREEN] = [] { return new StandInStep("doors"); };
    screens[IfaceMain::FINAL_SCREEN] = [] { return new StandInStep("result", false); };
    screens[IfaceMain::FORM_SCREEN] = [] { return new StandInStep("result", false); };
    return screens;
}

class IfaceMainTest : public IfaceFixture {
  protected:
    // Builds the frame, adds it to the fixture and remembers it in the field that shown() reads.
    // Called without arguments, it gives the program's screens and no hosted panels. Both
    // arguments are moved into the frame, so a test that needs a panel later must take a reference
    // to it first.
    IfaceMain& make(IfaceMain::StepScreens screens = IfaceMain::stepScreensOfProgram(),
                    IfaceMain::HostedPanels panels = {}) {
        frame = add(new IfaceMain(std::move(screens), std::move(panels)));
        return *frame;
    }
    // A screen must be active when this is called: a failed EXPECT_NE does not stop the function,
    // and the pointer is dereferenced right after. A step without a screen has to be checked
    // through navigator() instead.
    BaseScreen& shown() const {
        auto* screen = dynamic_cast<BaseScreen*>(frame->navigator().activeScreen());
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
    void iface(const QString& command, runtime::DisplayObject* object) {
        IfaceSingnals::ifaceSignal.dispatch(command, object);
    }
    static void data(const QString& command, double value = 0) {
        Signals::signalData.dispatch(command, value, 0);
    }

    IfaceMain* frame = nullptr;
    BusRecorder recorder;
    QStringList tabIds;
    // Keeps the connections whose handlers capture this and write to tabIds. Members are destroyed
    // in reverse order, so this list, declared last, goes before the data those handlers use.
    runtime::ConnectionList watch;
};

}  // namespace

TEST_F(IfaceMainTest, HeaderWidgetsFollowTheInsertionRulesOfEachCommand) {
    IfaceMain& f = make();
    auto* a = new runtime::ui::Button;
    auto* b = new runtime::ui::Button;
    auto* w = new runtime::ui::Button;
    auto* p = new runtime::ui::Button;
    runtime::DisplayObject* toggle = &f.toggle3D();
    runtime::DisplayObject* gallery = &f.galleryButton();
    struct Step {
        const char* what;
        QString command;
        runtime::DisplayObject* widget;
        Widgets left, right;
    };
    using I = IfaceSingnals;
    // The rows build on one another and their order matters, since one frame runs through them
    // all. On the right the list grows from {w} to {w, b} when the cost widget goes last, then to
    // {a, w, b} when the error controller goes first; the later rows must leave that side alone.
    const std::vector<Step> steps = {
        {"at creation", QString(), nullptr, {toggle, gallery}, {}},
        {"middle into an empty list stands alone", I::ADD_MIDDLE_RIGHT, w, {toggle, gallery}, {w}},
        {"cost goes last", I::ADD_COST_CONTROLLER, b, {toggle, gallery}, {w, b}},
        {"error controller goes first", I::ADD_ERROR_CONTROLLER, a, {toggle, gallery}, {a, w, b}},
        {"a null widget changes nothing", I::ADD_ERROR_CONTROLLER, nullptr, {toggle, gallery}, {a, w, b}},
        {"a picker goes last on the left", I::ADD_PICKER, p, {toggle, gallery, p}, {a, w, b}},
        {"removing a widget that is not there changes nothing",
         I::REMOVE_PICKER,
         a,
         {toggle, gallery, p},
         {a, w, b}},
        {"removing a picker keeps the others in order", I::REMOVE_PICKER, p, {toggle, gallery}, {a, w, b}},
    };
    for (const Step& s : steps) {
        // The first row has an empty command: nothing is dispatched, and the lists are checked as
        // the constructor left them.
        if (!s.command.isEmpty()) {
            iface(s.command, s.widget);
        }
        EXPECT_EQ(f.leftWidgets(), s.left) << s.what;
        EXPECT_EQ(f.rightWidgets(), s.right) << s.what;
    }
    // The start-up order of the parts (settings, price, notices) gives the header's right side.
    auto* settings = new runtime::ui::Button;
    auto* total = new runtime::ui::Button;
    auto* notices = new runtime::ui::Button;
    auto* camera = new runtime::ui::Button;
    // The first frame's header deletes the widgets it still holds.
    frame->dispose();
    // The new frame gets no step screens and no panels, as the header is all that matters here.
    // The picker p was removed from the first frame in the last row of the table, so it survived
    // that frame's disposal and is used again below.
    IfaceMain& fresh = *add(new IfaceMain({}, {}));
    frame = &fresh;
    iface(I::ADD_MIDDLE_RIGHT, settings);
    iface(I::ADD_COST_CONTROLLER, total);
    iface(I::ADD_ERROR_CONTROLLER, notices);
    // By now the right side is {notices, settings, total}. The camera lands directly after the
    // notices and ahead of the settings, so a later middle widget stands to the left of an earlier
    // one.
    iface(I::ADD_MIDDLE_RIGHT, camera);
    EXPECT_EQ(fresh.rightWidgets(), Widgets({notices, camera, settings, total}));
    // Positions are compared only after the layout has been validated; the lists above change at
    // once, but x() depends on the layout.
    toolkit.validate();
    EXPECT_LT(notices->x(), camera->x());
    EXPECT_LT(settings->x(), total->x());
    EXPECT_EQ(total->parent(), &fresh.headerBar());
    // A removed picker leaves the bar without being deleted; a widget deleted by its owner leaves
    // the lists.
    iface(I::ADD_PICKER, p);
    iface(I::REMOVE_PICKER, p);
    EXPECT_EQ(p->parent(), nullptr);
    // After its removal p has no parent, so the test deletes it itself. The camera is deleted
    // while still in the bar, which is the case where the frame must drop a pointer it holds.
    delete p;
    delete camera;
    EXPECT_EQ(fresh.rightWidgets(), Widgets({notices, settings, total}));
}

TEST_F(IfaceMainTest, EachChangeOfStepIsAnnouncedOnceWithItsId) {
    recorder.watch("state", StateController::stateChanger);
    // Connected before the frame is made, so an announcement sent during construction would be
    // caught by the check that tabIds is empty.
    watch += StateController::stateChanger.add([this](const QString& command, const QString& id, bool) {
        if (command == StateController::CHANGE_TAB) {
            tabIds << id;
        }
    });
    IfaceMain& f = make(allSteps());
    EXPECT_TRUE(tabIds.isEmpty()) << "the first step is shown without an announcement";
    EXPECT_EQ(f.navigator().activeScreenId(), IfaceMain::SIZE_SELECT);

    struct Step {
        const char* what;
        std::function<void()> act;
        QStringList announced;
        QString screen;
        int tab;
    };
    // The rows form one walk, and each starts where the one before it ended. The lambdas call
    // shown() when they run, so they act on the screen active at that moment. An announcement goes
    // with a change of tab, not of screen: going from "final" to "final form" and back changes the
    // screen twice while the tab stays 5, and nothing is announced.
    const std::vector<Step> steps = {
        {"first step again: nothing",
         [&] { data(Signals::NAVIGATE_TO_FIRST); },
         {},
         IfaceMain::SIZE_SELECT,
         0},
        {"next on the size step", [&] { press(*shown().forwardButton()); }, {"buildin"}, "buildin", 1},
        {"a tab", [&] { press(*f.tabs().tabAt(4)); }, {"doors"}, "doors", 4},
        {"the selected tab again", [&] { press(*f.tabs().tabAt(4)); }, {}, "doors", 4},
        {"next on the doors step", [&] { press(*shown().forwardButton()); }, {"final"}, "final", 5},
        {"the order form keeps the result's tab",
         [&] { shown().dispatchScreenEvent(IfaceMain::FORM); },
         {},
         "final form",
         5},
        {"back from the order form", [&] { shown().onBackButton(); }, {}, "final", 5},
        {"back from the result", [&] { press(*shown().backButton()); }, {"doors"}, "doors", 4},
        {"navigate to first", [&] { data(Signals::NAVIGATE_TO_FIRST); }, {"main"}, "main", 0},
        {"back on the size step stays", [&] { shown().onBackButton(); }, {}, "main", 0},
    };
    for (const Step& s : steps) {
        // Cleared before the action, so the comparison sees this row's announcements alone and a
        // duplicate would show up as a second id.
        tabIds.clear();
        s.act();
        EXPECT_EQ(tabIds, s.announced) << s.what;
        EXPECT_EQ(f.navigator().activeScreenId(), s.screen) << s.what;
        EXPECT_EQ(f.tabs().selectedIndex(), s.tab) << s.what;
    }
    // The button object exists on this step too and is merely invisible, which is why it can be
    // dereferenced here.
    EXPECT_FALSE(dynamic_cast<BaseScreen*>(f.navigator().activeScreen())->backButton()->visible())
        << "the size step has no back button";
}

TEST_F(IfaceMainTest, AStepWithoutAScreenStillTakesItsTabAndTitlesAnEmptyColumn) {
    watch += StateController::stateChanger.add([this](const QString& command, const QString& id, bool) {
        if (command == StateController::CHANGE_TAB) {
            tabIds << id;
        }
    });
    // A frame without the materials screen.
    IfaceMain::StepScreens screens = IfaceMain::stepScreensOfProgram();
    // Erasing the entry leaves a step that has a tab but no way to make a screen, whatever the
    // program's map holds for it.
    screens.erase(IfaceMain::MATERIAL_SCREEN);
    IfaceMain& f = make(std::move(screens));
    // This is the screen the frame starts on: its forward button leads to "buildin", and the
    // forward button of the screen shown after that leads to the missing materials step.
    auto* buildIn = dynamic_cast<BaseScreen*>(f.navigator().activeScreen());
    ASSERT_NE(buildIn, nullptr);
    press(*buildIn->forwardButton());
    press(*shown().forwardButton());
    EXPECT_EQ(tabIds, QStringList({"buildin", "material screen"}));
    EXPECT_EQ(f.tabs().selectedIndex(), 2);
    // With no active screen, shown() cannot be used at this point. The title is therefore read
    // from the frame's own step header, and the way back goes through a tab.
    EXPECT_EQ(f.navigator().activeScreen(), nullptr) << "no screen is left over from the step before";
    EXPECT_EQ(f.stepHeader().title(), "Materials");
    press(*f.tabs().tabAt(0));
    EXPECT_EQ(f.navigator().activeScreenId(), IfaceMain::SIZE_SELECT);
}

TEST_F(IfaceMainTest, TheToggleAnnouncesEveryChangeOfThe3DModeAndNothingElse) {
    recorder.watch("state", StateController::stateChanger);
    IfaceMain& f = make();
    press(f.toggle3D());
    EXPECT_TRUE(f.toggle3D().isSelected());
    data(Signals::SET_3D_MODE_DISABLED);
    // The mode is already off after the first command, so this repeat must stay silent. The press
    // and the first command make the two recorded lines expected below.
    data(Signals::SET_3D_MODE_DISABLED);
    EXPECT_FALSE(f.toggle3D().isSelected());
    EXPECT_EQ(recorder.lines(), QStringList({"state: change mode 3d", "state: change mode 3d"}));
}

TEST_F(IfaceMainTest, TheProgressLineShowsTheShareAndGoesAtTheEnd) {
    IfaceMain& f = make();
    EXPECT_TRUE(f.progressLine().visible());
    EXPECT_DOUBLE_EQ(f.progressValue(), 0);
    // The value is a share from 0 to 1, while progressValue() is in percent: 0.5 gives 50 and a
    // line half the stage wide. A share of 1 hides the line instead of leaving it at full width.
    data(Signals::UPDATE_BAR, 0.5);
    EXPECT_TRUE(f.progressLine().visible());
    EXPECT_DOUBLE_EQ(f.progressValue(), 50);
    EXPECT_DOUBLE_EQ(f.progressLine().width(), Data::STAGE_WID / 2);
    data(Signals::UPDATE_BAR, 1);
    EXPECT_FALSE(f.progressLine().visible());
}

TEST_F(IfaceMainTest, SlotRowsComeFromStorageAndClearingDropsOnlyTheFramesOwnThumbnails) {
    IfaceMain& f = make();
    // A reference to the model's own list, so the later length checks see the rows being cleared
    // and refilled without fetching the list again.
    const auto& rows = *f.slotModel().openListData();
    ASSERT_EQ(rows.length(), 3);
    EXPECT_EQ(OptionsData::textOf(rows.at(0)), "-----");
    EXPECT_EQ(OptionsData::thumbnailOf(rows.at(0)), box);

    QImage picture(40, 20, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels; filling it gives the pixel check below a known
    // colour.
    picture.fill(Qt::red);
    // Empties the three rows read from storage, so the two replies that follow make exactly two
    // rows. It also drops a row showing box, which the asset store must still hold at the end.
    data(Signals::CLEAR_IFACE_LIST);
    SaveOpenController::savesingal.dispatch(SaveOpenController::GOT_OPEN_ELEMENT, "rovu1.zvk", picture);
    SaveOpenController::savesingal.dispatch(SaveOpenController::GOT_EMPTY_ELEMENT, QString(), QImage());
    ASSERT_EQ(rows.length(), 2);
    // A weak pointer observes the thumbnail without keeping it alive. A shared pointer held here
    // would stop made from expiring after the next clear, and the test could not tell whether the
    // frame had let go of it.
    std::weak_ptr<runtime::Texture> made = OptionsData::thumbnailOf(rows.at(0));
    ASSERT_FALSE(made.expired());
    EXPECT_EQ(made.lock()->image().pixel(0, 0), QColor(Qt::red).rgba());
    EXPECT_EQ(OptionsData::textOf(rows.at(1)), "Empty");
    EXPECT_EQ(OptionsData::thumbnailOf(rows.at(1)), nullptr);

    data(Signals::CLEAR_IFACE_LIST);
    EXPECT_EQ(rows.length(), 0);
    EXPECT_TRUE(made.expired()) << "repeated listings do not pile up thumbnails";
    EXPECT_EQ(Rovu::assets->findTexture("box"), box) << "the asset store keeps its picture";
    EXPECT_FALSE(box->image().isNull());
}

namespace {

// Records what the frame asks of the hosted panels.
struct Calls {
    // One line per recorded call, with its arguments, in the order the calls arrive. Comparing the
    // whole list therefore checks order, arguments and unwanted extra calls together.
    QStringList lines;
};

class FakeGallery : public HostedGallery {
  public:
    explicit FakeGallery(Calls& calls) : calls_(calls) {}
    // The panel is handed over from inside the call: the dispatch reaches the frame while its own
    // call to addVisual() is still running.
    void addVisual() override {
        calls_.lines << "addVisual";
        IfaceSingnals::ifaceSignal.dispatch(IfaceSingnals::ADD_GALLERY_PANEL, &panel);
    }
    // A bool passed to arg() is written as a number, so the expected lines read "setVisible 1" and
    // "setVisible 0".
    void setVisible(bool visible) override { calls_.lines << QString("setVisible %1").arg(visible); }
    void fillData(const QList<QDomElement>& items, const QString& usePrice,
                  const QString& currency) override {
        calls_.lines << QString("fillData %1 %2 %3").arg(items.size()).arg(usePrice, currency);
    }
    void fillUsersData(const QList<QDomElement>& users) override {
        calls_.lines << QString("fillUsersData %1").arg(users.size());
    }
    void updateMyData() override { calls_.lines << "updateMyData"; }
    void updateSettnigsView(const QDomElement& item) override {
        calls_.lines << "updateSettnigsView " + item.attribute("user_name");
    }
    void updateStrings() override { calls_.lines << "updateStrings"; }
    // A plain member, public so that the test can look at its parent. It is destroyed together
    // with this object, so the frame may show it but must not delete it.
    runtime::Sprite panel;

  private:
    Calls& calls_;
};

class FakeDialog : public HostedPictureDialog {
  public:
    explicit FakeDialog(Calls& calls) : calls_(calls) {}
    void init() override { calls_.lines << "init"; }
    runtime::DisplayObject* panel() override { return &panel_; }
    void addButton(const QImage& picture, bool isFirst) override {
        calls_.lines << QString("addButton %1 %2").arg(picture.width()).arg(isFirst);
    }
    // Records whether the panel still has a parent at the time of the call. The expected "clear,
    // panel shown 0" means the frame takes the panel off before it clears the dialog.
    void clear() override {
        calls_.lines << QString("clear, panel shown %1").arg(panel_.parent() != nullptr);
    }

  private:
    Calls& calls_;
    runtime::Sprite panel_;
};

class FakePositioner : public HostedPositioner {
  public:
    explicit FakePositioner(Calls& calls) : calls_(calls) {}
    void reset() override { calls_.lines << "reset"; }
    runtime::DisplayObject* container() override { return &container_; }

  private:
    Calls& calls_;
    runtime::Sprite container_;
};

// Sends a network reply with an empty image; the two strings keep the positions they have in the
// signal, and a command that needs no data can leave the rest out.
void network(const QString& command, const QList<QDomElement>& elements = {}, const QString& first = {},
             const QString& second = {}) {
    NetworkSignals::networkSignal.dispatch(command, elements, QImage(), first, second);
}

}  // namespace

TEST_F(IfaceMainTest, TheGalleryHearsRepliesAndLanguageOnlyOnceBuiltAndHidesTheSteps) {
    Calls calls;
    IfaceMain::HostedPanels panels;
    auto gallery = std::make_unique<FakeGallery>(calls);
    // Taken before the pointer is moved into the panels. Moving a unique_ptr does not move the
    // object it owns, so the reference stays valid while the frame holds the gallery.
    FakeGallery& g = *gallery;
    panels.gallery = std::move(gallery);
    IfaceMain& f = make({}, std::move(panels));
    QDomDocument doc;
    QDomElement settings = doc.createElement("item");
    settings.setAttribute("user_name", "ann");

    network(NetworkSignals::UPDATE_GALLERY_DATA, {doc.createElement("item")}, "5", "1");
    Signals::langugaeUpade.dispatch(Signals::CHANGE_LANG, QString());
    EXPECT_TRUE(calls.lines.isEmpty()) << "nothing to show a reply in before the first press";

    press(f.galleryButton());
    // The second press shows the gallery again without building it: addVisual appears once in the
    // list, setVisible twice.
    press(f.galleryButton());
    EXPECT_EQ(calls.lines, QStringList({"addVisual", "setVisible 1", "setVisible 1"}));
    EXPECT_EQ(g.panel.parent(), &f) << "the panel handed in lies on top of the frame";
    EXPECT_FALSE(f.tabs().visible());
    EXPECT_FALSE(f.navigator().visible());
    EXPECT_TRUE(f.headerBar().visible());

    calls.lines.clear();
    // The two strings reach the gallery in swapped order. The reply carries "5" and then "1", and
    // fillData gets "1" as usePrice and "5" as currency, hence the expected "fillData 2 1 5".
    network(NetworkSignals::UPDATE_GALLERY_DATA, {doc.createElement("item"), doc.createElement("item")}, "5",
            "1");
    network(NetworkSignals::UPDATE_USERS_LIST_DATA, {doc.createElement("user")});
    network(NetworkSignals::UPDATE_MY_GALLERY_DATA);
    network(NetworkSignals::GOT_UPDATE_SETTINGS, {settings});
    Signals::langugaeUpade.dispatch(Signals::CHANGE_LANG, QString());
    iface(IfaceSingnals::REMOVE_GALLERY_PANEL, nullptr);
    EXPECT_EQ(calls.lines, QStringList({"fillData 2 1 5", "fillUsersData 1", "updateMyData",
                                        "updateSettnigsView ann", "updateStrings", "setVisible 0"}));
    EXPECT_TRUE(f.tabs().visible());
    EXPECT_TRUE(f.navigator().visible());
    // The gallery owns its panel (here a member): the frame's end leaves it to the gallery.
    frame->dispose();
    frame = nullptr;
}

TEST_F(IfaceMainTest, WithoutAGalleryItsButtonIsDisabled) {
    IfaceMain& f = make();
    EXPECT_FALSE(f.galleryButton().isEnabled());
    // Pressing the disabled button must have no effect; had the frame gone into gallery mode, the
    // tabs would be hidden.
    press(f.galleryButton());
    EXPECT_TRUE(f.tabs().visible());
}

TEST_F(IfaceMainTest, PictureDialogAndPositionerAreShownAndTakenAwayOnTheirCommands) {
    Calls calls;
    IfaceMain::HostedPanels panels;
    panels.pictureDialog = std::make_unique<FakeDialog>(calls);
    panels.positioner = std::make_unique<FakePositioner>(calls);
    // Both references are taken while the panels are still here, because make() receives the
    // structure by move.
    HostedPictureDialog& dialog = *panels.pictureDialog;
    HostedPositioner& positioner = *panels.positioner;
    recorder.watch("state", StateController::stateChanger);
    IfaceMain& f = make({}, std::move(panels));
    auto save = [](const QString& command, const QImage& picture = QImage()) {
        SaveOpenController::savesingal.dispatch(command, QString(), picture);
    };

    save(SaveOpenController::INIT_SCREENSHOOTS_PANEL);
    EXPECT_EQ(dialog.panel()->parent(), &f);
    // The widths 30 and 20 tell the two pictures apart in the recorded lines. The picture without
    // doors is passed as the first one, giving "addButton 30 1", and the one with doors gives
    // "addButton 20 0".
    save(SaveOpenController::ADD_NO_DOORS_IMG, QImage(30, 10, QImage::Format_RGB32));
    save(SaveOpenController::ADD_DOORS_IMG, QImage(20, 10, QImage::Format_RGB32));
    save(SaveOpenController::CLOSE_SCREENSHOOT_PANEL);
    EXPECT_EQ(calls.lines, QStringList({"init", "addButton 30 1", "addButton 20 0", "clear, panel shown 0"}));

    calls.lines.clear();
    iface(IfaceSingnals::START_POSITIONER, nullptr);
    EXPECT_EQ(positioner.container()->parent(), &f);
    // The container starts below the header's height even though the header bar is hidden in this
    // mode.
    EXPECT_DOUBLE_EQ(positioner.container()->y(), Data::HEADER_HEIGHT);
    EXPECT_FALSE(f.tabs().visible() || f.navigator().visible() || f.headerBar().visible());
    iface(IfaceSingnals::FINISH_POSITIONER, nullptr);
    EXPECT_EQ(positioner.container()->parent(), nullptr);
    EXPECT_TRUE(f.tabs().visible() && f.navigator().visible() && f.headerBar().visible());
    EXPECT_EQ(calls.lines, QStringList({"reset"}));
    // The recorder has been listening since before the frame was made and is not cleared, so the
    // two lines cover the whole test: starting and finishing the positioner send the same command,
    // and the picture dialog adds nothing.
    EXPECT_EQ(recorder.lines(), QStringList({"state: postioner mode", "state: postioner mode"}));
}

TEST_F(IfaceMainTest, TheStepTitlesFollowTheLanguageAtOnce) {
    IfaceMain& f = make();
    // The language is set before the signal goes out, since the dispatch carries an empty string
    // and does not name the new language.
    Data::language = "ru";
    Signals::langugaeUpade.dispatch(Signals::CHANGE_LANG, QString());
    EXPECT_EQ(shown().header()->title(), "Размеры");
    EXPECT_EQ(f.stepHeader().title(), "Размеры");
    // Data::language is shared by the tests in this process, and others expect English titles such
    // as "Materials". The checks above use EXPECT, so a failed comparison still reaches this line.
    Data::language = "en";
}
