// A whole design made by touch on the running program against the demo server, as a customer makes
// it: the finger on the screen and the keys typed into the focused field are the only input, and
// every step is captured at two device settings and held loosely against the pictures committed in
// tests/fixtures/journey (ROVU_UPDATE_FIXTURES=1 writes them anew).
#include "iface/IfaceMain.h"
#include "iface/OptionsData.h"
#include "iface/elements/CatalogueList.h"
#include "iface/elements/DropDownElement.h"
#include "iface/elements/FinalContainer.h"
#include "iface/elements/GalleryPanel.h"
#include "iface/elements/HoryzontalGroup.h"
#include "iface/elements/MyPanel.h"
#include "iface/elements/SignInPanel.h"
#include "iface/screens/BuildInScreen.h"
#include "iface/screens/DoorScreen.h"
#include "iface/screens/FillRovuScreen.h"
#include "iface/screens/FinalScreen.h"
#include "iface/screens/FormScreen.h"
#include "iface/screens/MaterialScreen.h"
#include "iface/screens/SelectSizeScreen.h"
#include "iface/screens/settings/MainSettingSreen.h"
#include "iface/screens/settings/OpenFavorite.h"
#include "iface/screens/settings/OpenScreen.h"
#include "iface/screens/settings/SaveFavorite.h"
#include "iface/screens/settings/SaveScreen.h"
#include "iface/theme/GalleryItemRender.h"
#include "iface/theme/VuskItemRenderer.h"
#include "rovu/controller/TipController.h"
#include "rovu/items/ListItem.h"
#include "rovu/main/Data.h"
#include "rovu/main/Rovu.h"
#include "rovu/network/BusyTrigger.h"
#include "rovu/signals/CostSignals.h"
#include "rovu/signals/IfaceSingnals.h"
#include "rovu/signals/NetworkSignals.h"
#include "rovu/signals/VisualSignals.h"
#include "runtime/display/Image.h"
#include "runtime/display/ObjectRef.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/ui/Alert.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Callout.h"
#include "runtime/ui/GroupedList.h"
#include "runtime/ui/Header.h"
#include "runtime/ui/ItemRenderer.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/List.h"
#include "runtime/ui/PickerList.h"
#include "runtime/ui/ScreenNavigator.h"
#include "runtime/ui/ScrollContainer.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/TabBar.h"
#include "runtime/ui/TextInput.h"
#include "runtime/ui/ToggleButton.h"
#include "runtime/ui/ToggleSwitch.h"
#include "runtime/ui/Toolkit.h"
#include "support/EventLoop.h"
#include "support/Finger.h"
#include "support/FrameCatcher.h"
#include "support/LooseReference.h"
#include "support/QtPrinters.h"
#include "support/RunningDevice.h"
#include "support/StartedProgram.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QLineEdit>

namespace {

// The frame, and the header pickers in the header now, first to last.
class FrameAndPickers : public FrameCatcher {
  public:
    FrameAndPickers() {
        pickers_ =
            IfaceSingnals::ifaceSignal.add([this](const QString& command, runtime::DisplayObject* object) {
                if (command == IfaceSingnals::ADD_PICKER) {
                    pickers.push_back(object);
                } else if (command == IfaceSingnals::REMOVE_PICKER) {
                    std::erase(pickers, object);
                }
            });
    }
    std::vector<runtime::DisplayObject*> pickers;

  private:
    runtime::ScopedConnection pickers_;
};

// The open pop-up of that kind anywhere on the front stage.
template <class T>
T* openOnStage(runtime::Stage& stage) {
    for (QGraphicsItem* item : stage.frontScene().items()) {
        if (auto* found = dynamic_cast<T*>(item); found && found->isOpen() && found->isOnStage()) {
            return found;
        }
    }
    return nullptr;
}

// The carcass quantities as the price model last heard them: what the scheme holds, in millimetres.
struct Quantities {
    Quantities() {
        watch = CostSignals::countSignal.add([this](const QString& command, double value, std::uint32_t) {
            if (command == CostSignals::UDATE_DSP_SUM) {
                length = value;
            } else if (command == CostSignals::UDATE_RAIL_SUM) {
                railLength = value;
            } else if (command == CostSignals::SET_DVP_ALL_SQUARE) {
                drawerBottoms = value;
            }
        });
    }
    double length = 0;
    double railLength = 0;
    double drawerBottoms = 0;
    runtime::ScopedConnection watch;
};

// What the design on screen holds, as the size fields, the price model and the result step show it.
struct Design {
    int width = 0;
    int height = 0;
    int depth = 0;
    int plinth = 0;
    bool builtInLeft = false;
    bool rightExtension = false;
    int doors = 0;
    QString total;
    // Sizes, members, materials, doors and every price, as the result step lists them.
    QString breakdown;
};

void expectSameDesign(const Design& shown, const Design& saved) {
    EXPECT_EQ(shown.width, saved.width);
    EXPECT_EQ(shown.height, saved.height);
    EXPECT_EQ(shown.depth, saved.depth);
    EXPECT_EQ(shown.plinth, saved.plinth);
    EXPECT_EQ(shown.builtInLeft, saved.builtInLeft);
    EXPECT_EQ(shown.rightExtension, saved.rightExtension);
    EXPECT_EQ(shown.doors, saved.doors);
    EXPECT_EQ(shown.total, saved.total);
    EXPECT_EQ(shown.breakdown, saved.breakdown);
}

class Journey {
  public:
    Journey(const Device& device, bool desktop)
        : device_(device), desktop_(desktop), program_(device.options(desktop)) {}

    runtime::Stage& stage() { return program_.app->stage(); }
    IfaceMain& frame() { return *catcher_.frame; }
    Finger& finger() { return *finger_; }
    StartedProgram& program() { return program_; }

    // Quits the program and starts it again on the same folders, as a user does.
    bool restart() {
        finger_.reset();
        catcher_.frame = nullptr;
        catcher_.pickers.clear();
        program_.restart(device_.options(desktop_));
        return start();
    }

    bool start() {
        if (!program_.start() || !catcher_.frame) {
            return false;
        }
        finger_ = std::make_unique<Finger>(stage(), *Rovu::toolkit);
        // The program in front, as on a device, so a tapped field takes the keys.
        stage().activateWindow();
        return QTest::qWaitForWindowActive(&stage());
    }

    // The picture on screen now, kept beside the build and held against its reference.
    void shot(const QString& step) {
        if (Rovu::toolkit) {
            Rovu::toolkit->validate();
        }
        const QImage frame = nextFrame(stage());
        const QString name =
            QStringLiteral("%1%2_%3.png").arg(desktop_ ? "desktop_" : "", device_.name(), step);
        const QString kept = QDir(qEnvironmentVariable("ROVU_BUILD")).filePath("screenshots/journey/" + name);
        QDir().mkpath(QFileInfo(kept).path());
        frame.save(kept);
        EXPECT_TRUE(looksLikeReference(
            frame, QDir(qEnvironmentVariable("ROVU_FIXTURES")).filePath("journey/" + name)));
    }

    // Waits for each of the tips to come, as they come one after another, and closes it by its
    // "next" button.
    void answerTips(int count) {
        for (int i = 0; i < count; ++i) {
            runtime::ui::Callout* tip = nullptr;
            ASSERT_TRUE(runUntil([&] {
                return (tip = openOnStage<runtime::ui::Callout>(stage())) != nullptr;
            })) << "tip "
                << i + 1 << " of " << count;
            const runtime::ObjectRef<runtime::ui::Callout> shown(tip);
            const runtime::ui::Button* next = labelled(Data::getString(QStringLiteral("next")));
            ASSERT_NE(next, nullptr);
            finger().tap(*next);
            // A closed tip goes at once.
            ASSERT_TRUE(!shown || !shown->isOpen());
        }
    }

    // The short word a save ends with, read and closed by its OK.
    void closeConfirmation(const QString& message) {
        auto* confirmation = openOnStage<runtime::ui::Alert>(stage());
        ASSERT_NE(confirmation, nullptr) << "no confirmation of " << message.toStdString();
        EXPECT_EQ(confirmation->title(), Data::getString("saved"));
        EXPECT_EQ(confirmation->message(), message);
        finger().tap(*confirmation->buttons().at(0));
    }

    // The button of that label anywhere on the front stage, pop-ups included.
    const runtime::ui::Button* labelled(const QString& label) { return buttonLabelled(stage(), label); }

    template <class T>
    T* step() {
        Rovu::toolkit->validate();
        return dynamic_cast<T*>(frame().navigator().activeScreen());
    }

    // The total in the header, as it reads.
    QString total() {
        const auto right = frame().rightWidgets();
        auto* button = right.empty() ? nullptr : dynamic_cast<runtime::ui::Button*>(right.back());
        return button ? button->label() : QString();
    }

    Quantities& quantities() { return quantities_; }

    // A stage point of the carcass, given in millimetres from its top-left corner.
    QPointF pointOf(QPointF millimetres) const {
        return QPointF(Data::ROVU_X, Data::ROVU_Y) + millimetres * Data::KOEF;
    }

    // A finger put down on the tool, moved over to the place in the carcass and lifted there.
    void place(const runtime::DisplayObject& tool, QPointF millimetres) {
        drag(finger().centreOf(tool), pointOf(millimetres));
    }
    // A drag that the 3D view follows frame by frame, as a finger turns the model.
    void turn(QPointF from, QPointF to) {
        constexpr int kSteps = 6;
        finger().press(from);
        nextFrame(stage());
        for (int step = 1; step <= kSteps; ++step) {
            finger().moveTo(from + (to - from) * (double(step) / kSteps), 1);
            nextFrame(stage());
        }
        finger().hold();
        finger().lift();
    }
    void drag(QPointF from, QPointF to) {
        finger().press(from);
        finger().moveTo(to, 12);
        finger().hold();
        finger().lift();
    }

    // The step's panel scrolled so that the object shows whole.
    void showInPanel(BaseScreen& screen, const runtime::DisplayObject& object) {
        runtime::ui::ScrollContainer& panel = *screen.panel();
        Rovu::toolkit->validate();
        const QRectF view = panel.getBounds(nullptr);
        const QRectF at = object.getBounds(nullptr);
        double y = panel.verticalScrollPosition();
        if (at.bottom() > view.bottom()) {
            y += at.bottom() - view.bottom();
        } else if (at.top() < view.top()) {
            y -= view.top() - at.top();
        }
        panel.setScrollPosition(panel.horizontalScrollPosition(), y);
        Rovu::toolkit->validate();
    }

    // The infill of that set and title chosen on the door step, as the brush for the panels.
    void chooseInfill(DoorScreen& doors, int set, const QString& title) {
        runtime::ui::PickerList& sets = *doors.infillPicker().picker;
        finger().tap(sets);
        ASSERT_TRUE(sets.isOpen());
        ASSERT_NE(sets.list()->rendererFor(set), nullptr);
        finger().tap(sets.list()->rendererFor(set)->control());
        CatalogueList& rows = doors.materialList();
        for (int i = 0; i < rows.dataProvider()->length(); ++i) {
            if (rows.rowAt(i)->title == title) {
                // Scrolled into view first, as a finger would: the row in its list, the list in
                // the step's panel.
                rows.scrollToIndex(i);
                ASSERT_NE(rows.rendererFor(i), nullptr);
                showInPanel(doors, rows.rendererFor(i)->control());
                finger().tap(rows.rendererFor(i)->control());
                EXPECT_EQ(Data::tempDoorName, title);
                // The brush is the picture, once it has come.
                ASSERT_TRUE(runUntil([this] { return program_.catalogue.settled(); }));
                return;
            }
        }
        FAIL() << "no " << title.toStdString();
    }

    // The result step's final view, while it shows.
    FinalContainer* finalView() {
        for (QGraphicsItem* item : stage().frontScene().items()) {
            if (auto* view = dynamic_cast<FinalContainer*>(item);
                view && view->isOnStage() && view->visible()) {
                return view;
            }
        }
        return nullptr;
    }
    // Its detailed cost text.
    QString breakdown() {
        FinalContainer* view = finalView();
        return view ? view->costText().text() : QString();
    }

    const std::vector<runtime::DisplayObject*>& headerPickers() { return catcher_.pickers; }

    // The design on screen, read on the result step.
    Design design() {
        Design d{Data::REAL_WIDHT,    Data::REAL_HEIGHT,
                 Data::REAL_DEPTH,    Data::REAL_COCOL,
                 Data::BUILD_IN_LEFT, Data::BUILD_RIGHT_PRISTROYKA,
                 Data::doorsMounted,  total(),
                 breakdown()};
        return d;
    }

    // Waits until every row of the catalogue list shows its picture in full: they fade in as they
    // come.
    bool picturesShown(runtime::ui::List& list) {
        return runUntil([&] {
            Rovu::toolkit->validate();
            for (int i = 0; i < list.dataProvider()->length(); ++i) {
                auto* row = dynamic_cast<VuskItemRenderer*>(list.rendererFor(i));
                const runtime::Image* picture = row ? row->thumbnail() : nullptr;
                if (row && (!picture || !picture->visible() || picture->alpha() < 1)) {
                    return false;
                }
            }
            return true;
        });
    }

    // The settings panel, opened by the header's settings button (between the camera and the total).
    MainSettingSreen* openSettings() {
        const auto right = frame().rightWidgets();
        EXPECT_EQ(right.size(), 4u);
        if (right.size() < 3) {
            return nullptr;
        }
        finger().tap(*right[2]);
        return settingsScreen<MainSettingSreen>();
    }
    template <class T>
    T* settingsScreen() {
        Rovu::toolkit->validate();
        return dynamic_cast<T*>(frame().settingsNavigator().activeScreen());
    }
    // The main settings list's row of that id, scrolled into view by the finger, then tapped.
    void tapSettingsRow(MainSettingSreen& main, const QString& id) {
        runtime::ui::GroupedList& list = *main.settingList();
        Rovu::toolkit->validate();
        for (int group = 0; group < list.dataProvider()->groupCount(); ++group) {
            for (int item = 0; item < list.dataProvider()->itemCount(group); ++item) {
                if (list.dataProvider()->item(group, item).toMap().value(MainSettingSreen::ROW_ID) == id) {
                    runtime::DisplayObject& row = list.rendererFor(group, item)->control();
                    scrollIntoView(list, row);
                    finger().tap(row);
                    return;
                }
            }
        }
        FAIL() << "no row " << id.toStdString();
    }

    GalleryPanel& gallery() { return *dynamic_cast<GalleryPanel*>(frame().gallery()); }
    // The gallery's tile of that index, as it is shown.
    GalleryItemRender* galleryTile(int index) {
        Rovu::toolkit->validate();
        return dynamic_cast<GalleryItemRender*>(gallery().listGallery().rendererFor(index));
    }
    // Waits until the gallery lists that many designs, each with its thumbnail.
    bool galleryShows(int count) {
        return runUntil([&] {
            if (gallery().listColl()->length() != count) {
                return false;
            }
            for (int i = 0; i < count; ++i) {
                if (!galleryTile(i) || !galleryTile(i)->thumbnail().visible()) {
                    return false;
                }
            }
            return true;
        });
    }
    void tapGalleryTab(const QString& id) {
        const auto& tabs = gallery().tabBar().tabs();
        for (std::size_t i = 0; i < tabs.size(); ++i) {
            if (tabs[i].id == id) {
                finger().tap(*gallery().tabBar().tabAt(int(i)));
                return;
            }
        }
        FAIL() << "no gallery tab " << id.toStdString();
    }
    // The names of the designs the demo server keeps in its gallery.
    QStringList galleryOnServer() {
        QStringList names;
        for (const QVariantMap& design : program_.server.designs()) {
            names << design.value("nazva").toString();
        }
        return names;
    }

    // The text of the open callout's first label (a tip, a picker's material).
    QString calloutText() {
        auto* callout = openOnStage<runtime::ui::Callout>(stage());
        if (!callout) {
            return QString();
        }
        for (QGraphicsItem* item : stage().frontScene().items()) {
            auto* label = dynamic_cast<runtime::ui::Label*>(item);
            if (label && label->isOnStage() && callout->isAncestorOf(item)) {
                return label->text();
            }
        }
        return QString();
    }

    // An opening reads and decodes the file off the interface thread behind the busy sign, whose
    // loader alert takes every touch until the design is shown.
    void waitForOpening() {
        ASSERT_TRUE(runUntil([&] { return !openOnStage<runtime::ui::Alert>(stage()); }));
    }

    void tapTab(int index) {
        finger().tap(*frame().tabs().tabAt(index));
        ASSERT_EQ(frame().tabs().selectedIndex(), index);
    }

    // Drags the container's content by the finger, stroke by stroke, until the object lies wholly
    // in its view, or, when taller than the view, begins at the view's top.
    void scrollIntoView(runtime::ui::Scroller& container, const runtime::DisplayObject& object) {
        for (int stroke = 0; stroke < 12; ++stroke) {
            Rovu::toolkit->validate();
            const QRectF view = container.getBounds(nullptr);
            const QRectF shown = object.getBounds(nullptr);
            // How far the content has to go up (down when negative).
            double delta = shown.top() - view.top();
            if (shown.height() <= view.height()) {
                delta =
                    std::max(0.0, shown.bottom() - view.bottom()) - std::max(0.0, view.top() - shown.top());
            }
            const double room =
                delta > 0 ? container.maxVerticalScrollPosition() - container.verticalScrollPosition()
                          : container.verticalScrollPosition();
            const double distance = std::min({std::abs(delta), room, view.height() - 60});
            if (distance < 12) {
                return;
            }
            // Put down at the view's edge, clear of the fields and sliders in it; past the drag
            // threshold first, then the distance.
            const double sign = delta > 0 ? 1 : -1;
            const QPointF from(view.left() + 3, view.center().y() + sign * (distance + 10) / 2);
            finger().press(from);
            finger().moveTo(from - QPointF(0, sign * 10), 2);
            finger().moveTo(from - QPointF(0, sign * (distance + 10)), 8);
            finger().hold();
            finger().lift();
        }
        FAIL() << "not scrolled into view";
    }

    // A field tapped, then its text typed over.
    void typeInto(runtime::ui::TextInput& field, const QString& text) {
        // The keys go to the window in front.
        stage().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&stage()));
        finger().tap(field);
        ASSERT_TRUE(field.hasFocus()) << "the tap focuses the field";
        finger().retype(text);
        ASSERT_EQ(field.text(), text);
    }

  private:
    Device device_;
    bool desktop_;
    Quantities quantities_;
    FrameAndPickers catcher_;
    StartedProgram program_;
    std::unique_ptr<Finger> finger_;
};

void walk(const Device& device) {
    Journey journey(device, false);

    // 1. No settings file: the splash with its bar, then the size step over the default carcass.
    ASSERT_TRUE(
        runUntil([&] { return journey.program().app->splashShown() && journey.stage().framesDrawn() > 0; }));
    journey.shot("1_splash");
    ASSERT_TRUE(journey.start());
    IfaceMain& frame = journey.frame();
    EXPECT_EQ(frame.tabs().tabCount(), 6);
    EXPECT_NE(dynamic_cast<SelectSizeScreen*>(frame.navigator().activeScreen()), nullptr);
    EXPECT_EQ(Data::REAL_WIDHT, 1500);
    EXPECT_EQ(Data::REAL_HEIGHT, 2000);
    journey.shot("1_size");
    journey.answerTips(1);

    // 2. The sizes typed, the plinth made higher, a right side extension added; on the next step the
    // left side built in.
    auto* size = journey.step<SelectSizeScreen>();
    ASSERT_NE(size, nullptr);
    journey.typeInto(size->widthEditor().field(), "2400");
    journey.typeInto(size->heightEditor().field(), "2600");
    journey.scrollIntoView(*size->panel(), size->depthEditor());
    journey.typeInto(size->depthEditor().field(), "600");
    journey.scrollIntoView(*size->panel(), size->plinthEditor());
    journey.typeInto(size->plinthEditor().field(), "80");
    EXPECT_EQ(Data::REAL_WIDHT, 2400);
    EXPECT_EQ(Data::REAL_HEIGHT, 2600);
    EXPECT_EQ(Data::REAL_DEPTH, 600);
    EXPECT_EQ(Data::REAL_COCOL, 80);
    journey.scrollIntoView(*size->panel(), size->rightToggle());
    journey.finger().tap(size->rightToggle());
    EXPECT_TRUE(Data::BUILD_RIGHT_PRISTROYKA);
    EXPECT_TRUE(size->rightEditor().getEnabled());
    journey.shot("2_size");

    journey.finger().tap(*size->forwardButton());
    auto* buildIn = journey.step<BuildInScreen>();
    ASSERT_NE(buildIn, nullptr);
    journey.answerTips(1);
    EXPECT_FALSE(buildIn->rightToggle().isEnabled()) << "the right side carries the extension";
    journey.finger().tap(buildIn->leftToggle());
    EXPECT_TRUE(Data::BUILD_IN_LEFT);
    journey.shot("2_built_in");

    // 3. Materials from the demo catalogue, after the three tips of the step: a chipboard from the
    // first set, then the back panels' set and a fibreboard from it.
    journey.finger().tap(*buildIn->forwardButton());
    auto* materials = journey.step<MaterialScreen>();
    ASSERT_NE(materials, nullptr);
    journey.answerTips(3);
    const QString totalBefore = journey.total();
    CatalogueList& rows = materials->materialList();
    ASSERT_NE(rows.rendererFor(2), nullptr);
    journey.finger().tap(rows.rendererFor(2)->control());
    EXPECT_EQ(rows.rowAt(2)->title, "Wenge");
    runtime::ui::PickerList& backSets = *materials->fibreboardPicker().picker;
    journey.finger().tap(backSets);
    ASSERT_TRUE(backSets.isOpen());
    EXPECT_TRUE(journey.picturesShown(rows));
    journey.shot("3_back_panel_sets");
    ASSERT_NE(backSets.list()->rendererFor(0), nullptr);
    journey.finger().tap(backSets.list()->rendererFor(0)->control());
    ASSERT_EQ(rows.rowAt(1)->title, "Brown hardboard");
    journey.finger().tap(rows.rendererFor(1)->control());
    ASSERT_TRUE(runUntil([&] { return journey.program().catalogue.settled(); })) << "the pictures came";
    EXPECT_NE(journey.total(), totalBefore);
    EXPECT_TRUE(journey.picturesShown(rows));
    journey.shot("3_materials");
    // Each header picker shows its material enlarged, with its name.
    const auto pickers = journey.headerPickers();
    ASSERT_EQ(pickers.size(), 2u);
    journey.finger().tap(*pickers[0]);
    EXPECT_EQ(journey.calloutText(), QStringLiteral("CHIPBOARD Wenge"));
    journey.shot("3_chipboard_shown");
    journey.finger().tap(*pickers[1]);
    EXPECT_EQ(journey.calloutText(), QStringLiteral("FIBREBOARD Brown hardboard"));
    journey.finger().tapAt(QPointF(Data::STAGE_WID - 10, Data::STAGE_HEI - 10));
    EXPECT_EQ(openOnStage<runtime::ui::Callout>(journey.stage()), nullptr);

    // 4. Filling, each member by one finger from its tool to its place: two partitions part the
    // carcass in three, two shelves go into the left section and two into the right, a rail into
    // the middle, two drawers low in the right; then a shelf is dragged off the carcass and is gone.
    journey.finger().tap(*materials->forwardButton());
    auto* filling = journey.step<FillRovuScreen>();
    ASSERT_NE(filling, nullptr);
    journey.answerTips(1);
    Quantities& amounts = journey.quantities();
    const double frameLength = amounts.length;
    journey.place(filling->partitionTool(), {800, 1300});
    journey.answerTips(1);  // the first member's tip, once a run
    // Clear of the joint of three doors at 1600, so the drawers to its right never cross it.
    journey.place(filling->partitionTool(), {1620, 1300});
    const double partitionsLength = amounts.length - frameLength;
    EXPECT_NEAR(partitionsLength, 2 * (2600 - 80), 2 * 60) << "two from top to plinth";
    for (const QPointF at :
         {QPointF(400, 700), QPointF(400, 1400), QPointF(2000, 700), QPointF(2000, 1300)}) {
        journey.place(filling->shelfTool(), at);
    }
    const double shelvesLength = amounts.length - frameLength - partitionsLength;
    EXPECT_NEAR(shelvesLength, 4 * 800, 4 * 60) << "each across its section";
    journey.place(filling->railTool(), {1200, 400});
    EXPECT_NEAR(amounts.railLength, 800, 60);
    journey.place(filling->drawerTool(), {2000, 2100});
    journey.place(filling->drawerTool(), {2000, 2330});
    EXPECT_NEAR(amounts.drawerBottoms, 2 * 800.0 * 600, 2 * 60.0 * 600)
        << "two drawers as deep as the carcass";
    journey.shot("4_filling");
    const double lengthWithShelf = amounts.length;
    journey.drag(journey.pointOf({400, 1400}),
                 journey.pointOf({400, 1400}) - QPointF(Data::ROVU_X / 2.0 + 400 * Data::KOEF, 0));
    EXPECT_NEAR(lengthWithShelf - amounts.length, 800, 60) << "the shelf is gone";
    journey.shot("4_shelf_dragged_off");

    // 5. Doors, after the five tips of the step: frosted glass as the brush, three doors mounted
    // with it, the first split by a horizontal profile, its upper panel made a mirror and the third
    // door painted walnut; then 3D mode, and the model turned by a drag.
    journey.finger().tap(*filling->forwardButton());
    auto* doors = journey.step<DoorScreen>();
    ASSERT_NE(doors, nullptr);
    journey.answerTips(5);
    journey.chooseInfill(*doors, 1, "Frosted glass");
    journey.finger().tap(doors->countPicker());
    ASSERT_TRUE(doors->countPicker().isOpen());
    ASSERT_NE(doors->countPicker().list()->rendererFor(1), nullptr);
    journey.finger().tap(doors->countPicker().list()->rendererFor(1)->control());
    journey.finger().tap(doors->mountButton());
    EXPECT_EQ(Data::doorsMounted, 3);
    EXPECT_EQ(doors->doorSliders().size(), 3u);
    journey.place(doors->horizontalSplitTool(), {400, 1300});
    journey.chooseInfill(*doors, 0, "Silver mirror");
    journey.finger().tapAt(journey.pointOf({400, 600}));
    journey.chooseInfill(*doors, 2, "Walnut");
    journey.finger().tapAt(journey.pointOf({2000, 1000}));
    EXPECT_TRUE(journey.picturesShown(doors->materialList()));
    journey.shot("5_doors");
    journey.finger().tap(journey.frame().toggle3D());
    EXPECT_TRUE(journey.frame().toggle3D().isSelected());
    // The finger goes down on the room beside the model, not on a door it would paint.
    const QImage front = nextFrame(journey.stage());
    const QPointF room((Data::TABS_WIDTH + Data::ROVU_X) / 2.0, journey.pointOf({0, 1800}).y());
    journey.turn(room, room + QPointF(Data::STAGE_WID / 8, 0));
    EXPECT_GT(coarseDifference(front, nextFrame(journey.stage())), 5) << "the model turned";
    journey.shot("5_doors_3d");
    journey.finger().tap(journey.frame().toggle3D());

    // 6. Result: the chipboard's unit price typed anew; the total and the breakdown follow.
    journey.finger().tap(*doors->forwardButton());
    auto* result = journey.step<FinalScreen>();
    ASSERT_NE(result, nullptr);
    const QString breakdownBefore = journey.breakdown();
    const QString totalAtPrice = journey.total();
    EXPECT_TRUE(breakdownBefore.contains("Wenge")) << breakdownBefore.toStdString();
    journey.shot("6_result");
    journey.typeInto(result->mainPrice().field(), "900");
    EXPECT_NE(journey.total(), totalAtPrice);
    EXPECT_NE(journey.breakdown(), breakdownBefore);
    journey.shot("6_result_price");
    // The final view scrolled by the finger down to the breakdown under the drawings.
    ASSERT_NE(journey.finalView(), nullptr);
    journey.scrollIntoView(*journey.finalView(), journey.finalView()->costText());
    journey.shot("6_result_breakdown");

    // 7. Saved under a typed name and into the second favourite slot from the settings panel; the
    // program quit and started again; each opened, the design on screen is the one saved.
    const Design saved = journey.design();
    MainSettingSreen* settings = journey.openSettings();
    ASSERT_NE(settings, nullptr);
    journey.tapSettingsRow(*settings, MainSettingSreen::SHOW_SAVE);
    auto* saveScreen = journey.settingsScreen<SaveScreen>();
    ASSERT_NE(saveScreen, nullptr);
    journey.typeInto(*saveScreen->nameField(), "Hall wardrobe");
    journey.finger().tap(*saveScreen->saveButton());
    const QString named = journey.program().documents.filePath("Zarvik/Hall wardrobe.zvk");
    EXPECT_TRUE(QFileInfo::exists(named));
    ASSERT_EQ(saveScreen->fileList()->dataProvider()->length(), 1);
    journey.shot("7_saved_by_name");
    journey.closeConfirmation(Data::getString("saved_file") + "Hall wardrobe");
    journey.finger().tap(*saveScreen->backButtonControl());
    settings = journey.settingsScreen<MainSettingSreen>();
    ASSERT_NE(settings, nullptr);
    journey.tapSettingsRow(*settings, MainSettingSreen::SAVE_FAVORITE);
    auto* saveFavourite = journey.settingsScreen<SaveFavorite>();
    ASSERT_NE(saveFavourite, nullptr);
    ASSERT_NE(saveFavourite->slotList()->rendererFor(1), nullptr);
    journey.finger().tap(saveFavourite->slotList()->rendererFor(1)->control());
    const QString slot2 = journey.program().storage.filePath("save/rovu2.zvk");
    // Written once the saving alert has captured the thumbnail; the alert then closes.
    ASSERT_TRUE(runUntil([&] {
        return QFileInfo::exists(slot2) && !openOnStage<runtime::ui::Callout>(journey.stage()) &&
               OptionsData::thumbnailOf(journey.frame().slotModel().openListData()->at(1)) != nullptr;
    }));
    journey.shot("7_saved_in_slot_2");
    journey.closeConfirmation(Data::getString("saved_slot") + "2");
    journey.finger().tap(*saveFavourite->closeButtonControl());

    ASSERT_TRUE(journey.restart());
    journey.answerTips(1);
    EXPECT_EQ(Data::REAL_WIDHT, 1500) << "a new start begins with the default carcass";
    settings = journey.openSettings();
    ASSERT_NE(settings, nullptr);
    journey.tapSettingsRow(*settings, MainSettingSreen::OPEN_FAVORITE);
    auto* openFavourite = journey.settingsScreen<OpenFavorite>();
    ASSERT_NE(openFavourite, nullptr);
    ASSERT_NE(openFavourite->slotList()->rendererFor(1), nullptr);
    journey.shot("7_open_favourite");
    journey.finger().tap(openFavourite->slotList()->rendererFor(1)->control());
    journey.waitForOpening();
    journey.finger().tap(*openFavourite->closeButtonControl());
    // The doors fade in after an opening; their costs follow. The result step lists what the price
    // model holds when it is shown.
    EXPECT_TRUE(runUntil([&] { return journey.total() == saved.total; }));
    journey.tapTab(5);
    ASSERT_NE(journey.step<FinalScreen>(), nullptr);
    expectSameDesign(journey.design(), saved);
    journey.shot("7_opened_favourite");

    // The width changed on the size step, then the named file opened over it.
    journey.tapTab(0);
    journey.answerTips(1);
    journey.typeInto(journey.step<SelectSizeScreen>()->widthEditor().field(), "1800");
    EXPECT_EQ(Data::REAL_WIDHT, 1800);
    settings = journey.openSettings();
    ASSERT_NE(settings, nullptr);
    journey.tapSettingsRow(*settings, MainSettingSreen::SHOW_OPEN);
    auto* openScreen = journey.settingsScreen<OpenScreen>();
    ASSERT_NE(openScreen, nullptr);
    ASSERT_EQ(openScreen->fileList()->dataProvider()->length(), 1);
    journey.shot("7_open_named");
    journey.finger().tap(openScreen->fileList()->rendererFor(0)->control());
    journey.waitForOpening();
    journey.finger().tap(*openScreen->closeButtonControl());
    EXPECT_TRUE(runUntil([&] { return journey.total() == saved.total; }));
    journey.tapTab(5);
    expectSameDesign(journey.design(), saved);

    // 8. The gallery upload asks for a sign-in first; in the sign-in panel a new account is made, and
    // the upload goes on: the design is found under "my gallery", opened from there and deleted.
    settings = journey.openSettings();
    ASSERT_NE(settings, nullptr);
    const int designsBefore = int(journey.galleryOnServer().size());
    journey.tapSettingsRow(*settings, MainSettingSreen::SAVE_TO_GALLERY);
    const runtime::ui::Button* login = journey.labelled(Data::getString("login"));
    ASSERT_NE(login, nullptr) << "the sign-in is asked for";
    journey.shot("8_sign_in_asked");
    journey.finger().tap(*login);
    auto* signIn = dynamic_cast<SignInPanel*>(journey.frame().signIn());
    ASSERT_NE(signIn, nullptr);
    ASSERT_TRUE(signIn->panel()->isOnStage());
    journey.typeInto(signIn->nameInput(), "Vera Lind");
    journey.typeInto(signIn->passwordInput(), "vera-lind-1");
    journey.shot("8_sign_in");
    journey.finger().tap(signIn->createButton());
    ASSERT_TRUE(runUntil([] { return Data::LOGGED_IN; }));
    ASSERT_TRUE(runUntil([&] { return journey.galleryOnServer().size() == designsBefore + 1; }));
    EXPECT_FALSE(signIn->panel()->isOnStage());
    ASSERT_TRUE(runUntil([&] { return !settings->upload()->isBussy(); }));
    journey.closeConfirmation(Data::getString("uploaded"));
    journey.finger().tap(*settings->closeButtonControl());

    journey.finger().tap(journey.frame().galleryButton());
    GalleryPanel& gallery = journey.gallery();
    journey.tapGalleryTab(GalleryPanel::RANDOM_TAB);
    journey.tapGalleryTab(GalleryPanel::MY_GALLERY_TAB);
    ASSERT_TRUE(journey.galleryShows(1)) << "the upload, alone in the user's gallery";
    journey.finger().tap(*journey.galleryTile(0));
    ASSERT_NE(gallery.selectedItem(), nullptr);
    journey.shot("8_my_gallery");
    // Another width on the size step first, so the opening shows.
    journey.finger().tap(gallery.panel()->closeButton());
    journey.tapTab(0);
    journey.answerTips(1);
    journey.typeInto(journey.step<SelectSizeScreen>()->widthEditor().field(), "2000");
    EXPECT_EQ(Data::REAL_WIDHT, 2000);
    // The user's own gallery edits and deletes; the designs are opened where everybody's are
    // listed, newest first.
    journey.finger().tap(journey.frame().galleryButton());
    journey.tapGalleryTab(GalleryPanel::RANDOM_TAB);
    ASSERT_TRUE(journey.galleryShows(designsBefore + 1));
    ASSERT_EQ(journey.galleryTile(0)->title().text(), "New design");
    journey.finger().tap(*journey.galleryTile(0));
    journey.shot("8_to_open");
    journey.finger().tap(gallery.openButton());
    ASSERT_TRUE(runUntil([&] { return !gallery.panel()->visible(); })) << "the opening closes the gallery";
    EXPECT_TRUE(runUntil([&] { return journey.total() == saved.total; }));
    journey.tapTab(5);
    expectSameDesign(journey.design(), saved);
    journey.shot("8_opened_from_gallery");

    journey.finger().tap(journey.frame().galleryButton());
    journey.tapGalleryTab(GalleryPanel::RANDOM_TAB);
    journey.tapGalleryTab(GalleryPanel::MY_GALLERY_TAB);
    ASSERT_TRUE(journey.galleryShows(1));
    journey.finger().tap(*journey.galleryTile(0));
    journey.finger().tap(gallery.deleteButton());
    ASSERT_TRUE(runUntil([&] { return journey.galleryOnServer().size() == designsBefore; }));
    const runtime::ui::Button* ok = nullptr;
    ASSERT_TRUE(runUntil([&] { return (ok = journey.labelled("OK")) != nullptr; }));
    journey.shot("8_deleted");
    journey.finger().tap(*ok);
    EXPECT_TRUE(journey.galleryShows(0));
    journey.finger().tap(gallery.panel()->closeButton());

    // 9. The language switched to Russian and back on the settings panel, answering "no" to
    // loading the catalogue anew; the tips switched off; after a restart they stay off.
    const QString resultTitle = journey.step<FinalScreen>()->header()->title();
    const auto chooseLanguage = [&](int row, const QString& shot) {
        MainSettingSreen* main = journey.openSettings();
        ASSERT_NE(main, nullptr);
        journey.tapSettingsRow(*main, "lang");
        runtime::ui::PickerList& languages = *main->languagePickerControl();
        ASSERT_TRUE(languages.isOpen());
        ASSERT_NE(languages.list()->rendererFor(row), nullptr);
        journey.finger().tap(languages.list()->rendererFor(row)->control());
        const runtime::ui::Button* no = journey.labelled(Data::getString("no"));
        ASSERT_NE(no, nullptr) << "the question whether to load the catalogue of the language";
        if (!shot.isEmpty()) {
            journey.shot(shot);
        }
        journey.finger().tap(*no);
        journey.finger().tap(*main->closeButtonControl());
    };
    chooseLanguage(1, "9_language_question");
    EXPECT_EQ(Data::language, "ru");
    EXPECT_NE(journey.step<FinalScreen>()->header()->title(), resultTitle);
    journey.shot("9_russian");
    chooseLanguage(0, QString());
    EXPECT_EQ(journey.step<FinalScreen>()->header()->title(), resultTitle);

    MainSettingSreen* main = journey.openSettings();
    ASSERT_NE(main, nullptr);
    journey.tapSettingsRow(*main, MainSettingSreen::SHOW_TIPS);
    EXPECT_FALSE(main->tipsSwitchControl()->isSelected());
    EXPECT_FALSE(TipController::enableTips);
    journey.finger().tap(*main->closeButtonControl());
    ASSERT_TRUE(journey.restart());
    journey.tapTab(1);
    journey.tapTab(2);
    EXPECT_FALSE(
        runUntil([&] { return openOnStage<runtime::ui::Callout>(journey.stage()) != nullptr; }, 1000))
        << "no tip on the steps";
    EXPECT_FALSE(TipController::enableTips);
    main = journey.openSettings();
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(main->tipsSwitchControl()->isSelected());
    journey.shot("9_tips_off_after_restart");
    Data::LOGGED_IN = false;
    Data::USER_ID = -1;
    Data::FACEBOOK_ID.clear();
}

// The shorter run with mobile mode off, as its command-line switch starts the program: a design taken
// to the result step and ordered there with the PDF of the result, which the demo server keeps.
void order(const Device& device) {
    Journey journey(device, true);
    ASSERT_TRUE(journey.start());
    EXPECT_FALSE(Data::mobileMode());
    journey.answerTips(1);
    auto* size = journey.step<SelectSizeScreen>();
    ASSERT_NE(size, nullptr);
    journey.typeInto(size->widthEditor().field(), "2400");
    journey.typeInto(size->heightEditor().field(), "2600");
    journey.tapTab(3);
    auto* filling = journey.step<FillRovuScreen>();
    ASSERT_NE(filling, nullptr);
    journey.answerTips(1);
    journey.place(filling->partitionTool(), {800, 1300});
    journey.answerTips(1);
    journey.place(filling->shelfTool(), {400, 700});
    journey.tapTab(4);
    auto* doors = journey.step<DoorScreen>();
    ASSERT_NE(doors, nullptr);
    journey.answerTips(5);
    journey.finger().tap(doors->mountButton());
    ASSERT_GT(Data::doorsMounted, 0);
    journey.tapTab(5);
    auto* result = journey.step<FinalScreen>();
    ASSERT_NE(result, nullptr);
    ASSERT_NE(result->zakazBtn(), nullptr) << "the order button, outside mobile mode";
    const QString breakdown = journey.breakdown();
    journey.shot("6_result");

    journey.finger().tap(*result->zakazBtn());
    auto* form = journey.step<FormScreen>();
    ASSERT_NE(form, nullptr);
    journey.typeInto(form->mail(), "oksana@example.test");
    journey.typeInto(form->nickname(), "Oksana");
    journey.typeInto(form->phone(), "+380 44 123 45 67");
    journey.shot("6_order_form");
    journey.finger().tap(form->orderButton());
    runtime::ui::Alert* answer = nullptr;
    ASSERT_TRUE(
        runUntil([&] { return (answer = openOnStage<runtime::ui::Alert>(journey.stage())) != nullptr; }));
    EXPECT_EQ(answer->title(), QStringLiteral("Result"));
    journey.shot("6_ordered");
    const DemoServer& server = journey.program().server;
    const QVariantMap fields = server.order(1);
    EXPECT_EQ(fields.value("useremail").toString(), "oksana@example.test");
    EXPECT_EQ(fields.value("usernick").toString(), "Oksana");
    EXPECT_EQ(fields.value("userphone").toString(), "+380 44 123 45 67");
    EXPECT_EQ(fields.value("action").toString(), breakdown) << "the result step's detailed costs";
    EXPECT_TRUE(server.orderPdf(1).startsWith("%PDF"));
    journey.finger().tap(*answer->buttons().front());
    EXPECT_EQ(openOnStage<runtime::ui::Alert>(journey.stage()), nullptr);
}

}  // namespace

TEST(Journey, AWholeDesignByTouchOnATablet) {
    walk({1024, 600, 160});
}

TEST(Journey, AWholeDesignByTouchOnADenseTablet) {
    walk({1280, 800, 240});
}

// Mobile mode off lays the steps out by the screen's inches without the content scale of a phone,
// for a desktop screen: the denser tablet setting does not apply to it.
TEST(Journey, AnOrderWithMobileModeOff) {
    order({1024, 600, 160});
}
