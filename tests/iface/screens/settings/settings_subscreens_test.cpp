// The settings screens behind the main list: where each row leads and back, the favourite slots,
// the named files saved, opened and deleted through the real design storage, and the room
// pictures.
#include "Signals.h"
#include "iface/OptionsData.h"
#include "iface/OptionsDataSaveOpen.h"
#include "iface/screens/settings/OpenFavorite.h"
#include "iface/screens/settings/OpenScreen.h"
#include "iface/screens/settings/SaveFavorite.h"
#include "iface/screens/settings/SaveScreen.h"
#include "iface/screens/settings/SelectFonScreen.h"
#include "iface/screens/settings/SettingsFixture.h"
#include "rovu/items/ListItem.h"
#include "rovu/items/MessageItem.h"
#include "rovu/signals/MessageSignal.h"
#include "rovu/signals/NetworkSignals.h"
#include "rovu/signals/SpaceSignals.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/DefaultItemRenderer.h"
#include "runtime/ui/Header.h"
#include "runtime/ui/List.h"
#include "runtime/ui/Panel.h"
#include "runtime/ui/TextInput.h"
#include "support/EventLoop.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>

namespace {

using M = MainSettingSreen;
using S = SaveOpenController;

// Fixture that turns the signals on several buses into lines of text in sent, in the order they
// are heard, each with the prefix of its bus ("data: ", "browse: ", "3d: ", "net: ", "message: ").
// Tests compare those lines, so both the wording built in the constructor and the order of arrival
// are part of what is checked.
class SubScreensTest : public SettingsFixture {
  protected:
    SubScreensTest() {
        // Two commands are kept from this bus. Whatever else passes over it would otherwise turn
        // up in tests that compare the whole of sent.
        connections += Signals::signalData.add([this](const QString& command, double, double) {
            if (command == Signals::NAVIGATE_TO_FIRST || command == Signals::SET_3D_MODE_DISABLED) {
                sent << "data: " + command;
            }
        });
        connections += S::saveBrowseSignal.add([this](const QString& command,
                                                      const std::vector<QFileInfo>& files) {
            // The refilling of the file list is left out, so a line here stands for something
            // asked of a file. The first file's name alone is added, as in "browse: delete file
            // Hall.zvk"; with no files the command stands by itself.
            if (command != S::FILL_LIST_FILES) {
                sent << "browse: " + command + (files.empty() ? QString() : " " + files.front().fileName());
            }
        });
        // The slot arrives as a double, and arg() writes a whole number without decimals: 3.0
        // becomes "3".
        connections += SpaceSignals::visualizer3DSignal.add(
            [this](const QString& command, const auto&, QPointF, double slot, double) {
                sent << QString("3d: %1 %2").arg(command).arg(slot);
            });
        connections += NetworkSignals::networkSignal.add(
            [this](const QString& command, const QList<QDomElement>&, const QImage&, const QString& reply,
                   const QString& address) { sent << "net: " + command + " " + reply + " " + address; });
        connections += MessageSignal::messageSignal.add([this](const QString& command,
                                                               const std::shared_ptr<MessageItem>& notice) {
            sent << QString("message: %1 %2 %3").arg(command).arg(notice->itemCode).arg(notice->popUpFlag);
        });
        // Tests create files here with QFile, which does not make missing folders, so the folder
        // has to exist before they start.
        QDir(documentsDir.path()).mkpath(S::NAMED_FOLDER);
    }

    // Shows the screen of a row of the main list.
    template <class T>
    T* openScreen(const QString& id) {
        M* main = openPanel();
        // A fatal ASSERT needs a function returning void, so the failure is noted here and null
        // goes back for the caller to assert on.
        EXPECT_NE(main, nullptr);
        if (!main) {
            return nullptr;
        }
        tapRow(*main, id);
        // Drops what opening the panel and the screen sent, so a test starts from an empty record.
        // A test about those very signals has to tap the row itself.
        sent.clear();
        return shown<T>();
    }
    // The row must exist, as its renderer is used unchecked. Layout is settled before the scroll
    // and again after it, so that the tap lands where the row ends up.
    void tapRowOf(runtime::ui::List& list, int row) {
        toolkit.validate();
        list.scrollToIndex(row);
        toolkit.validate();
        tap(list.rendererFor(row)->control());
    }
    // Takes the bare name and adds folder and extension: "Hall" gives the path of Hall.zvk in the
    // named folder.
    QString named(const QString& name) const {
        return QDir(documentsDir.path()).filePath(S::NAMED_FOLDER + "/" + name + S::EXTENSION);
    }
    // Reads the names from the frame's file model and not from the disk, so a test can tell
    // whether the listing has followed a save or a delete.
    QStringList listedFiles() const {
        QStringList names;
        for (const QVariant& row : frame->fileModel().browseListData()->items()) {
            names << OptionsDataSaveOpen::fileNameOf(row);
        }
        return names;
    }
};

struct Route {
    // Serves both as the id of the row to tap and as the id the navigator reports for the screen
    // it opens.
    QString id;
    const char* titleKey;  // null: the fixed title
};

class Routes : public SubScreensTest, public ::testing::WithParamInterface<Route> {};

TEST_P(Routes, TheRowLeadsToItsScreenAndBackLeadsHome) {
    BaseSettingsScreen* screen = openScreen<BaseSettingsScreen>(GetParam().id);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(frame->settingsNavigator().activeScreenId(), GetParam().id);
    EXPECT_EQ(screen->panel().header().title(), GetParam().titleKey
                                                    ? Data::getString(GetParam().titleKey)
                                                    : Data::getString(BaseSettingsScreen::TITLE_KEY));
    tap(*screen->backButtonControl());
    EXPECT_NE(shown<M>(), nullptr);
    tap(*shown<M>()->closeButtonControl());
    EXPECT_EQ(frame->settingsNavigator().activeScreen(), nullptr);
}

// The save and open screens pass null and so are checked against the same BaseSettingsScreen
// title; the other three have titles of their own.
INSTANTIATE_TEST_SUITE_P(Rows, Routes,
                         ::testing::Values(Route{M::SHOW_SAVE, nullptr}, Route{M::SHOW_OPEN, nullptr},
                                           Route{M::OPEN_FAVORITE, "open_fav"},
                                           Route{M::SAVE_FAVORITE, "save"},
                                           Route{M::LOAD_INTERIOR, "open_fon"}));

// ---- Favourite slots ----

TEST_F(SubScreensTest, SavingAFavouriteAsksForTheChosenSlotEveryTime) {
    auto* screen = openScreen<SaveFavorite>(M::SAVE_FAVORITE);
    ASSERT_NE(screen, nullptr);
    // Built, it had the slots listed afresh: eight empty ones here.
    ASSERT_EQ(screen->slotList()->dataProvider()->length(), S::kSlots);
    EXPECT_EQ(OptionsData::textOf(screen->slotList()->dataProvider()->at(0)), Data::getString("empty"));
    // The same row twice must ask twice, so a choice may not be swallowed because that row was the
    // last one chosen.
    tapRowOf(*screen->slotList(), 2);
    tapRowOf(*screen->slotList(), 2);
    // A listing that refills the rows chooses nothing.
    S::savesingal.dispatch(S::OPEN_LOAD_DIALOG, QString(), QImage());
    // Gives the refilled rows their layout, so that a choice wrongly made by the refill would be
    // in sent before the comparison.
    toolkit.validate();
    // Slots count from one on this bus: row 2 is sent as slot 3. The filter leaves out the lines
    // of other buses.
    EXPECT_EQ(sent.filter("3d: "), QStringList({"3d: get snap shooot 3", "3d: get snap shooot 3"}));
}

TEST_F(SubScreensTest, OpeningAFavouriteShowsTheFirstStepAndOpensTheRowsSlot) {
    M* main = openPanel();
    ASSERT_NE(main, nullptr);
    sent.clear();
    // The row is tapped directly because openScreen would clear the two signals checked below.
    tapRow(*main, M::OPEN_FAVORITE);
    auto* screen = shown<OpenFavorite>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(sent, QStringList({"save: " + S::OPEN_LOAD_DIALOG + " ", "data: navigate to first"}));
    sent.clear();
    tapRowOf(*screen->slotList(), 0);
    // Every slot is empty here: the choice is told so.
    runtime::ui::Alert* empty = openAlert();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->message(), Data::getString(S::SLOT_EMPTY_KEY));
    tap(*empty->buttons().at(0));
    tapRowOf(*screen->slotList(), 5);
    // Opening counts from zero, unlike saving: rows 0 and 5 ask for 0 and 5. The request goes out
    // even though the slot turns out to be empty.
    EXPECT_EQ(sent, QStringList({"save: open data 0", "save: open data 5"}));
}

// ---- Named files ----

struct TypedName {
    QString typed;
    // What is left in the field afterwards. Refused characters drop out one by one and the rest of
    // the text stays.
    QString kept;
};

class NameField : public SubScreensTest, public ::testing::WithParamInterface<TypedName> {};

TEST_P(NameField, TakesOnlyLettersDigitsAndBlanks) {
    auto* screen = openScreen<SaveScreen>(M::SHOW_SAVE);
    ASSERT_NE(screen, nullptr);
    screen->nameField()->editor().insert(GetParam().typed);
    EXPECT_EQ(screen->nameField()->text(), GetParam().kept);
}

// The letter ё lies outside the code range а to я and is dropped, so "ёлка" leaves "лка". Dots and
// slashes go too: "../x/y" leaves "xy", a plain file name with no path in it.
INSTANTIATE_TEST_SUITE_P(Typed, NameField,
                         ::testing::Values(TypedName{QString::fromUtf8("Шкаф 2"),
                                                     QString::fromUtf8("Шкаф 2")},
                                           TypedName{"Hall 12", "Hall 12"},
                                           TypedName{QString::fromUtf8("ёлка"), QString::fromUtf8("лка")},
                                           TypedName{"a-b_c", "abc"}, TypedName{"../x/y", "xy"}));

TEST_F(SubScreensTest, SavingANamedDesignWritesItAsksBeforeItReplacesAndAnEmptyNameWritesNothing) {
    auto* screen = openScreen<SaveScreen>(M::SHOW_SAVE);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(sent, QStringList{}) << "the listing went out when the screen was built";
    tap(*screen->saveButton());
    // An empty name gives one notice, written as command, item code and pop-up flag, and no
    // request to save.
    EXPECT_EQ(sent, QStringList{"message: add once signal 7 1"});
    EXPECT_TRUE(QDir(documentsDir.filePath(S::NAMED_FOLDER)).isEmpty());

    screen->nameField()->editor().insert(QString::fromUtf8("Шкаф 2"));
    // The count at the end of the test starts from here.
    sent.clear();
    tap(*screen->saveButton());
    EXPECT_TRUE(QFileInfo::exists(named(QString::fromUtf8("Шкаф 2"))));
    EXPECT_EQ(listedFiles(), QStringList{QString::fromUtf8("Шкаф 2")});
    ASSERT_NE(storage->confirmation(), nullptr) << "the save is confirmed";
    EXPECT_EQ(storage->confirmation()->message(),
              Data::getString("saved_file") + QString::fromUtf8("Шкаф 2"));
    // The confirmation must be gone before the loop, where the "no" round expects none.
    tap(*storage->confirmation()->buttons().at(0));

    // The same name again asks first: no keeps the file and the screen, yes replaces the file.
    QFile(named(QString::fromUtf8("Шкаф 2"))).resize(1);
    // Button 1 is no and button 0 is yes. No has to come first, since yes rewrites the marked file
    // and brings up a confirmation, and both would spoil the checks of a later no.
    for (const int answer : {1, 0}) {
        SCOPED_TRACE(answer);
        tap(*screen->saveButton());
        runtime::ui::Alert* question = storage->rewriteAlert();
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->message(), Data::getString("rewriteFile"));
        tap(*question->buttons().at(answer));
        EXPECT_EQ(QFileInfo(named(QString::fromUtf8("Шкаф 2"))).size() > 1, answer == 0);
        EXPECT_EQ(storage->confirmation() != nullptr, answer == 0);
        EXPECT_EQ(shown<SaveScreen>(), screen) << "the screen stays";
    }
    // One for the first save and one for each round of the loop: the request goes out before the
    // question is answered, so the refused save counts as well.
    EXPECT_EQ(sent.filter("save browse data").size(), 3);
}

TEST_F(SubScreensTest, AFileRowsDeleteButtonDeletesItOnce) {
    // Creates an empty file, closed again as the temporary goes. It must be there before the
    // screen is opened, because the listing is made while the screen is built.
    QFile(named("Hall")).open(QIODevice::WriteOnly);
    auto* screen = openScreen<SaveScreen>(M::SHOW_SAVE);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(listedFiles(), QStringList{"Hall"});
    toolkit.validate();
    auto* row = dynamic_cast<runtime::ui::DefaultItemRenderer*>(screen->fileList()->rendererFor(0));
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->accessory(), nullptr);
    tap(*row->accessory());
    EXPECT_FALSE(QFileInfo::exists(named("Hall")));
    // Comparing the whole filtered list proves that a single tap sends a single delete.
    EXPECT_EQ(sent.filter("browse: delete file"), QStringList{"browse: delete file Hall.zvk"});
    EXPECT_EQ(listedFiles(), QStringList{});
}

TEST_F(SubScreensTest, OpeningANamedFileShowsTheFirstStepBeforeTheFileIsOpened) {
    QFile(named("Hall")).open(QIODevice::WriteOnly);
    QFile(named("Kitchen")).open(QIODevice::WriteOnly);
    auto* screen = openScreen<OpenScreen>(M::SHOW_OPEN);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(listedFiles(), QStringList({"Hall", "Kitchen"}));
    // Row 1 is Kitchen, as the listing checked above has Hall in row 0.
    tapRowOf(*screen->fileList(), 1);
    // The busy sign takes every touch until the file has been read.
    ASSERT_TRUE(runUntil([this] { return !storage->isOpening(); }));
    tapRowOf(*screen->fileList(), 1);
    const QStringList opening{"data: navigate to first", "browse: file selected Kitchen.zvk"};
    // Choosing the same file twice must give the pair twice, with the step change ahead of the
    // file each time. The pattern keeps these two buses and drops other lines.
    EXPECT_EQ(sent.filter(QRegularExpression("^(data|browse)")), opening + opening);
}

// ---- Room pictures ----

TEST_F(SubScreensTest, ARoomPictureIsDownloadedAsTheBackgroundEveryTimeItIsChosen) {
    // Set before the screen is opened, since the picture addresses begin with it. Its closing
    // slash meets the one that starts the path, hence the double slash in the expected addresses.
    Data::domainNet = QStringLiteral("http://server.test/");
    auto* screen = openScreen<SelectFonScreen>(M::LOAD_INTERIOR);
    ASSERT_NE(screen, nullptr);
    QStringList thumbnails;
    for (const QVariant& row : screen->pictureList()->dataProvider()->items()) {
        thumbnails << row.value<std::shared_ptr<ListItem>>()->thumbURL;
    }
    EXPECT_EQ(thumbnails, QStringList({"http://server.test//server/interior/th/1.jpg",
                                       "http://server.test//server/interior/th/2.jpg",
                                       "http://server.test//server/interior/th/3.jpg",
                                       "http://server.test//server/interior/th/4.jpg"}));
    tapRowOf(*screen->pictureList(), 1);
    tapRowOf(*screen->pictureList(), 1);
    // Row 1 is the second picture. The thumbnail came from th/2.jpg, while the background is
    // loaded from 2.jpg in the folder above.
    const QStringList choice{"net: network load image fon laoded http://server.test//server/interior/2.jpg",
                             "data: set 3d mode disabled"};
    // The whole record is compared unfiltered, so the two choices may send nothing beyond these
    // four lines.
    EXPECT_EQ(sent, choice + choice);
}

}  // namespace
