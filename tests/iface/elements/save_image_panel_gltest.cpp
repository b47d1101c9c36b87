// The picture-save dialog on the running program: the header's camera button opens it over the
// frame with the 3D view's two pictures, the design as shown selected; a tap chooses the pair of
// views, an empty name shows notice 7's alert each time, save hands the chosen picture to design
// storage and the close button takes the dialog away. Captured at two device settings.
#include "DurUvev.h"
#include "Signals.h"
#include "iface/IfaceMain.h"
#include "iface/elements/SaveImagePanel.h"
#include "rovu/controller/SaveOpenController.h"
#include "rovu/items/MessageItem.h"
#include "rovu/main/Data.h"
#include "rovu/main/Rovu.h"
#include "rovu/signals/MessageSignal.h"
#include "rovu/signals/VisualSignals.h"
#include "runtime/display/Image.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TouchDispatcher.h"
#include "runtime/ui/Alert.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/TextInput.h"
#include "runtime/ui/ToggleButton.h"
#include "runtime/ui/Toolkit.h"

#include "support/EventLoop.h"
#include "support/RunningDevice.h"
#include "support/StartedProgram.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

namespace {

// The alerts open on the stage.
void collectAlerts(runtime::DisplayObject* object, std::vector<runtime::ui::Alert*>& alerts) {
    if (auto* alert = dynamic_cast<runtime::ui::Alert*>(object); alert && alert->isOpen()) {
        alerts.push_back(alert);
    }
    if (auto* sprite = dynamic_cast<runtime::Sprite*>(object)) {
        for (runtime::DisplayObject* child : sprite->children()) {
            collectAlerts(child, alerts);
        }
    }
}
std::vector<runtime::ui::Alert*> openAlerts(runtime::Stage& stage) {
    std::vector<runtime::ui::Alert*> alerts;
    collectAlerts(&stage.root(), alerts);
    return alerts;
}

double previewWidth(const runtime::ui::ToggleButton& toggle) {
    for (const runtime::DisplayObject* child : toggle.children()) {
        if (auto* image = dynamic_cast<const runtime::Image*>(child); image && image->visible()) {
            return image->width();
        }
    }
    return 0;
}

void savePictureByTouch(const Device& device) {
    IfaceMain* frame = nullptr;
    std::vector<std::pair<QString, QImage>> toStorage;
    QStringList notices;
    runtime::ConnectionList watch;
    watch += VisualSignals::signalVisual.add([&](const QString& command, runtime::DisplayObject* object) {
        if (command == QStringLiteral("add_iface")) {
            frame = dynamic_cast<IfaceMain*>(object);
        }
    });
    watch += SaveOpenController::savesingal.add([&](const QString& command, const QString& name,
                                                    const QImage& p) {
        if (command == SaveOpenController::ADD_DOORS_IMG || command == SaveOpenController::ADD_NO_DOORS_IMG ||
            command == SaveOpenController::SAVE_SCREEN_SHOOT) {
            toStorage.push_back({command + " " + name, p});
        }
    });
    watch +=
        MessageSignal::messageSignal.add([&](const QString& command, const std::shared_ptr<MessageItem>& n) {
            notices << QString("%1 %2").arg(command).arg(n->itemCode);
        });

    runtime::DeviceOptions options = device.options();
    StartedProgram program(options, {{"tips", "false"}});
    ASSERT_TRUE(program.start());
    ASSERT_NE(frame, nullptr);
    runtime::Stage& stage = program.app->stage();
    auto* dialog = dynamic_cast<SaveImagePanel*>(frame->pictureDialog());
    ASSERT_NE(dialog, nullptr) << "the frame hosts the dialog";
    EXPECT_EQ(dialog->panel()->parent(), nullptr) << "closed at start";

    // Doors mounted, so the pair shows the design without and with them.
    Data::doorsNum = 3;
    Signals::signalData.dispatch(Signals::DOOR_CREATE, 3, 0);

    // The camera button, second of the header's right side.
    const auto right = frame->rightWidgets();
    ASSERT_GE(right.size(), 2u);
    auto* camera = dynamic_cast<runtime::ui::Button*>(right[1]);
    ASSERT_NE(camera, nullptr);
    tap(stage, *camera);
    ASSERT_TRUE(runUntil([&] { return toStorage.size() >= 2; })) << "the 3D view's picture pair";
    Rovu::toolkit->validate();
    EXPECT_EQ(dialog->panel()->parent(), frame);
    const QImage single = toStorage[0].second;
    const QImage pair = toStorage[1].second;
    ASSERT_FALSE(single.isNull() || pair.isNull());
    EXPECT_EQ(pair.width(), 2 * single.width()) << "without and with doors side by side";
    EXPECT_TRUE(dialog->oneButton().isSelected());
    EXPECT_FALSE(dialog->dooubleButton().isSelected());
    EXPECT_NEAR(previewWidth(dialog->dooubleButton()), 2 * previewWidth(dialog->oneButton()), 1);
    // The whole stage is the dialog's: a tap on the drawing behind it falls on the dialog.
    EXPECT_TRUE(dialog->panel()->getBounds(nullptr).contains(QRectF(0, 0, Data::STAGE_WID, Data::STAGE_HEI)));
    saveScreenshot(stage, device, QStringLiteral("picture_dialog"), QStringLiteral("0_open"));

    // An empty name, twice: the alert of notice 7 each time.
    for (int attempt = 0; attempt < 2; ++attempt) {
        tap(stage, dialog->saveBtn());
        const auto alerts = openAlerts(stage);
        ASSERT_EQ(alerts.size(), 1u) << "attempt " << attempt;
        if (attempt == 0) {
            saveScreenshot(stage, device, QStringLiteral("picture_dialog"), QStringLiteral("1_empty_name"));
        }
        ASSERT_FALSE(alerts[0]->buttons().empty());
        tap(stage, *alerts[0]->buttons().front());
        ASSERT_TRUE(runUntil([&] { return openAlerts(stage).empty(); }));
    }
    EXPECT_EQ(notices, QStringList(2, "add once signal 7"));

    tap(stage, dialog->closeBtn());
    EXPECT_EQ(dialog->panel()->parent(), nullptr);
    saveScreenshot(stage, device, QStringLiteral("picture_dialog"), QStringLiteral("2_closed"));

    // Opened again: the design as shown is selected anew; the pair chosen by a tap, a name typed,
    // save.
    toStorage.clear();
    tap(stage, *camera);
    ASSERT_TRUE(runUntil([&] { return toStorage.size() >= 2; }));
    Rovu::toolkit->validate();
    const QImage pairAgain = toStorage[1].second;
    EXPECT_TRUE(dialog->oneButton().isSelected());
    tap(stage, dialog->dooubleButton());
    EXPECT_TRUE(dialog->dooubleButton().isSelected());
    EXPECT_FALSE(dialog->oneButton().isSelected());
    QTest::keyClicks(&dialog->textInput().editor(), QStringLiteral("Hall 2"));
    saveScreenshot(stage, device, QStringLiteral("picture_dialog"), QStringLiteral("3_pair_named"));
    toStorage.clear();
    tap(stage, dialog->saveBtn());
    ASSERT_EQ(toStorage.size(), 1u);
    EXPECT_EQ(toStorage[0].first, SaveOpenController::SAVE_SCREEN_SHOOT + " Hall 2");
    EXPECT_EQ(toStorage[0].second, pairAgain);
    // Design storage wrote the picture and closed the dialog.
    const QString written = QDir(program.documents.path()).filePath("Zarvik/gallery/Hall 2.jpg");
    EXPECT_EQ(QImage(written).size(), pairAgain.size());
    EXPECT_EQ(dialog->panel()->parent(), nullptr);
    // A short word says so.
    const auto confirmation = openAlerts(stage);
    ASSERT_EQ(confirmation.size(), 1u);
    EXPECT_EQ(confirmation[0]->message(), Data::getString("saved_picture") + "Hall 2");
    saveScreenshot(stage, device, QStringLiteral("picture_dialog"), QStringLiteral("3_saved"));
    tap(stage, *confirmation[0]->buttons().at(0));

    // The same name again, for the design alone: storage asks before it overwrites. "No" keeps the
    // file and the dialog; "yes" writes the new picture and closes it.
    tap(stage, *camera);
    ASSERT_TRUE(runUntil([&] { return dialog->panel()->parent() == frame; }));
    Rovu::toolkit->validate();
    EXPECT_EQ(dialog->textInput().text(), "Hall 2") << "the dialog keeps the name typed last";
    for (const int answer : {1, 0}) {
        tap(stage, dialog->saveBtn());
        const auto question = openAlerts(stage);
        ASSERT_EQ(question.size(), 1u) << "answer " << answer;
        EXPECT_EQ(question[0]->title(), Data::getString("warn"));
        ASSERT_EQ(question[0]->buttons().size(), 2u);
        if (answer == 1) {
            saveScreenshot(stage, device, QStringLiteral("picture_dialog"),
                           QStringLiteral("4_rewrite_question"));
        }
        tap(stage, *question[0]->buttons()[answer]);
        // Yes: the confirmation, closed as the user closes it.
        if (answer == 0 && openAlerts(stage).size() == 1) {
            tap(stage, *openAlerts(stage)[0]->buttons().at(0));
        }
        ASSERT_TRUE(runUntil([&] { return openAlerts(stage).empty(); }));
        if (answer == 1) {
            EXPECT_EQ(QImage(written).size(), pairAgain.size()) << "no: the old picture stays";
            EXPECT_EQ(dialog->panel()->parent(), frame) << "no: the dialog stays open";
        }
    }
    EXPECT_EQ(QImage(written).size(), single.size()) << "yes: the design alone replaced the pair";
    EXPECT_EQ(dialog->panel()->parent(), nullptr);
}

}  // namespace

TEST(PictureDialogRunning, TheCameraButtonOpensTheDialogAndSaveHandsTheChosenPictureOn) {
    savePictureByTouch({1024, 600, 160});
    savePictureByTouch({1280, 800, 240});
}
