// Design storage with mobile mode off (--desktop), by touch on the running program against the
// demo server: a design saved under a name and into a favourite slot from the settings panel opens
// again after the program was started anew, and every design of the demo gallery opens with its
// doors at the price the gallery lists for it.
#include "Signals.h"
#include "iface/IfaceMain.h"
#include "iface/elements/GalleryPanel.h"
#include "iface/elements/HoryzontalGroup.h"
#include "iface/elements/MyPanel.h"
#include "iface/screens/SelectSizeScreen.h"
#include "iface/screens/settings/MainSettingSreen.h"
#include "iface/screens/settings/OpenFavorite.h"
#include "iface/screens/settings/OpenScreen.h"
#include "iface/screens/settings/SaveFavorite.h"
#include "iface/screens/settings/SaveScreen.h"
#include "iface/screens/settings/SettingsRows.h"
#include "iface/theme/GalleryItemRender.h"
#include "rovu/controller/SaveOpenController.h"
#include "rovu/items/GalleryItem.h"
#include "rovu/main/Data.h"
#include "rovu/main/Rovu.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/ui/Alert.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/ItemRenderer.h"
#include "runtime/ui/List.h"
#include "runtime/ui/ListCollection.h"
#include "runtime/ui/ScreenNavigator.h"
#include "runtime/ui/TextInput.h"
#include "runtime/ui/Toolkit.h"
#include "support/Finger.h"
#include "support/FrameCatcher.h"
#include "support/RunningDevice.h"
#include "support/StartedProgram.h"

#include <gtest/gtest.h>

#include <QGraphicsScene>
#include <QLineEdit>

#include <cmath>

namespace {

const std::map<std::string, std::string> kNoTips{{"tips", "false"}};

runtime::DeviceOptions desktop() {
    runtime::DeviceOptions options;
    options.desktop = true;
    return options;
}

// The program on a desktop, driven by the finger.
class Desktop {
  public:
    Desktop() : program_(desktop(), kNoTips) {}

    bool start() {
        if (!program_.start() || !catcher_.frame) {
            return false;
        }
        finger_ = std::make_unique<Finger>(stage(), *Rovu::toolkit);
        return !Data::mobileMode();
    }
    bool restart() {
        finger_.reset();
        catcher_.frame = nullptr;
        program_.restart(desktop());
        return start();
    }

    runtime::Stage& stage() { return program_.app->stage(); }
    IfaceMain& frame() { return *catcher_.frame; }
    Finger& finger() { return *finger_; }
    StartedProgram& program() { return program_; }

    // A width typed into the size step's field, as the keyboard gives it.
    void typeWidth(int width) {
        auto* size = dynamic_cast<SelectSizeScreen*>(frame().navigator().activeScreen());
        ASSERT_NE(size, nullptr);
        QLineEdit& field = size->widthEditor().field().editor();
        field.selectAll();
        field.insert(QString::number(width));
        ASSERT_EQ(Data::REAL_WIDHT, width);
    }

    // The settings panel by the header's settings button, on the screen of that row.
    template <class T>
    T* settingsScreenOf(const QString& row) {
        finger().tap(*frame().rightWidgets().at(2));
        auto* main = settingsScreen<MainSettingSreen>();
        EXPECT_NE(main, nullptr);
        if (!main) {
            return nullptr;
        }
        Rovu::toolkit->validate();
        runtime::DisplayObject* shown = settingsRowInView(*main, row);
        EXPECT_NE(shown, nullptr) << row.toStdString();
        if (!shown) {
            return nullptr;
        }
        finger().tap(*shown);
        return settingsScreen<T>();
    }
    template <class T>
    T* settingsScreen() {
        Rovu::toolkit->validate();
        return dynamic_cast<T*>(frame().settingsNavigator().activeScreen());
    }
    void tapRow(runtime::ui::List& list, int row) {
        Rovu::toolkit->validate();
        ASSERT_NE(list.rendererFor(row), nullptr);
        finger().tap(list.rendererFor(row)->control());
    }
    // The short confirmation of a save, closed by its OK.
    void confirmSaved() {
        runtime::ui::Alert* confirmation = nullptr;
        ASSERT_TRUE(runUntil([&] {
            for (QGraphicsItem* item : stage().frontScene().items()) {
                auto* alert = dynamic_cast<runtime::ui::Alert*>(item);
                if (alert && alert->isOpen() && alert->title() == Data::getString("saved")) {
                    confirmation = alert;
                }
            }
            return confirmation != nullptr;
        }));
        finger().tap(*confirmation->buttons().at(0));
    }

    QString total() {
        const auto right = frame().rightWidgets();
        auto* button = right.empty() ? nullptr : dynamic_cast<runtime::ui::Button*>(right.back());
        return button ? button->label() : QString();
    }

  private:
    FrameCatcher catcher_;
    StartedProgram program_;
    std::unique_ptr<Finger> finger_;
};

// Whether the 3D doors of a design opened have faded out and their costs came back.
class DoorsFaded {
  public:
    DoorsFaded() {
        watch_ = Signals::signalData.add([this](const QString& command, double, double) {
            seen = seen || command == Signals::UPDATE_SUM_DOORS;
        });
    }
    bool seen = false;

  private:
    runtime::ScopedConnection watch_;
};

}  // namespace

TEST(DesktopStorageRunning, ANamedDesignAndAFavouriteSavedOpenAgainAfterARestart) {
    Desktop desk;
    ASSERT_TRUE(desk.start());
    desk.typeWidth(2100);

    auto* save = desk.settingsScreenOf<SaveScreen>(MainSettingSreen::SHOW_SAVE);
    ASSERT_NE(save, nullptr);
    save->nameField()->editor().insert(QStringLiteral("Desk"));
    desk.finger().tap(*save->saveButton());
    EXPECT_TRUE(QFileInfo::exists(desk.program().documents.filePath("Zarvik/Desk.zvk")));
    desk.confirmSaved();
    saveScreenshot(desk.stage(), {1024, 600, 160}, "desktop_storage", "0_saved");
    desk.finger().tap(*save->backButtonControl());
    auto* main = desk.settingsScreen<MainSettingSreen>();
    ASSERT_NE(main, nullptr);
    desk.finger().tap(*main->closeButtonControl());

    auto* favourite = desk.settingsScreenOf<SaveFavorite>(MainSettingSreen::SAVE_FAVORITE);
    ASSERT_NE(favourite, nullptr);
    desk.tapRow(*favourite->slotList(), 0);
    ASSERT_TRUE(
        runUntil([&] { return QFileInfo::exists(desk.program().storage.filePath("save/rovu1.zvk")); }));
    desk.confirmSaved();
    desk.finger().tap(*favourite->closeButtonControl());

    // Started again: the first design of every start, then each saved one opened back.
    ASSERT_TRUE(desk.restart());
    EXPECT_EQ(Data::REAL_WIDHT, 1500);
    auto* open = desk.settingsScreenOf<OpenScreen>(MainSettingSreen::SHOW_OPEN);
    ASSERT_NE(open, nullptr);
    ASSERT_EQ(open->fileList()->dataProvider()->length(), 1) << "the named design is listed";
    saveScreenshot(desk.stage(), {1024, 600, 160}, "desktop_storage", "1_open_named");
    desk.tapRow(*open->fileList(), 0);
    // The file is read apart from the interface, then replayed.
    EXPECT_TRUE(runUntil([] { return Data::REAL_WIDHT == 2100; }));
    desk.finger().tap(*open->closeButtonControl());

    desk.typeWidth(1700);
    auto* openFavourite = desk.settingsScreenOf<OpenFavorite>(MainSettingSreen::OPEN_FAVORITE);
    ASSERT_NE(openFavourite, nullptr);
    ASSERT_TRUE(runUntil([&] { return openFavourite->slotList()->dataProvider()->length() == 8; }));
    desk.tapRow(*openFavourite->slotList(), 0);
    EXPECT_TRUE(runUntil([] { return Data::REAL_WIDHT == 2100; }));
    desk.finger().tap(*openFavourite->closeButtonControl());
}

// Each opened into a program just started, as a customer who finds it in the gallery opens it.
TEST(DesktopStorageRunning, EachGalleryDesignOpensWithItsDoorsAtTheListedPrice) {
    Desktop desk;
    ASSERT_TRUE(desk.start());
    QStringList opened;
    for (int index = 0;; ++index) {
        desk.finger().tap(desk.frame().galleryButton());
        auto& gallery = *dynamic_cast<GalleryPanel*>(desk.frame().gallery());
        ASSERT_TRUE(runUntil([&] { return gallery.listColl()->length() == 3; }));
        if (index == gallery.listColl()->length()) {
            break;
        }
        SCOPED_TRACE(index);
        Rovu::toolkit->validate();
        auto* tile = dynamic_cast<GalleryItemRender*>(gallery.listGallery().rendererFor(index));
        ASSERT_NE(tile, nullptr);
        desk.finger().tap(*tile);
        const std::shared_ptr<GalleryItem> design = gallery.selectedItem();
        ASSERT_NE(design, nullptr);
        DoorsFaded faded;
        desk.finger().tap(gallery.openButton());
        ASSERT_TRUE(runUntil([&] { return faded.seen && !gallery.panel()->visible(); }));
        Rovu::toolkit->validate();
        EXPECT_EQ(QString::number(Data::REAL_WIDHT), design->wid());
        EXPECT_GE(Data::doorsMounted, 2) << design->nazva().toStdString() << " has its doors";
        // Gallery prices are whole: the total the program shows, rounded.
        bool number = false;
        const double total = desk.total().toDouble(&number);
        ASSERT_TRUE(number) << desk.total().toStdString();
        EXPECT_EQ(QString::number(std::lround(total)), design->price()) << design->nazva().toStdString();
        saveScreenshot(desk.stage(), {1024, 600, 160}, "desktop_gallery", QString::number(index));
        opened << design->nazva();
        ASSERT_TRUE(desk.restart());
    }
    EXPECT_EQ(opened.size(), 3);
}
