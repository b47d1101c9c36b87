// The running program with mobile mode off (--desktop): the result tab builds the PDF of the
// design, the PDF is saved at the tap after its prompt (its text searchable as it reads) and sent
// as an order from the order form to the demo server, once however quickly the order button is
// tapped twice. The PDF's pages are written as pictures beside the screenshots, to be looked at.
#include "Signals.h"
#include "iface/IfaceMain.h"
#include "iface/screens/FinalScreen.h"
#include "iface/screens/FormScreen.h"
#include "rovu/main/Data.h"
#include "rovu/main/Rovu.h"
#include "rovu/signals/PrinrtSignals.h"
#include "rovu/signals/VisualSignals.h"
#include "runtime/device/FilePicker.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TouchDispatcher.h"
#include "runtime/ui/Alert.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/PopUpManager.h"
#include "runtime/ui/ScreenNavigator.h"
#include "runtime/ui/TabBar.h"
#include "runtime/ui/TextInput.h"
#include "runtime/ui/ToggleButton.h"
#include "runtime/ui/Toolkit.h"
#include "support/PdfReader.h"
#include "support/QtPrinters.h"
#include "support/StartedProgram.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>

namespace {

void tapAt(runtime::Stage& stage, QPointF at) {
    stage.touches().touchBegan(at);
    stage.touches().touchEnded(at);
    Rovu::toolkit->validate();
}

QString shot(const QString& name) {
    const QString path = QDir(qEnvironmentVariable("ROVU_BUILD")).filePath("screenshots/" + name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}

// Whether a region of a page holds dark pixels (a drawing).
bool inked(const QImage& page, const QRect& region) {
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            if (qGray(page.pixel(x, y)) < 128) {
                return true;
            }
        }
    }
    return false;
}

// The alert open on the stage, if any.
runtime::ui::Alert* openAlert(runtime::Sprite& tree) {
    for (runtime::DisplayObject* child : tree.children()) {
        if (auto* alert = dynamic_cast<runtime::ui::Alert*>(child); alert && alert->isOpen()) {
            return alert;
        }
        if (auto* sprite = dynamic_cast<runtime::Sprite*>(child)) {
            if (runtime::ui::Alert* found = openAlert(*sprite)) {
                return found;
            }
        }
    }
    return nullptr;
}

}  // namespace

TEST(PrintRunning, TheResultTabBuildsThePdfThatIsSavedAndOrdered) {
    IfaceMain* frame = nullptr;
    runtime::ScopedConnection iface =
        VisualSignals::signalVisual.add([&](const QString& command, runtime::DisplayObject* object) {
            if (command == QStringLiteral("add_iface")) {
                frame = dynamic_cast<IfaceMain*>(object);
            }
        });
    runtime::DeviceOptions options;
    options.desktop = true;
    StartedProgram program(options);
    ASSERT_TRUE(program.start());
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(Data::mobileMode());
    runtime::Stage& stage = program.app->stage();
    runtime::ui::Toolkit& toolkit = *Rovu::toolkit;

    // A tap beside the first step's tip closes it; three doors, as the door step mounts them; then
    // the result tab.
    tapAt(stage, QPointF(Data::STAGE_WID - 20, Data::STAGE_HEI - 20));
    Signals::signalData.dispatch(Signals::DOOR_CREATE, 3, 0);
    tapAt(stage, frame->tabs().tabAt(5)->getBounds(nullptr).center());
    ASSERT_EQ(frame->tabs().selectedIndex(), 5);

    // The result step's PDF button, then a tap anywhere: the save dialog, answered with a file.
    QTemporaryDir folder;
    const QString chosen = folder.filePath("final.pdf");
    QString suggested;
    runtime::FilePicker::setSaveChooser(
        [&](const QString& name, const QString&, const QStringList&, runtime::FilePicker::Answer answer) {
            suggested = name;
            answer(chosen);
        });
    auto* result = dynamic_cast<FinalScreen*>(frame->navigator().activeScreen());
    ASSERT_NE(result, nullptr);
    ASSERT_NE(result->printBtn(), nullptr);
    tapAt(stage, result->printBtn()->getBounds(nullptr).center());
    nextFrame(stage).save(shot("print_0_prompt.png"));
    runtime::ui::Alert* prompt = openAlert(toolkit.root());
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->title(), QStringLiteral("SAVE THE RESULT AS PDF"));
    tapAt(stage, prompt->buttons().front()->getBounds(nullptr).center());
    // The save is confirmed.
    runtime::ui::Alert* confirmation = openAlert(toolkit.root());
    ASSERT_NE(confirmation, nullptr);
    EXPECT_EQ(confirmation->message(), QStringLiteral("The result is saved: final.pdf"));
    tapAt(stage, confirmation->buttons().front()->getBounds(nullptr).center());
    EXPECT_EQ(openAlert(toolkit.root()), nullptr);
    runtime::FilePicker::setSaveChooser({});
    EXPECT_EQ(suggested, "final.pdf");
    QFile saved(chosen);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray pdf = saved.readAll();

    const PdfReader reader(pdf);
    ASSERT_EQ(reader.pageCount(), 2);
    constexpr int kDpi = 100;
    const QImage first = reader.page(1, kDpi);
    first.save(shot("print_pdf_page1.png"));
    reader.page(2, kDpi).save(shot("print_pdf_page2.png"));
    const int split = int(140 / 25.4 * kDpi);
    EXPECT_TRUE(inked(first, QRect(0, 0, first.width(), split))) << "the carcass drawing";
    EXPECT_TRUE(inked(first, QRect(0, split, first.width(), first.height() - split))) << "the doors";
    // The price model's detailed text, with the catalogue's first chipboard.
    const QString costs = reader.text(2);
    EXPECT_TRUE(costs.contains("Light oak") && costs.contains("m²")) << costs.toStdString();
    // Words with "fi" are found as they are written: no ligature glyph stands for the two letters.
    EXPECT_TRUE(costs.contains("fibreboard")) << costs.toStdString();
    EXPECT_TRUE(costs.contains("Profile")) << costs.toStdString();
    EXPECT_FALSE(costs.contains(QChar(0xFB01)));

    // The order form, its order button tapped twice at once: one order, which the demo server keeps
    // with the same PDF; the accepted order closes the form.
    tapAt(stage, result->zakazBtn()->getBounds(nullptr).center());
    auto* form = dynamic_cast<FormScreen*>(frame->navigator().activeScreen());
    ASSERT_NE(form, nullptr);
    form->nickname().editor().setText(QStringLiteral("Оксана"));
    form->mail().editor().setText(QStringLiteral("oksana@example.test"));
    form->phone().editor().setText(QStringLiteral("+380 44 123 45 67"));
    const QPointF order = form->orderButton().getBounds(nullptr).center();
    tapAt(stage, order);
    tapAt(stage, order);
    nextFrame(stage).save(shot("print_1_sending.png"));
    runtime::ui::Alert* answer = nullptr;
    ASSERT_TRUE(runUntil([&] {
        toolkit.validate();
        return (answer = openAlert(toolkit.root())) != nullptr;
    }));
    EXPECT_EQ(answer->title(), QStringLiteral("Result"));
    EXPECT_EQ(frame->navigator().activeScreenId(), IfaceMain::FINAL_SCREEN) << "the form closed";
    EXPECT_EQ(program.server.orderPdf(1), pdf);
    // The answer closed, a late tap where the order button was: the form is gone, so is the order.
    tapAt(stage, answer->buttons().front()->getBounds(nullptr).center());
    tapAt(stage, order);
    EXPECT_EQ(toolkit.popUps().count(), 0) << "no waiting picture: no second order is on its way";
    const QVariantMap fields = program.server.order(1);
    EXPECT_EQ(fields.value("usernick").toString(), QStringLiteral("Оксана"));
    EXPECT_EQ(fields.value("ordermail").toString(), Data::ORDER_MAIL);
    EXPECT_TRUE(fields.value("action").toString().contains("Light oak"));

    nextFrame(stage).save(shot("print_2_ordered.png"));
}
