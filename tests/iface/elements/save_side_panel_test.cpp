// The frame's side panel for saving: slot rows save into their slots, the browse button switches to
// the named files, and design storage gets names and files on its buses, after a question wherever
// an existing file would be overwritten. Design storage is played by the test, answering a listing
// with the design files of a temporary documents folder.
#include "iface/elements/SaveSidePanel.h"

#include "Signals.h"
#include "iface/IfaceFixture.h"
#include "iface/IfaceMain.h"
#include "rovu/controller/SaveOpenController.h"
#include "rovu/items/MessageItem.h"
#include "rovu/signals/MessageSignal.h"
#include "rovu/signals/SpaceSignals.h"
#include "runtime/ui/Alert.h"
#include "runtime/ui/DefaultItemRenderer.h"
#include "runtime/ui/List.h"
#include "runtime/ui/ScrollContainer.h"
#include "runtime/ui/ToggleButton.h"
#include "support/BusRecorder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using S = SaveOpenController;

// Tests start with the frame built and its side panel open on the slot rows. What the panel sends
// lands in `sent` as text, in bus order, so an extra message fails a comparison as surely as a
// missing one. Listing requests and their answers are kept apart, in `recorder`.
class SaveSidePanelTest : public IfaceFixture {
  protected:
    SaveSidePanelTest() {
        qputenv("ROVU_DOCUMENTS_DIR", documents.path().toUtf8());
        QDir(documents.path()).mkpath("Zarvik");
        // The recorder listens before the answering listener below is added. The answer is
        // dispatched from inside the request, so with the two the other way round the log would
        // show "fill list files" ahead of "get open dir".
        recorder.watch("browse", S::saveBrowseSignal);
        // Sorted by name with capitals first, Kitchen is row 0 and hall is row 1. The second name
        // has two dots: its row reads "hall", while messages about it carry "hall.big.zvk".
        for (const char* name : {"Kitchen.zvk", "hall.big.zvk"}) {
            QFile file(folder().filePath(name));
            file.open(QIODevice::WriteOnly);
        }
        // Design storage's answer to a listing.
        connections += S::saveBrowseSignal.add([this](const QString& command, const std::vector<QFileInfo>&) {
            // The answer goes out on the same signal, so this listener hears its own "fill list
            // files" too; the check on the command ends the recursion there.
            if (command == S::GET_OPEN_DIR) {
                std::vector<QFileInfo> files;
                for (const QFileInfo& file : folder().entryInfoList({"*.zvk"}, QDir::Files, QDir::Name)) {
                    files.push_back(file);
                }
                S::saveBrowseSignal.dispatch(S::FILL_LIST_FILES, files);
            }
        });
        connections +=
            S::saveBrowseSignal.add([this](const QString& command, const std::vector<QFileInfo>& files) {
                // Both listing commands are left out, otherwise a press on the browse button would
                // add entries that the tests on saving and deleting would have to expect.
                if (command != S::GET_OPEN_DIR && command != S::FILL_LIST_FILES) {
                    sent << command + " " + (files.empty() ? QString() : files.front().fileName());
                }
            });
        connections += S::savesingal.add([this](const QString& command, const QString& text, const QImage&) {
            if (command == S::SAVE_BROWSE_DATA) {
                sent << command + " " + text;
            }
        });
        connections += MessageSignal::messageSignal.add(
            [this](const QString& command, const std::shared_ptr<MessageItem>& notice) {
                sent << QString("%1 %2 %3").arg(command).arg(notice->itemCode).arg(notice->popUpFlag);
            });
        connections += SpaceSignals::visualizer3DSignal.add(
            [this](const QString& command, const auto&, QPointF, double slot, double) {
                // The slot arrives as a double, and arg() writes 3.0 as "3", which gives "get snap
                // shooot 3".
                sent << QString("%1 %2").arg(command).arg(slot);
            });
        frame = add(new IfaceMain);
        Signals::signalData.dispatch(Signals::SHOW_SAVING_PANEL, 0, 0);
        toolkit.validate();
    }
    // The variable belongs to the whole process, so it is removed before a later test can run with
    // the path of a deleted folder.
    ~SaveSidePanelTest() override { qunsetenv("ROVU_DOCUMENTS_DIR"); }

    QDir folder() const { return QDir(documents.filePath("Zarvik")); }
    SaveSidePanel& panel() const { return frame->sidePanel(); }
    // Lays the list out first, because the list may have been filled or shown just before the
    // call. Do not keep the reference across a new listing, which replaces the rows.
    runtime::ui::DefaultItemRenderer& row(runtime::ui::List& list, int index) {
        toolkit.validate();
        auto* renderer = dynamic_cast<runtime::ui::DefaultItemRenderer*>(list.rendererFor(index));
        EXPECT_NE(renderer, nullptr);
        return *renderer;
    }
    QStringList shownRows(runtime::ui::List& list) {
        QStringList labels;
        for (int i = 0; i < list.dataProvider()->length(); ++i) {
            labels << row(list, i).itemLabel();
        }
        return labels;
    }
    // Button 0 is yes and button 1 is no. A missing question ends this helper alone; the calling
    // test goes on with its next line.
    void answer(int button) {
        runtime::ui::Alert* question = panel().question();
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->title(), "Warning");
        EXPECT_EQ(question->message(), "A file with this name already exists. Replace it?");
        toolkit.validate();
        press(*question->buttons().at(button));
    }
    void saveNamed(const QString& name) {
        replace(panel().nameField(), name);
        press(panel().saveButton());
    }

    // Members are destroyed in reverse order, so `connections` goes before the `sent` and
    // `documents` that its listeners use; a new member that a listener touches belongs above it.
    QTemporaryDir documents;
    IfaceMain* frame = nullptr;
    QStringList sent;
    BusRecorder recorder;
    runtime::ConnectionList connections;
};

}  // namespace

// Rows count from 0 and slots from 1, so row 2 sends slot 3. The second tap on row 0 must save
// again, which a list that reports only a change of selection would miss.
TEST_F(SaveSidePanelTest, EachTapOnASlotRowSavesIntoTheSlotBelowIt) {
    EXPECT_EQ(panel().parent(), frame);
    EXPECT_TRUE(panel().favoriteMode());
    press(row(panel().slotList(), 0));
    press(row(panel().slotList(), 0));
    press(row(panel().slotList(), 2));
    EXPECT_EQ(sent, QStringList({"get snap shooot 1", "get snap shooot 1", "get snap shooot 3"}));
}

TEST_F(SaveSidePanelTest, BrowseListsTheDesignFilesByTheirNamesAndSwitchesBackWithoutAskingAgain) {
    press(panel().browseButton());
    EXPECT_FALSE(panel().favoriteMode());
    EXPECT_TRUE(panel().browseButton().isSelected());
    EXPECT_EQ(panel().content().numItems(), 2) << "the name row above the file list";
    EXPECT_EQ(shownRows(panel().fileList()), QStringList({"Kitchen", "hall"}));
    EXPECT_EQ(recorder.of("browse"), QStringList({"browse: get open dir", "browse: fill list files"}));

    // Closed on the files, opened again on the files.
    press(panel().closeButton());
    EXPECT_EQ(panel().parent(), nullptr);
    Signals::signalData.dispatch(Signals::SHOW_SAVING_PANEL, 0, 0);
    EXPECT_EQ(panel().parent(), frame);
    EXPECT_FALSE(panel().favoriteMode());
    EXPECT_EQ(panel().content().itemAt(1), &panel().fileList());

    press(panel().browseButton());
    EXPECT_TRUE(panel().favoriteMode());
    EXPECT_EQ(panel().content().itemAt(0), &panel().slotList());
    EXPECT_EQ(recorder.of("browse").size(), 2) << "no new listing for the slots";
    S::savesingal.dispatch(S::CLOSE_PANEL, QString(), QImage());
    EXPECT_EQ(panel().parent(), nullptr);
}

// Whether a file of that name exists is design storage's question (it asks before it replaces).
TEST_F(SaveSidePanelTest, ANameGoesToDesignStorageUnlessItIsEmpty) {
    press(panel().browseButton());
    saveNamed("");
    saveNamed("  ");
    EXPECT_EQ(sent, QStringList({"add once signal 7 1", "add once signal 7 1"}))
        << "an empty name writes nothing";

    sent.clear();
    saveNamed("Bedroom");
    EXPECT_EQ(sent, QStringList({"save browse data Bedroom"}));

    sent.clear();
    saveNamed("Kitchen");
    EXPECT_EQ(sent, QStringList({"save browse data Kitchen"}));
    EXPECT_EQ(panel().question(), nullptr) << "the panel does not ask as well";
}

TEST_F(SaveSidePanelTest, AChosenFileIsOverwrittenOnlyAfterYesAndOnlyWhileItExists) {
    press(panel().browseButton());
    press(row(panel().fileList(), 0));
    // The choice is taken back at once, so that row 0 can be tapped again, as the steps below do,
    // and ask its question anew.
    EXPECT_EQ(panel().fileList().selectedIndex(), -1);
    answer(0);
    EXPECT_EQ(sent, QStringList({"ask to rewrite Kitchen.zvk"}));

    sent.clear();
    press(row(panel().fileList(), 0));
    answer(1);
    press(row(panel().fileList(), 0));
    // The file goes while the question is open, so the check for it has to happen when the answer
    // comes and not when the row is tapped.
    QFile::remove(folder().filePath("Kitchen.zvk"));
    answer(0);
    EXPECT_TRUE(sent.isEmpty()) << "no, and yes on a file that has gone, do nothing";
}

TEST_F(SaveSidePanelTest, ARowsDeleteButtonDeletesThatFileWithoutChoosingTheRow) {
    press(panel().browseButton());
    runtime::DisplayObject* remove = row(panel().fileList(), 1).accessory();
    ASSERT_NE(remove, nullptr);
    press(*remove);
    EXPECT_EQ(sent, QStringList({"delete file hall.big.zvk"}));
    EXPECT_EQ(panel().question(), nullptr) << "the row itself was not chosen";

    // Storage lists again after a deletion: the old buttons go with their rows.
    std::weak_ptr<const void> old = remove->lifeToken();
    // Nothing was deleted on disk, so the fixture answers with both files again. The labels come
    // out the same; the expired token is what proves that the rows were rebuilt. `remove` must not
    // be used from here on.
    S::saveBrowseSignal.dispatch(S::GET_OPEN_DIR, {});
    toolkit.validate();
    EXPECT_TRUE(old.expired());
    EXPECT_EQ(shownRows(panel().fileList()), QStringList({"Kitchen", "hall"}));
}

TEST_F(SaveSidePanelTest, EscapeClosesThePanelAsItsCloseButtonDoes) {
    ASSERT_EQ(panel().parent(), frame);
    // keyPressed returns whether the key was taken: true while the panel is open, false once it is
    // closed.
    EXPECT_TRUE(toolkit.focus().keyPressed(Qt::Key_Escape, Qt::NoModifier));
    EXPECT_EQ(panel().parent(), nullptr);
    EXPECT_FALSE(toolkit.focus().keyPressed(Qt::Key_Escape, Qt::NoModifier)) << "nothing open any more";
    Signals::signalData.dispatch(Signals::SHOW_SAVING_PANEL, 0, 0);
    EXPECT_TRUE(toolkit.focus().keyPressed(Qt::Key_Escape, Qt::NoModifier)) << "again once reopened";
    EXPECT_EQ(panel().parent(), nullptr);
}
