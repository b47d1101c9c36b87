// The picture-save dialog in the interface frame, opened and filled as the 3D view does it: its
// previews, which picture a save hands to design storage after taps on the toggles, the notice of an
// empty name, and what a close lets go. Design storage is not there: the test reads what the dialog
// sends it on the storage bus, and answers a write as storage does, with "close scrheen shot panel".
#include "iface/elements/SaveImagePanel.h"

#include "Signals.h"
#include "iface/IfaceFixture.h"
#include "iface/IfaceMain.h"
#include "rovu/controller/SaveOpenController.h"
#include "rovu/items/MessageItem.h"
#include "rovu/signals/MessageSignal.h"
#include "runtime/display/Image.h"
#include "runtime/ui/Header.h"
#include "runtime/ui/Panel.h"
#include "runtime/ui/ToggleButton.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using S = SaveOpenController;
using runtime::ui::ToggleButton;

QImage filled(int width, int height, QColor colour) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// The preview a toggle shows, or null.
const runtime::Image* previewOf(const ToggleButton& toggle) {
    for (const runtime::DisplayObject* child : toggle.children()) {
        if (auto* image = dynamic_cast<const runtime::Image*>(child); image && image->visible()) {
            return image;
        }
    }
    return nullptr;
}

class SaveImagePanelTest : public IfaceFixture {
  protected:
    SaveImagePanelTest() {
        IfaceMain::HostedPanels panels;
        auto owned = std::make_unique<SaveImagePanel>();
        dialog = owned.get();
        panels.pictureDialog = std::move(owned);
        frame = add(new IfaceMain({}, std::move(panels)));
        connections +=
            S::savesingal.add([this](const QString& command, const QString& name, const QImage& p) {
                if (command == S::SAVE_SCREEN_SHOOT) {
                    saved.push_back({name, p});
                }
            });
        connections += MessageSignal::messageSignal.add(
            [this](const QString& command, const std::shared_ptr<MessageItem>& notice) {
                notices << QString("%1 %2 %3").arg(command).arg(notice->itemCode).arg(notice->popUpFlag);
            });
    }

    // The 3D view's picture pair.
    void open(const QImage& single, const QImage& pair) {
        S::savesingal.dispatch(S::INIT_SCREENSHOOTS_PANEL, QString(), QImage());
        S::savesingal.dispatch(S::ADD_NO_DOORS_IMG, QString(), single);
        S::savesingal.dispatch(S::ADD_DOORS_IMG, QString(), pair);
        toolkit.validate();
    }
    void saveAs(const QString& name) {
        replace(dialog->textInput(), name);
        press(dialog->saveBtn());
    }
    bool shown() const { return dialog->panel()->parent() == frame; }

    struct Saved {
        QString name;
        QImage picture;
    };

    SaveImagePanel* dialog = nullptr;
    IfaceMain* frame = nullptr;
    std::vector<Saved> saved;
    QStringList notices;
    runtime::ConnectionList connections;
};

struct PreviewCase {
    QSize picture;
    QSize preview;
};

class SaveImagePanelPreviews : public SaveImagePanelTest, public testing::WithParamInterface<PreviewCase> {};

}  // namespace

TEST_P(SaveImagePanelPreviews, PreviewsAreScaledOnlyBeyondTheLimitAndTheSavedPictureKeepsItsSize) {
    const PreviewCase c = GetParam();
    const QImage picture = filled(c.picture.width(), c.picture.height(), Qt::darkGreen);
    open(picture, filled(40, 20, Qt::red));
    const runtime::Image* preview = previewOf(dialog->oneButton());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(QSizeF(preview->texture()->width(), preview->texture()->height()), QSizeF(c.preview));
    // Shown a third of the drawing box high, in the preview's proportions.
    const double height = Data::MAX_WID / 3.0;
    EXPECT_NEAR(preview->height(), height, 0.01);
    EXPECT_NEAR(preview->width(), height * c.preview.width() / c.preview.height(), 0.01);

    saveAs("wardrobe");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].name, "wardrobe");
    EXPECT_EQ(saved[0].picture.size(), c.picture) << "the file is made from the whole picture";
}

INSTANTIATE_TEST_SUITE_P(Sizes, SaveImagePanelPreviews,
                         testing::Values(PreviewCase{{2049, 683}, {2000, 666}},    // three times as wide
                                         PreviewCase{{683, 2049}, {666, 2000}},    // three times as high
                                         PreviewCase{{2048, 2048}, {2048, 2048}},  // at the limit
                                         PreviewCase{{2049, 2049}, {2000, 2000}},
                                         PreviewCase{{4100, 1}, {2000, 1}}));  // a strip keeps a pixel

TEST_F(SaveImagePanelTest, EachTapOnEitherToggleSwapsWhichPictureIsSaved) {
    const QImage single = filled(60, 30, Qt::blue);
    const QImage pair = filled(120, 30, Qt::red);
    struct Case {
        const char* taps;  // 1: the first toggle, 2: the second
        bool pairSaved;
    };
    for (const Case& c : {Case{"", false}, Case{"1", true}, Case{"2", true}, Case{"11", false},
                          Case{"12", false}, Case{"22", false}, Case{"121", true}}) {
        open(single, pair);
        for (const char tap : std::string(c.taps)) {
            press(tap == '1' ? dialog->oneButton() : dialog->dooubleButton());
        }
        EXPECT_NE(dialog->oneButton().isSelected(), dialog->dooubleButton().isSelected()) << c.taps;
        saved.clear();
        saveAs("room");
        ASSERT_EQ(saved.size(), 1u) << c.taps;
        EXPECT_EQ(saved[0].picture, c.pairSaved ? pair : single) << "taps: " << c.taps;
        EXPECT_TRUE(shown()) << "the dialog waits for design storage";
        S::savesingal.dispatch(S::CLOSE_SCREENSHOOT_PANEL, QString(), QImage());
        EXPECT_FALSE(shown());
    }
}

TEST_F(SaveImagePanelTest, AnEmptyNameRaisesNoticeSevenEachTimeAndSavesNothing) {
    open(filled(60, 30, Qt::blue), filled(120, 30, Qt::red));
    press(dialog->saveBtn());
    press(dialog->saveBtn());
    saveAs("   ");
    EXPECT_EQ(notices, QStringList(3, "add once signal 7 1"));
    EXPECT_TRUE(saved.empty());
    EXPECT_TRUE(shown());
}

TEST_F(SaveImagePanelTest, TheCloseButtonLetsThePicturesGoAndKeepsTheName) {
    std::weak_ptr<runtime::Texture> previews[2];
    open(filled(60, 30, Qt::blue), filled(120, 30, Qt::red));
    for (int i : {0, 1}) {
        const runtime::Image* preview = previewOf(i == 0 ? dialog->oneButton() : dialog->dooubleButton());
        ASSERT_NE(preview, nullptr);
        previews[i] = preview->texture();
    }
    replace(dialog->textInput(), "hall");
    press(dialog->closeBtn());
    EXPECT_FALSE(shown());
    EXPECT_TRUE(previews[0].expired() && previews[1].expired()) << "the previews are released";
    EXPECT_TRUE(saved.empty());

    // Opened again without pictures (a capture that failed): nothing of the last design is saved.
    S::savesingal.dispatch(S::INIT_SCREENSHOOTS_PANEL, QString(), QImage());
    EXPECT_TRUE(shown());
    EXPECT_EQ(dialog->textInput().text(), "hall");
    press(dialog->saveBtn());
    press(dialog->oneButton());
    press(dialog->saveBtn());
    EXPECT_TRUE(saved.empty());
    EXPECT_TRUE(notices.isEmpty());

    // A close while nothing is shown.
    press(dialog->closeBtn());
    S::savesingal.dispatch(S::CLOSE_SCREENSHOOT_PANEL, QString(), QImage());
    EXPECT_FALSE(shown());
}

TEST_F(SaveImagePanelTest, TheDialogCoversTheStageWithItsPicturesCentredAndFollowsTheLanguage) {
    // The drawing area's proportions, as the 3D view captures it.
    open(filled(70, 60, Qt::blue), filled(140, 60, Qt::red));
    auto& header = dynamic_cast<runtime::ui::Panel&>(*dialog->panel()).header();
    EXPECT_EQ(dialog->panel()->getBounds(nullptr), QRectF(0, 0, Data::STAGE_WID, Data::STAGE_HEI));
    const QRectF one = dialog->oneButton().getBounds(nullptr);
    const QRectF two = dialog->dooubleButton().getBounds(nullptr);
    EXPECT_NEAR(two.left() - one.right(), SaveImagePanel::kGap, 0.5);
    EXPECT_NEAR((one.left() + two.right()) / 2, Data::STAGE_WID / 2, 1);
    EXPECT_NEAR(one.center().y(), (header.getBounds(nullptr).bottom() + Data::STAGE_HEI) / 2, 1);
    EXPECT_NEAR(two.center().y(), one.center().y(), 0.5);
    // A large screen's field is two inches wide.
    EXPECT_EQ(Data::currentSize, "big");
    EXPECT_DOUBLE_EQ(dialog->textInput().width(), 2 * Data::DPI / Data::SCALE_FACTOR);

    replace(dialog->textInput(), "../my Шкаф_2.jpg");
    EXPECT_EQ(dialog->textInput().text(), "my Шкаф2jpg");

    EXPECT_EQ(header.title(), "Save a picture");
    Data::language = "ru";
    Signals::langugaeUpade.dispatch(Signals::CHANGE_LANG, QString());
    EXPECT_EQ(header.title(), "Сохранить изображение");
    EXPECT_EQ(dialog->saveBtn().label(), "Сохранить");
    EXPECT_EQ(dialog->textInput().prompt(), "Имя файла");
}
