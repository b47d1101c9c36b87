// The PDF of the result, read back as a viewer reads it: the drawings in their bands of page 1, the
// cost text from page 2 on in Unicode, a fresh document for each visit and for each newer cost
// text; and saving it at the tap after the prompt.
#include "rovu/controller/PrintController.h"

#include "rovu/items/MessageItem.h"
#include "rovu/main/Data.h"
#include "rovu/signals/MessageSignal.h"
#include "rovu/signals/PrinrtSignals.h"
#include "runtime/device/FilePicker.h"
#include "runtime/display/Image.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/ui/Alert.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/UiFixture.h"
#include "support/AppTextTable.h"
#include "support/PdfReader.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace {

using runtime::ui::Alert;

// A dark rectangle of that many pixels, as the final view's darkened captures are.
runtime::Image* drawing(int width, int height, double x = 0, double y = 0) {
    QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(0x20, 0x20, 0x20));
    auto* image = new runtime::Image(runtime::Texture::fromImage(picture));
    image->setPosition(x, y);
    return image;
}

void send(const QString& command, runtime::DisplayObject* object = nullptr, const QString& text = QString()) {
    PrinrtSignals::printSignal.dispatch(command, object, text);
}

// The millimetre rectangle of the dark pixels of a page drawn at dpi, within a band of it.
QRectF darkArea(const QImage& page, double dpi, const QRectF& bandMm) {
    const double perMm = dpi / 25.4;
    QRect found;
    for (int y = int(bandMm.top() * perMm); y < std::min(page.height(), int(bandMm.bottom() * perMm)); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (qGray(page.pixel(x, y)) < 128) {
                found |= QRect(x, y, 1, 1);
            }
        }
    }
    return QRectF(found.x() / perMm, found.y() / perMm, found.width() / perMm, found.height() / perMm);
}

void expectNear(const QRectF& actual, const QRectF& expected) {
    constexpr double kToleranceMm = 0.7;
    EXPECT_NEAR(actual.left(), expected.left(), kToleranceMm);
    EXPECT_NEAR(actual.top(), expected.top(), kToleranceMm);
    EXPECT_NEAR(actual.width(), expected.width(), kToleranceMm);
    EXPECT_NEAR(actual.height(), expected.height(), kToleranceMm);
}

const QRectF kUpperBand(0, 0, 210, 140);
const QRectF kLowerBand(0, 140, 210, 157);
constexpr double kDpi = 72;

class PrintControllerTest : public UiFixture {
  protected:
    // The prompt and its button read their texts from the application's table.
    PrintControllerTest() { useApplicationTextTable(); }
    ~PrintControllerTest() override {
        runtime::FilePicker::setSaveChooser({});
        Rovu::assets.reset();
    }

    // One visit of the result step as the final view and the price model feed it.
    void visit(runtime::DisplayObject* carcass, runtime::DisplayObject* doorsDrawing, const QString& text) {
        send(PrinrtSignals::PRINT_ADD_KORPUS, carcass);
        send(PrinrtSignals::PRINT_ADD_KORPUS_OUT, nullptr);
        send(PrinrtSignals::PRINT_ADD_DOORS, doorsDrawing);
        send(PrinrtSignals::PRINT_ADD_DOORS_OUT, nullptr);
        send(PrinrtSignals::SET_FINAL_STRING, nullptr, text);
        send(PrinrtSignals::GENERATE_PDF);
        delete carcass;
        delete doorsDrawing;
    }

    std::unique_ptr<PrintController> controller = std::make_unique<PrintController>(&toolkit);
};

}  // namespace

TEST_F(PrintControllerTest, TheCostTextIsWrittenInUnicodeFromPageTwoAndFlowsOntoFurtherPages) {
    QString text = QStringLiteral("Заказ № 17\n    ДСП «Дуб»: 4.50 м² : 1200 ₴\n\n");
    // A line too long for the page is wrapped, not cut off.
    text += QStringLiteral("слово ").repeated(60) + QStringLiteral("КОНЕЦ\n");
    for (int i = 1; i <= 70; ++i) {
        text += QStringLiteral("строка %1\n").arg(i);
    }
    visit(drawing(300, 200), drawing(200, 300), text);

    const PdfReader pdf(controller->pdf());
    ASSERT_EQ(pdf.pageCount(), 3);
    EXPECT_TRUE(pdf.text(1).trimmed().isEmpty()) << "page 1 holds only the drawings";
    const QString second = pdf.text(2);
    for (const char* expected : {"Заказ № 17", "ДСП «Дуб»: 4.50 м² : 1200 ₴", "КОНЕЦ", "строка 1\n"}) {
        EXPECT_TRUE(second.contains(QString::fromUtf8(expected))) << expected << "\n" << second.toStdString();
    }
    EXPECT_FALSE(second.contains(QStringLiteral("строка 70")));
    EXPECT_TRUE(pdf.text(3).contains(QStringLiteral("строка 70")));
    EXPECT_TRUE(controller->pdf().contains("DejaVuSansCondensed")) << "the bundled narrow face is embedded";
    // Opened as a full page, one page at a time.
    EXPECT_EQ(pdf.catalogue().value("/PageLayout").toString(), "/SinglePage");
    EXPECT_EQ(pdf.catalogue().value("/OpenAction").toArray(), QJsonArray({pdf.firstPage(), "/Fit"}));
}

TEST_F(PrintControllerTest, EachDrawingFillsItsBandAtNaturalSizeOrShrunkToFitNeverEnlarged) {
    const struct {
        const char* name;
        QSize carcass;
        QSize doors;  // where the final view put it, under the carcass: the picture starts at it
        QRectF carcassMm;
        QRectF doorsMm;
    } cases[] = {
        // 0.247 mm a pixel: both fit as they are.
        {"small", {400, 200}, {200, 300}, {10, 10, 98.8, 49.4}, {10, 140, 49.4, 74.1}},
        // Too wide for the page and too tall for the lower band: shrunk, proportions kept.
        {"large", {2000, 400}, {200, 1000}, {10, 10, 190, 38}, {10, 140, 29.5, 147.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        visit(drawing(c.carcass.width(), c.carcass.height()),
              drawing(c.doors.width(), c.doors.height(), 40, c.carcass.height() + 150), QStringLiteral("x"));
        const QImage page = PdfReader(controller->pdf()).page(1, kDpi);
        ASSERT_FALSE(page.isNull());
        expectNear(darkArea(page, kDpi, kUpperBand), c.carcassMm);
        expectNear(darkArea(page, kDpi, kLowerBand), c.doorsMm);
    }
}

TEST_F(PrintControllerTest, TheDoorsLieUnderTheirDimensionLinesAsTheFinalViewPlacesThem) {
    // The final view's door lines: a bar over the doors, 36 pixels above them and 10 to their left.
    const std::unique_ptr<runtime::DisplayObject> carcass(drawing(400, 200));
    const std::unique_ptr<runtime::DisplayObject> doors(drawing(200, 300, 40, 386));
    const std::unique_ptr<runtime::DisplayObject> doorLines(drawing(210, 4, 30, 350));
    send(PrinrtSignals::PRINT_ADD_KORPUS, carcass.get());
    send(PrinrtSignals::PRINT_ADD_DOORS, doors.get());
    send(PrinrtSignals::PRINT_ADD_DOORS_OUT, doorLines.get());
    send(PrinrtSignals::SET_FINAL_STRING, nullptr, QStringLiteral("x"));
    send(PrinrtSignals::GENERATE_PDF);
    const QImage page = PdfReader(controller->pdf()).page(1, kDpi);
    ASSERT_FALSE(page.isNull());
    // 0.247 mm a pixel, from the bar's corner on.
    expectNear(darkArea(page, kDpi, kLowerBand), QRectF(10, 140, 210 * 0.247, 336 * 0.247));
}

TEST_F(PrintControllerTest, WithNothingHandedInTheDocumentStillHasItsTwoPages) {
    send(PrinrtSignals::GENERATE_PDF);
    const PdfReader pdf(controller->pdf());
    ASSERT_EQ(pdf.pageCount(), 2);
    const QImage page = pdf.page(1, kDpi);
    EXPECT_TRUE(darkArea(page, kDpi, QRectF(0, 0, 210, 297)).isEmpty());
    EXPECT_TRUE(pdf.text(2).trimmed().isEmpty());
}

TEST_F(PrintControllerTest, ASecondVisitHoldsOnlyItsOwnDrawingsAndANewerCostTextRebuildsTheDocument) {
    visit(drawing(2000, 400), drawing(200, 1000), QStringLiteral("итого 100 ₴"));
    EXPECT_EQ(controller->korpus().numChildren(), 0);
    EXPECT_EQ(controller->doors().numChildren(), 0);

    visit(drawing(400, 200), nullptr, QStringLiteral("итого 200 ₴"));
    const QImage page = PdfReader(controller->pdf()).page(1, kDpi);
    expectNear(darkArea(page, kDpi, kUpperBand), {10, 10, 98.8, 49.4});
    EXPECT_TRUE(darkArea(page, kDpi, kLowerBand).isEmpty());

    // A price edited on the result step: the price model hands in the new text only.
    send(PrinrtSignals::SET_FINAL_STRING, nullptr, QStringLiteral("итого 350 ₴"));
    const PdfReader rebuilt(controller->pdf());
    EXPECT_TRUE(rebuilt.text(2).contains(QStringLiteral("итого 350 ₴")));
    expectNear(darkArea(rebuilt.page(1, kDpi), kDpi, kUpperBand), {10, 10, 98.8, 49.4});
}

TEST_F(PrintControllerTest, SavingWaitsForATapAfterThePromptAndWritesTheCurrentDocument) {
    QTemporaryDir folder;
    QFile blocker(folder.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    runtime::Image* pdfButton = add(drawing(40, 40, 10, 10));
    runtime::ScopedConnection pressed = pdfButton->onTouch().add([](runtime::TouchEvent& event) {
        if (event.phase() == runtime::TouchPhase::Began) {
            send(PrinrtSignals::PRINT_SAVE_LOCAL);
        }
    });
    const struct {
        const char* name;
        bool built;
        QString answer;  // the path the user picks; empty: cancelled
        bool dialog;
        bool written;
        bool notice;
    } cases[] = {
        {"saved", true, folder.filePath("mine.pdf"), true, true, false},
        {"cancelled", true, QString(), true, false, false},
        {"no document yet", false, folder.filePath("none.pdf"), false, false, false},
        // A file stands where the folder would have to be.
        {"unwritable", true, folder.filePath("blocker/final.pdf"), true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        controller = std::make_unique<PrintController>(&toolkit);
        std::optional<QString> suggested;
        runtime::FilePicker::setSaveChooser(
            [&](const QString& name, const QString&, const QStringList&, runtime::FilePicker::Answer answer) {
                suggested = name;
                answer(c.answer);
            });
        QList<int> notices;
        runtime::ScopedConnection heard = MessageSignal::messageSignal.add(
            [&](const QString&, const std::shared_ptr<MessageItem>& item) { notices << item->itemCode; });
        if (c.built) {
            send(PrinrtSignals::SET_FINAL_STRING, nullptr, QStringLiteral("итого 1 ₴"));
            send(PrinrtSignals::GENERATE_PDF);
        }

        // The PDF button acts as its press begins; that press is not the tap.
        tap(*pdfButton);
        Alert* prompt = controller->savePrompt();
        ASSERT_TRUE(prompt);
        EXPECT_EQ(prompt->title(), Data::getString(PrintController::SAVE_TITLE_KEY));
        EXPECT_TRUE(prompt->message().isEmpty());
        ASSERT_EQ(prompt->buttons().size(), 1u);
        EXPECT_FALSE(suggested);

        tap(*prompt->buttons().front());
        EXPECT_FALSE(controller->savePrompt()) << "OK closes the prompt";
        EXPECT_EQ(suggested.has_value(), c.dialog);
        if (c.dialog) {
            EXPECT_EQ(*suggested, "final.pdf");
        }
        QFile file(c.answer);
        EXPECT_EQ(file.exists(), c.written);
        if (c.written && file.open(QIODevice::ReadOnly)) {
            EXPECT_EQ(file.readAll(), controller->pdf());
        }
        EXPECT_EQ(notices, c.notice ? QList<int>{PrintController::kFileNotice} : QList<int>{});

        // The wait ended with that tap.
        suggested.reset();
        tap(QPointF(400, 500));
        EXPECT_FALSE(suggested);
    }
}
