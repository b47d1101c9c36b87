// The main settings screen: the live values it shows, the commands each switch, picker and row
// sends in their order, the settings file that design storage writes for them, and the gallery
// upload with its loader alert.
#include "iface/screens/settings/MainSettingSreen.h"

#include "BuildSettings.h"
#include "Signals.h"
#include "iface/screens/settings/SettingsFixture.h"
#include "rovu/controller/StateController.h"
#include "rovu/data/RovuBack.h"
#include "rovu/native/ImageUploader.h"
#include "rovu/network/BusyTrigger.h"
#include "rovu/network/SendOneFileZvk.h"
#include "rovu/signals/MessageSignal.h"
#include "rovu/signals/NetworkSignals.h"
#include "runtime/device/Browser.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/List.h"
#include "runtime/ui/PickerList.h"
#include "runtime/ui/ToggleSwitch.h"

#include <gtest/gtest.h>

namespace {

using M = MainSettingSreen;
using S = SaveOpenController;

// Opens the settings panel, works its rows, switches and pickers, and checks the effect in the
// live flags, the settings file and the commands sent. The listeners added here write to the same
// `sent` list as the fixture's listener for storage commands, each with a prefix for its signal,
// so a test can check the order across signals. Pages that the screen opens are collected in
// `pages` instead. Most tests open the panel, clear `sent`, act and compare; where no server takes
// part, the test dispatches the reply itself.
class MainSettingsTest : public SettingsFixture {
  protected:
    // The base constructor has already run, so storage is listening and the frame exists. These
    // listeners only record; the real handlers still do their work.
    MainSettingsTest() {
        connections +=
            StateController::stateChanger.add([this](const QString& command, const QString&, bool on) {
                sent << QString("state: %1 %2").arg(command).arg(on);
            });
        connections +=
            Signals::backFonSignal.add([this](const QString& command, const QString&, double, double,
                                              const runtime::TexturePtr&) { sent << "back: " + command; });
        connections += LocalParserController::parserSingal.add(
            [this](const QString& command) { sent << "parser: " + command; });
        connections += Signals::langugaeUpade.add(
            [this](const QString& command, const QString&) { sent << "lang: " + command; });
        connections += NetworkSignals::networkSignal.add(
            [this](const QString& command, const QList<QDomElement>&, const QImage&, const QString&,
                   const QString&) { sent << "net: " + command; });
        connections += ImageUploader::imgSignal.add(
            [this](const QString& command, const runtime::TexturePtr&) { sent << "img: " + command; });
        connections += Signals::signalData.add([this](const QString& command, double, double) {
            // This signal carries other commands as well; only the one that leaves the 3D mode
            // matters to these tests.
            if (command == Signals::SET_3D_MODE_DISABLED) {
                sent << "data: " + command;
            }
        });
        connections += MessageSignal::messageSignal.add(
            [this](const QString& command, const std::shared_ptr<MessageItem>&) {
                sent << "message: " + command;
            });
        runtime::Browser::setOpener([this](const QUrl& page) { pages << page.toString(); });
    }
    // The opener writes to `pages`, a member of this class, so it is taken out before that member
    // is destroyed.
    ~MainSettingsTest() override { runtime::Browser::setOpener(nullptr); }

    // The settings file's two commands after one value.
    static QStringList saved(const QString& command, const QString& value) {
        // The second line ends in a blank because a line is "save: command value" and this command
        // has an empty value. The value goes first, so that the write that follows includes it.
        return {"save: " + command + " " + value, "save: " + S::SAVE_SETTINGS + " "};
    }
    // Chooses a row of a picker's pop-up list, as a tap does.
    void choose(runtime::ui::PickerList& picker, int row) {
        ASSERT_TRUE(picker.isOpen());
        // The row is scrolled into view and laid out before its renderer is asked for, so that the
        // tap lands on the control that shows this row.
        picker.list()->scrollToIndex(row);
        toolkit.validate();
        tap(picker.list()->rendererFor(row)->control());
    }

    QStringList pages;
};

// The flags to set before the panel opens, and the picker row expected for the language: "en" is
// row 0, "ru" row 1, and "de", which the picker does not offer, falls back to row 0.
struct LiveValues {
    bool local;
    bool tile;
    bool tips;
    const char* language;
    int languageRow;
};

class ShownValues : public MainSettingsTest, public ::testing::WithParamInterface<LiveValues> {};

TEST_P(ShownValues, AreTheLiveFlagsAndOnlyTheBlueprintStateIsSent) {
    const LiveValues& live = GetParam();
    // The values are set before the panel opens, because the screen takes them over when it is
    // built. The fixture puts the flags back afterwards.
    LocalParserController::localMode = live.local;
    Data::TILE = live.tile;
    TipController::enableTips = live.tips;
    Data::language = live.language;
    Data::MONEY = QStringLiteral("$");
    M* screen = openPanel();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->localSwitch()->isSelected(), live.local);
    EXPECT_EQ(screen->blueprintSwitch()->isSelected(), live.tile);
    EXPECT_EQ(screen->tipsSwitchControl()->isSelected(), live.tips);
    EXPECT_EQ(screen->languagePickerControl()->selectedIndex(), live.languageRow);
    EXPECT_EQ(screen->currencyPicker()->selectedIndex(), -1) << "the stored symbol names no row";
    EXPECT_EQ(screen->currencyPicker()->dataProvider()->length(), 127);
    // Setting the switches from the live values must not act like a tap: nothing is saved and no
    // mode is changed. Just the blueprint state goes out, with 1 when it is on.
    EXPECT_EQ(sent, QStringList{QString("state: invisible space %1").arg(live.tile)});
    EXPECT_FALSE(screen->backButtonControl()->visible()) << "the root of the panel";
}

INSTANTIATE_TEST_SUITE_P(Flags, ShownValues,
                         ::testing::Values(LiveValues{false, false, true, "en", 0},
                                           LiveValues{true, true, false, "ru", 1},
                                           LiveValues{false, true, true, "de", 0}));

TEST_F(MainSettingsTest, ListsItsRowsInGroupsInTheirOrder) {
    M* screen = openPanel();
    ASSERT_NE(screen, nullptr);
    QStringList rows;
    const auto& groups = *screen->settingList()->dataProvider();
    for (int group = 0; group < groups.groupCount(); ++group) {
        // Headers are put in brackets, so one flat list shows both the order of the rows and where
        // each group begins.
        rows << "[" + groups.group(group)->header.toString() + "]";
        for (int item = 0; item < groups.itemCount(group); ++item) {
            rows << groups.item(group, item).toMap().value(M::ROW_ID).toString();
        }
    }
    EXPECT_EQ(rows,
              QStringList({"[Favourites]", "open fav screen", "save fav screen", "[Design]", "save open",
                           "save screen", "save to galery", "[View]", "BLUP PRINT", "laod interior",
                           "interior", "[Other]", "show tips", "local mode", "currency", "lang", "privacy"}));
}

TEST_F(MainSettingsTest, BlueprintOffThenOnSendsItsCommandsInOrderAndWritesTheFileTwice) {
    // The background root keeps the flag that the file stores.
    RovuBack background(juggler);
    // The background has to exist before the switch is used, as it is what takes the "back"
    // command and keeps the flag. Blueprint starts on, so the first tap turns it off.
    background.createNew();
    Data::TILE = true;
    M* screen = openPanel();
    ASSERT_NE(screen, nullptr);
    sent.clear();
    // Off by its row, on again by the switch itself.
    tapRow(*screen, M::BLUE_PRINT_SHOW);
    EXPECT_FALSE(screen->blueprintSwitch()->isSelected());
    // The background command comes before the two save commands, so the flag is already the new
    // one when the file is written.
    EXPECT_EQ(sent, QStringList({"state: invisible space 0", "state: change sheme 0", "back: set off"}) +
                        saved(S::SAVE_TILE, "false"));
    // Reads the file back from disk, which shows that the write took place and not just that it
    // was asked for.
    EXPECT_FALSE(stored().tile);
    sent.clear();
    tap(*screen->blueprintSwitch());
    EXPECT_TRUE(screen->blueprintSwitch()->isSelected());
    EXPECT_EQ(sent, QStringList({"state: invisible space 1", "state: change sheme 1", "back: set sheme"}) +
                        saved(S::SAVE_TILE, "true"));
    EXPECT_TRUE(stored().tile);
}

TEST_F(MainSettingsTest, TipsAndLocalModeSwitchesReachTheirOwners) {
    M* screen = openPanel();
    ASSERT_NE(screen, nullptr);
    sent.clear();
    tapRow(*screen, M::SHOW_TIPS);
    EXPECT_FALSE(TipController::enableTips);
    // The tips switch has no save command of its own: it sends the unchanged language and then the
    // write, and the file picks up the new tips flag with it.
    EXPECT_EQ(sent, saved(S::SAVE_LANG, "en"));
    EXPECT_FALSE(stored().tips);
    tap(*screen->tipsSwitchControl());
    EXPECT_TRUE(TipController::enableTips);
    EXPECT_TRUE(stored().tips);

    sent.clear();
    tapRow(*screen, M::LOCAL_MODE);
    // The second tap undoes the first. Each change of mode is followed by its own request to
    // update the materials, so the list holds two pairs.
    tapRow(*screen, M::LOCAL_MODE);
    EXPECT_EQ(sent, QStringList({"parser: on mode", "parser: UPDATE_MATERIALS", "parser: off mode",
                                 "parser: UPDATE_MATERIALS"}));
}

// `asks` tells whether the question about loading the catalogue is expected: it is shown outside
// local mode and left out in it.
struct LanguageCase {
    bool localMode;
    bool asks;
};

class LanguageChoice : public MainSettingsTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LanguageChoice, IsBroadcastSavedAndOffersTheCatalogueOfTheLanguage) {
    LocalParserController::localMode = GetParam().localMode;
    M* screen = openPanel();
    ASSERT_NE(screen, nullptr);
    tapRow(*screen, QStringLiteral("lang"));
    // Cleared once the picker is open, so what is compared below comes from the choice alone.
    sent.clear();
    choose(*screen->languagePickerControl(), 1);
    EXPECT_EQ(Data::language, "ru");
    EXPECT_FALSE(screen->languagePickerControl()->isOpen());
    EXPECT_EQ(sent, QStringList{"lang: change lang"} + saved(S::SAVE_LANG, "ru"));
    EXPECT_EQ(stored().language, std::optional<QString>("ru"));
    runtime::ui::Alert* question = openAlert();
    ASSERT_EQ(question != nullptr, GetParam().asks);
    // In local mode there is no question to answer, and the test ends here.
    if (!question) {
        return;
    }
    // In the language just chosen.
    EXPECT_EQ(question->title(), Data::getString("warn"));
    EXPECT_EQ(question->message(), Data::getString("updateMaterials"));
    sent.clear();
    toolkit.validate();
    // The first button accepts: the catalogue is requested, and the account in Data becomes the
    // one for Russian.
    tap(*question->buttons().at(0));
    EXPECT_EQ(sent, QStringList{"net: load data main"});
    EXPECT_EQ(Data::USER, QString::fromUtf8(BuildSettings::ACCOUNT_RU)) << "the catalogue of the language";
    // The fixture resets the language but not the account. The language is set first because
    // `setUser` picks the account by it.
    Data::language = QStringLiteral("en");
    Data::setUser();
}

INSTANTIATE_TEST_SUITE_P(LocalMode, LanguageChoice,
                         ::testing::Values(LanguageCase{false, true}, LanguageCase{true, false}));

TEST_F(MainSettingsTest, ACurrencyStoresItsSymbolAndNoRowIsChosenNextTime) {
    M* screen = openPanel();
    ASSERT_NE(screen, nullptr);
    tapRow(*screen, QStringLiteral("currency"));
    sent.clear();
    choose(*screen->currencyPicker(), 4);
    EXPECT_EQ(Data::MONEY, QString::fromUtf8("руб."));
    EXPECT_FALSE(screen->currencyPicker()->isOpen());
    EXPECT_EQ(sent, saved(S::SAVE_CURENCY, QString::fromUtf8("руб.")));
    EXPECT_EQ(stored().currency, QString::fromUtf8("руб."));
    // Closing and opening again gives a screen that starts from the stored symbol. The pointer is
    // taken anew, as the old screen may be gone by then.
    tap(*screen->closeButtonControl());
    screen = openPanel();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->currencyPicker()->selectedIndex(), -1);
}

// An edition and the privacy page that belongs to it; the page may be relative to the server.
struct Edition {
    const char* promode;
    const char* page;
};

class RowsThatActAtOnce : public MainSettingsTest, public ::testing::WithParamInterface<Edition> {};

TEST_P(RowsThatActAtOnce, ActOnEveryTap) {
    Data::promode = GetParam().promode;
    Data::domainNet = QStringLiteral("http://server.test/");
    M* screen = openPanel();
    ASSERT_NE(screen, nullptr);
    sent.clear();
    // Two rounds show that the rows answer each tap and not just a change of the selected row.
    for (int i = 0; i < 2; ++i) {
        tapRow(*screen, M::INTERIOR_FROM_SD);
        tapRow(*screen, QStringLiteral("privacy"));
    }
    // The interior row sends two commands per tap, first the upload and then leaving the 3D mode.
    // The privacy row sends none; its taps show up in `pages`.
    EXPECT_EQ(sent, QStringList({"img: upload", "data: set 3d mode disabled", "img: upload",
                                 "data: set 3d mode disabled"}));
    // The build's page, under the server when it is relative.
    const QString page =
        QUrl("http://server.test/").resolved(QUrl(QString::fromUtf8(GetParam().page))).toString();
    // The same page twice, one entry for each tap.
    EXPECT_EQ(pages, QStringList(2, page));
    EXPECT_EQ(frame->settingsNavigator().activeScreen(), screen) << "these rows lead nowhere";
}

INSTANTIATE_TEST_SUITE_P(Editions, RowsThatActAtOnce,
                         ::testing::Values(Edition{"free", BuildSettings::PRIVACY_PAGE_FREE},
                                           Edition{"pro", BuildSettings::PRIVACY_PAGE_PRO}));

// ---- Gallery upload ----

TEST_F(MainSettingsTest, AnUploadLoggedOutAsksForALoginAndSendsNothing) {
    // The fixture starts logged out. The upload stops at the login request: no save command is
    // sent and no loader opens.
    M* screen = openPanel();
    ASSERT_NE(screen, nullptr);
    sent.clear();
    tapRow(*screen, M::SAVE_TO_GALLERY);
    EXPECT_EQ(sent, QStringList{"message: ask login"});
    EXPECT_EQ(openAlert(), nullptr);
}

// One way an upload can end: the server's reply with its message, and the alert expected for it. A
// null `shownKey` means that the alert repeats the reply's message, as "Too large" does.
struct UploadEnd {
    const char* name;
    QString command;
    QString message;
    // The title key of the alert that ends it.
    const char* resultTitle;
    // The text key of that alert's message; none: the reply's message.
    const char* shownKey;
};

class UploadEnding : public MainSettingsTest, public ::testing::WithParamInterface<UploadEnd> {};

TEST_P(UploadEnding, ClosesTheLoaderAndAnotherUploadCanFollow) {
    const UploadEnd& end = GetParam();
    Data::LOGGED_IN = true;
    M* screen = openPanel();
    ASSERT_NE(screen, nullptr);
    sent.clear();
    tapRow(*screen, M::SAVE_TO_GALLERY);
    EXPECT_EQ(sent, QStringList{"save: " + S::SAVE_TO_WEB_GALLERY + " "});
    // Held by a reference that can be tested, since the alert may be destroyed when it closes. The
    // later checks accept either end: the loader is gone, or it is there but closed.
    runtime::ObjectRef<runtime::ui::Alert> loader = screen->upload()->loaderAlert();
    ASSERT_TRUE(loader && loader->isOpen());
    // Busy: a second tap starts nothing.
    tapRow(*screen, M::SAVE_TO_GALLERY);
    // Still the one command of the first tap.
    EXPECT_EQ(sent.size(), 1);

    // The test answers in place of the server. The listener records this reply in `sent` too, so
    // the list is cleared before the next upload is checked.
    NetworkSignals::networkSignal.dispatch(end.command, {}, QImage(), end.message, QString());
    toolkit.validate();
    EXPECT_FALSE(loader && loader->isOpen());
    runtime::ui::Alert* result = openAlert();
    ASSERT_NE(result, nullptr) << "every upload ends in a word on how it went";
    EXPECT_EQ(result->title(), Data::getString(end.resultTitle));
    EXPECT_EQ(result->message(), end.shownKey ? Data::getString(end.shownKey) : end.message);
    tap(*result->buttons().at(0));
    // Retrying works.
    sent.clear();
    // The busy state has to end with the reply, or this tap would be ignored like the second one
    // above.
    tapRow(*screen, M::SAVE_TO_GALLERY);
    EXPECT_EQ(sent, QStringList{"save: " + S::SAVE_TO_WEB_GALLERY + " "});
}

// The names given by the lambda become part of the test names, so they must be unique and hold no
// blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(Replies, UploadEnding,
                         ::testing::Values(UploadEnd{"done", NetworkSignals::DONE_SENDING_FILE, QString(),
                                                     "saved", "uploaded"},
                                           UploadEnd{"refused", NetworkSignals::ERROR_SENDING_FILE,
                                                     "Too large", "errors", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainSettingsTest, AnUploadThatNothingAnswersEndsAfterItsSafetyTimeOut) {
    Data::LOGGED_IN = true;
    M* screen = openPanel();
    ASSERT_NE(screen, nullptr);
    // Nothing passes the design on to the server client here.
    connections += NetworkSignals::netoworGallerySignal.add(
        [](const QString&, const QByteArray&, const QImage&, const QImage&) {});
    tapRow(*screen, M::SAVE_TO_GALLERY);
    runtime::ObjectRef<runtime::ui::Alert> loader = screen->upload()->loaderAlert();
    ASSERT_TRUE(loader && loader->isOpen());
    // One second before the limit the loader must still be open. The two seconds below then pass
    // the limit by one, so the checks stand on either side of it.
    advance(M::kUploadSafetySeconds - 1);
    EXPECT_TRUE(loader && loader->isOpen());
    advance(2);
    EXPECT_FALSE(loader && loader->isOpen());
    runtime::ui::Alert* result = openAlert();
    ASSERT_NE(result, nullptr);
    // The time-out ends like a failed transfer, with the text of an input or output error, so the
    // user is not left without an answer.
    EXPECT_EQ(result->message(), Data::getString(SendOneFileZvk::IO_ERROR_KEY));
}

TEST_F(MainSettingsTest, ClosingThePanelDuringAnUploadTakesTheLoaderAway) {
    Data::LOGGED_IN = true;
    M* screen = openPanel();
    ASSERT_NE(screen, nullptr);
    tapRow(*screen, M::SAVE_TO_GALLERY);
    runtime::ObjectRef<runtime::ui::Alert> loader = screen->upload()->loaderAlert();
    ASSERT_TRUE(loader && loader->isOpen());
    // Closed by the signal while the upload is still unanswered. The loader sits above the panel
    // as an alert of its own, so it has to be taken down with it.
    IfaceSingnals::ifaceSignal.dispatch(IfaceSingnals::CLOSE_SETTINGS, nullptr);
    toolkit.validate();
    EXPECT_FALSE(loader && loader->isOpen());
    // No result alert either: the panel that would report the outcome has been closed.
    EXPECT_EQ(openAlert(), nullptr);
}

}  // namespace
