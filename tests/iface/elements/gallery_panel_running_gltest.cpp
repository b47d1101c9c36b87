// The web gallery on the running program against the demo server, by touch: browsing the designs,
// an owner's gallery and a search, opening a design (it replays and the gallery closes), and, once
// signed in as the outside sign-in would do it, uploading the design, editing and deleting it in
// "my_gallery" and the gallery settings. Each screen is captured at two device settings. And a list
// asked for in one tab does not land in the tab the user moved on to.
#include "iface/IfaceMain.h"
#include "iface/elements/GalleryPanel.h"
#include "iface/elements/HoryzontalGroup.h"
#include "iface/elements/MyPanel.h"
#include "iface/elements/SignInPanel.h"
#include "iface/screens/settings/MainSettingSreen.h"
#include "iface/screens/settings/SettingsRows.h"
#include "iface/theme/GalleryItemRender.h"
#include "rovu/items/GalleryItem.h"
#include "rovu/main/Data.h"
#include "rovu/main/Rovu.h"
#include "rovu/network/BusyTrigger.h"
#include "rovu/signals/NetworkSignals.h"
#include "rovu/signals/VisualSignals.h"
#include "runtime/display/Image.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/display/TouchDispatcher.h"
#include "runtime/ui/Alert.h"
#include "runtime/ui/AutoComplete.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Header.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/List.h"
#include "runtime/ui/PickerList.h"
#include "runtime/ui/ScreenNavigator.h"
#include "runtime/ui/TabBar.h"
#include "runtime/ui/TextArea.h"
#include "runtime/ui/TextInput.h"
#include "runtime/ui/ToggleButton.h"
#include "runtime/ui/Toolkit.h"
#include "support/FrameCatcher.h"
#include "support/ProgramSignIn.h"
#include "support/QtPrinters.h"
#include "support/RunningDevice.h"
#include "support/StartedProgram.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QGraphicsScene>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

using runtime::ui::Button;

// Closes the server's result alert of that message with its OK button.
bool confirmResult(runtime::Stage& stage, const QString& message) {
    const bool shown = runUntil([&] {
        for (QGraphicsItem* item : stage.frontScene().items()) {
            auto* alert = dynamic_cast<const runtime::ui::Alert*>(item);
            if (alert && alert->isOnStage() && alert->message() == message) {
                return true;
            }
        }
        return false;
    });
    const Button* ok = buttonLabelled(stage, QStringLiteral("OK"));
    if (!shown || !ok) {
        return false;
    }
    tap(stage, *ok);
    return true;
}

// The gallery lists that reach the frame.
class ListReplies {
  public:
    ListReplies() {
        watch_ = NetworkSignals::networkSignal.add([this](const QString& command, const QList<QDomElement>&,
                                                          const QImage&, const QString&, const QString&) {
            if (command == NetworkSignals::UPDATE_GALLERY_DATA) {
                ++count;
            }
        });
    }
    int count = 0;

  private:
    runtime::ScopedConnection watch_;
};

GalleryItemRender* tile(GalleryPanel& gallery, int index) {
    Rovu::toolkit->validate();
    auto* renderer = gallery.listGallery().rendererFor(index);
    return renderer ? dynamic_cast<GalleryItemRender*>(renderer) : nullptr;
}

bool thumbnailsShown(GalleryPanel& gallery) {
    for (int i = 0; i < gallery.listColl()->length(); ++i) {
        GalleryItemRender* shown = tile(gallery, i);
        if (!shown || !shown->thumbnail().visible()) {
            return false;
        }
    }
    return true;
}

int tabIndex(GalleryPanel& gallery, const QString& id) {
    const auto& tabs = gallery.tabBar().tabs();
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        if (tabs[i].id == id) {
            return int(i);
        }
    }
    return -1;
}

void tapTab(runtime::Stage& stage, GalleryPanel& gallery, const QString& id) {
    tap(stage, *gallery.tabBar().tabAt(tabIndex(gallery, id)));
}

// The designs the server keeps, by name.
QStringList serverDesigns(const DemoServer& server) {
    QStringList names;
    for (const QVariantMap& design : server.designs()) {
        names << design.value("nazva").toString();
    }
    return names;
}

// Signs in without the panel, for tests of what follows a sign-in.
void signIn(const QString& name, const QString& password) {
    const std::optional<QString> login = signInThroughProgram(name, password);
    ASSERT_TRUE(login);
    NetworkSignals::networkSignal.dispatch(NetworkSignals::LOGIN_SUER, {}, QImage(), QString(), *login);
}

void walkTheGallery(const Device& device) {
    FrameCatcher catcher;
    StartedProgram program(device.options(), {{"tips", "false"}});
    ASSERT_TRUE(program.start());
    IfaceMain& frame = *catcher.frame;
    runtime::Stage& stage = program.app->stage();
    auto* gallery = dynamic_cast<GalleryPanel*>(frame.gallery());
    ASSERT_NE(gallery, nullptr) << "the frame hosts the gallery";

    // Browse: the first showing lists every design, newest first, with its thumbnail.
    tap(stage, frame.galleryButton());
    ASSERT_NE(gallery->panel(), nullptr);
    EXPECT_TRUE(gallery->panel()->visible());
    EXPECT_FALSE(frame.tabs().visible());
    EXPECT_EQ(gallery->currentTab(), GalleryPanel::RANDOM_TAB);
    ASSERT_TRUE(runUntil([&] { return gallery->listColl()->length() == 3 && thumbnailsShown(*gallery); }));
    EXPECT_EQ(tile(*gallery, 0)->title().text(), "Compact niche");
    saveScreenshot(stage, device, QStringLiteral("gallery"), "0_random");

    // A design chosen, then its owner's gallery.
    tap(stage, *tile(*gallery, 0));
    EXPECT_EQ(gallery->nameLabel().text(), "Compact niche");
    EXPECT_EQ(gallery->ownerButton().label(), "Boris");
    EXPECT_EQ(gallery->descriptionText().text(), "One partition for a narrow niche.");
    saveScreenshot(stage, device, QStringLiteral("gallery"), "1_chosen");
    tap(stage, gallery->ownerButton());
    EXPECT_EQ(gallery->currentTab(), GalleryPanel::ONE_GALLERY_TAB);
    ASSERT_TRUE(runUntil([&] { return gallery->listColl()->length() == 1 && thumbnailsShown(*gallery); }));
    EXPECT_EQ(gallery->panel()->header().title(), "Boris");
    saveScreenshot(stage, device, QStringLiteral("gallery"), "2_owner");

    // A search by a user's name, from the names the server suggests.
    ASSERT_TRUE(runUntil([&] { return gallery->usrsList().size() == 2; }));
    gallery->searchInput().editor().insert(QStringLiteral("Anna"));
    tap(stage, gallery->searchButton());
    ASSERT_TRUE(runUntil([&] { return gallery->listColl()->length() == 2 && thumbnailsShown(*gallery); }));
    EXPECT_EQ(gallery->panel()->header().title(), "Anna");

    // Opening a design replays it and closes the gallery on the first step.
    tap(stage, *tile(*gallery, 1));
    const QString width = gallery->selectedItem()->wid();
    EXPECT_EQ(gallery->selectedItem()->nazva(), "Hallway classic");
    tap(stage, gallery->openButton());
    ASSERT_TRUE(runUntil([&] { return !gallery->panel()->visible(); }));
    EXPECT_TRUE(frame.tabs().visible());
    EXPECT_EQ(frame.tabs().selectedIndex(), 0);
    ASSERT_TRUE(runUntil([&] { return QString::number(Data::REAL_WIDHT) == width; }));
    saveScreenshot(stage, device, QStringLiteral("gallery"), "3_opened");

    // Signed out, the upload row asks for a sign-in, and "Log in" leads to the sign-in panel.
    tap(stage, *frame.rightWidgets()[2]);
    auto* settings = dynamic_cast<MainSettingSreen*>(frame.settingsNavigator().activeScreen());
    ASSERT_NE(settings, nullptr);
    runtime::DisplayObject* upload = settingsRowInView(*settings, MainSettingSreen::SAVE_TO_GALLERY);
    ASSERT_NE(upload, nullptr);
    tap(stage, *upload);
    const Button* logIn = buttonLabelled(stage, Data::getString("login"));
    ASSERT_NE(logIn, nullptr) << "the sign-in is asked for";
    tap(stage, *logIn);
    auto* signInPanel = dynamic_cast<SignInPanel*>(frame.signIn());
    ASSERT_NE(signInPanel, nullptr) << "the frame hosts the sign-in";
    ASSERT_TRUE(signInPanel->panel()->isOnStage());
    auto typeInto = [&](runtime::ui::TextInput& input, const QString& text) {
        tap(stage, input);
        input.editor().selectAll();
        input.editor().insert(text);
    };

    // A wrong password is told and uploads nothing.
    typeInto(signInPanel->nameInput(), QStringLiteral("Anna"));
    typeInto(signInPanel->passwordInput(), QStringLiteral("not-her-password"));
    EXPECT_EQ(signInPanel->passwordInput().editor().echoMode(), QLineEdit::Password);
    tap(stage, signInPanel->signInButton());
    ASSERT_TRUE(runUntil([&] { return signInPanel->message() == Data::getString("wrong_password"); }));
    saveScreenshot(stage, device, QStringLiteral("gallery"), "3_sign_in_refused");
    EXPECT_FALSE(Data::LOGGED_IN);
    EXPECT_EQ(serverDesigns(program.server).size(), 3);

    // A new account signs in, the panel closes, and the waiting upload goes on by itself.
    typeInto(signInPanel->nameInput(), QStringLiteral("Vera Lind"));
    typeInto(signInPanel->passwordInput(), QStringLiteral("vera-secret"));
    tap(stage, signInPanel->createButton());
    ASSERT_TRUE(runUntil([&] { return serverDesigns(program.server).size() == 4; }));
    EXPECT_TRUE(Data::LOGGED_IN);
    EXPECT_FALSE(signInPanel->panel()->isOnStage());
    ASSERT_TRUE(runUntil([&] { return !settings->upload()->isBussy(); }));
    tap(stage, *settings->closeButtonControl());

    // The sign-in led the gallery to "my_gallery"; entering it again lists the upload.
    tap(stage, frame.galleryButton());
    EXPECT_EQ(gallery->currentTab(), GalleryPanel::MY_GALLERY_TAB);
    tapTab(stage, *gallery, GalleryPanel::RANDOM_TAB);
    tapTab(stage, *gallery, GalleryPanel::MY_GALLERY_TAB);
    ASSERT_TRUE(runUntil([&] { return gallery->listColl()->length() == 1 && thumbnailsShown(*gallery); }));
    tap(stage, *tile(*gallery, 0));
    EXPECT_EQ(gallery->nameInput().text(), "New design");

    // Edited and saved: the server keeps the edits, the tile shows them.
    gallery->nameInput().setText(QString());
    gallery->nameInput().editor().insert(QStringLiteral("Hall by Vera"));
    gallery->descriptionInput().editor().insertPlainText(QStringLiteral("Deep shelves."));
    QLineEdit& price = gallery->priceEditor().field().editor();
    price.selectAll();
    price.insert(QStringLiteral("1234567"));
    EXPECT_EQ(gallery->priceEditor().currentValue(), 1234567);
    saveScreenshot(stage, device, QStringLiteral("gallery"), "4_my_gallery");
    tap(stage, gallery->saveButton());
    ASSERT_TRUE(confirmResult(stage, QStringLiteral("Changes saved.")));
    EXPECT_TRUE(serverDesigns(program.server).contains("Hall by Vera"));
    EXPECT_EQ(tile(*gallery, 0)->title().text(), "Hall by Vera");
    EXPECT_EQ(tile(*gallery, 0)->priceText().text(), "1234567 " + gallery->userValuta());
    EXPECT_LE(tile(*gallery, 0)->priceText().getBounds(tile(*gallery, 0)).right(), tile(*gallery, 0)->width())
        << "a long price is drawn smaller, within its tile";
    saveScreenshot(stage, device, QStringLiteral("gallery"), "5_saved");

    // Deleted: the server lets it go and the tab lists what is left.
    tap(stage, gallery->deleteButton());
    ASSERT_TRUE(confirmResult(stage, QStringLiteral("The design was deleted.")));
    EXPECT_FALSE(serverDesigns(program.server).contains("Hall by Vera"));
    EXPECT_EQ(gallery->currentTab(), GalleryPanel::MY_GALLERY_TAB);
    EXPECT_EQ(gallery->selectedItem(), nullptr);
    ListReplies replies;
    ASSERT_TRUE(runUntil([&] { return replies.count == 1; }));
    EXPECT_EQ(gallery->listColl()->length(), 0);

    // The gallery's settings.
    tapTab(stage, *gallery, GalleryPanel::SETTINGS);
    ASSERT_TRUE(runUntil([&] { return gallery->nameInput().text() == "Vera Lind"; }));
    saveScreenshot(stage, device, QStringLiteral("gallery"), "6_settings");

    tap(stage, gallery->panel()->closeButton());
    EXPECT_FALSE(gallery->panel()->visible());
    EXPECT_TRUE(frame.tabs().visible());
    Data::LOGGED_IN = false;
    Data::USER_ID = -1;
    Data::FACEBOOK_ID.clear();
}

}  // namespace

TEST(GalleryRunning, BrowseOpenUploadEditAndDeleteByTouch) {
    walkTheGallery({1024, 600, 160});
    walkTheGallery({1280, 800, 240});
}

TEST(GalleryRunning, AListAskedForInOneTabDoesNotLandInTheNext) {
    FrameCatcher catcher;
    StartedProgram program(runtime::DeviceOptions(), {{"tips", "false"}});
    ASSERT_TRUE(program.start());
    signIn(QStringLiteral("Anna"), QStringLiteral("anna-demo"));
    ASSERT_TRUE(runUntil([] { return Data::LOGGED_IN; }));
    IfaceMain& frame = *catcher.frame;
    runtime::Stage& stage = program.app->stage();
    auto* gallery = dynamic_cast<GalleryPanel*>(frame.gallery());
    ASSERT_NE(gallery, nullptr);

    // The random list is on its way when the user moves to the own gallery.
    ListReplies replies;
    tap(stage, frame.galleryButton());
    tapTab(stage, *gallery, GalleryPanel::MY_GALLERY_TAB);
    ASSERT_TRUE(runUntil([&] { return replies.count >= 1; }));
    runUntil([] { return false; }, 300);
    EXPECT_EQ(replies.count, 1) << "the random list was dropped on the way";
    ASSERT_EQ(gallery->listColl()->length(), 2);
    for (const QVariant& row : gallery->listColl()->items()) {
        EXPECT_EQ(row.value<std::shared_ptr<GalleryItem>>()->userName(), "Anna");
    }
    EXPECT_EQ(gallery->panel()->header().title(), "Anna");
    Data::LOGGED_IN = false;
    Data::USER_ID = -1;
    Data::FACEBOOK_ID.clear();
}
