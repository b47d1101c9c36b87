#include "iface/elements/SaveImagePanel.h"

#include "Signals.h"
#include "rovu/controller/SaveOpenController.h"
#include "rovu/items/MessageItem.h"
#include "rovu/main/Data.h"
#include "rovu/signals/MessageSignal.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Header.h"
#include "runtime/ui/HorizontalLayout.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/Panel.h"
#include "runtime/ui/ScrollContainer.h"
#include "runtime/ui/TextInput.h"
#include "runtime/ui/ToggleButton.h"

#include <QPainter>

#include <algorithm>

using namespace runtime::ui;

namespace {

// The bitmap a preview is made from: the picture itself, or, when it is larger than the limit on a
// side, a smoothed copy whose longer side is the preview side (whole pixels, fractions dropped).
QImage previewBitmap(const QImage& picture) {
    using P = SaveImagePanel;
    if (picture.width() <= P::kPreviewLimit && picture.height() <= P::kPreviewLimit) {
        return picture;
    }
    const double ratio = double(picture.width()) / picture.height();
    // An extreme strip keeps at least one pixel across.
    const int width = ratio > 1 ? P::kPreviewSide : std::max(1, int(P::kPreviewSide * ratio));
    const int height = ratio > 1 ? std::max(1, int(P::kPreviewSide / ratio)) : P::kPreviewSide;
    QImage bitmap(width, height, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::transparent);
    QPainter painter(&bitmap);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF fitted = QSizeF(picture.size()).scaled(QSizeF(width, height), Qt::KeepAspectRatio);
    painter.drawImage(QRectF(QPointF((width - fitted.width()) / 2, (height - fitted.height()) / 2), fitted),
                      picture);
    return bitmap;
}

// The picture's preview as a toggle's icon: a third of the drawing box high, as wide as the
// picture's proportions make it. A picture without pixels has none.
Skin previewIcon(const QImage& picture) {
    if (picture.isNull()) {
        return Skin();
    }
    const runtime::TexturePtr texture = runtime::Texture::fromImage(previewBitmap(picture));
    const double height = Data::MAX_WID / 3.0;
    return Skin::stretched(texture).withSize(height * texture->width() / texture->height(), height);
}

}  // namespace

SaveImagePanel::SaveImagePanel()
    : oneButton_(new ToggleButton),
      dooubleButton_(new ToggleButton),
      textInput_(new TextInput),
      saveBtn_(new Button),
      closeBtn_(new Button) {
    auto* panel = new Panel;
    _panel = panel;
    panel->setSize(Data::STAGE_WID, Data::STAGE_HEI);
    auto row = std::make_shared<HorizontalLayout>();
    row->setGap(kGap);
    row->setHorizontalAlign(HorizontalAlign::Center);
    row->setVerticalAlign(VerticalAlign::Middle);
    panel->setLayout(row);
    // The row is centred in the whole content area; on a screen too wide for the two previews side
    // by side it scrolls sideways.
    panel->content().setVerticalScrollPolicy(ScrollPolicy::Off);
    // Only the dialog chooses: a tap flips both toggles.
    for (ToggleButton* toggle : {oneButton_, dooubleButton_}) {
        toggle->setToggle(false);
        panel->addItem(toggle);
        connections_ += toggle->triggered().add([this] { flipToggles(); });
    }

    textInput_->addStyleName(NAME_STYLE);
    textInput_->setRestrict(NAME_CHARACTERS);
    // Two inches of the screen on a large one, else one.
    textInput_->setWidth((Data::currentSize == QStringLiteral("big") ? 2 : 1) * Data::DPI /
                         Data::SCALE_FACTOR);
    auto* nameRow = new LayoutGroup;
    auto line = std::make_shared<HorizontalLayout>();
    line->setGap(kHeaderGap);
    nameRow->setLayout(line);
    nameRow->addChild(textInput_);
    nameRow->addChild(saveBtn_);
    closeBtn_->addStyleName(CLOSE_STYLE);
    panel->header().setLeftItems({nameRow});
    panel->header().setRightItems({closeBtn_});
    updateStrings();

    connections_ += saveBtn_->triggered().add([this] { save(); });
    connections_ += closeBtn_->triggered().add([] {
        SaveOpenController::savesingal.dispatch(SaveOpenController::CLOSE_SCREENSHOOT_PANEL, QString(),
                                                QImage());
    });
    connections_ += Signals::langugaeUpade.add([this](const QString&, const QString&) { updateStrings(); });
}

SaveImagePanel::~SaveImagePanel() {
    connections_.clear();
    // A panel still on the frame belongs to the frame's tree from here on.
    if (Panel* panel = _panel.get(); panel && !panel->parent()) {
        delete panel;
    }
}

void SaveImagePanel::init() {}

runtime::DisplayObject* SaveImagePanel::panel() {
    return _panel.get();
}

void SaveImagePanel::addButton(const QImage& picture, bool isFirst) {
    if (!_panel) {
        return;
    }
    ToggleButton* toggle = isFirst ? oneButton_ : dooubleButton_;
    toggle->setDefaultIcon(previewIcon(picture));
    toggle->setSelected(isFirst);
    (isFirst ? imageOne : imageDoble) = picture;
}

void SaveImagePanel::clear() {
    imageOne = QImage();
    imageDoble = QImage();
    if (!_panel) {
        return;
    }
    for (ToggleButton* toggle : {oneButton_, dooubleButton_}) {
        toggle->setDefaultIcon(Skin());
    }
}

void SaveImagePanel::flipToggles() {
    const bool firstNow = !oneButton_->isSelected();
    oneButton_->setSelected(firstNow);
    dooubleButton_->setSelected(!firstNow);
}

void SaveImagePanel::save() {
    // Blanks alone name nothing either.
    const QString name = textInput_->text().trimmed();
    if (name.isEmpty()) {
        MessageSignal::messageSignal.dispatch(MessageSignal::ADD_MESSAGE_ONCE,
                                              std::make_shared<MessageItem>(kEmptyNameNotice, true));
        return;
    }
    const QImage& chosen = oneButton_->isSelected() ? imageOne : imageDoble;
    if (!chosen.isNull()) {
        SaveOpenController::savesingal.dispatch(SaveOpenController::SAVE_SCREEN_SHOOT, name, chosen);
    }
}

void SaveImagePanel::updateStrings() {
    if (Panel* panel = _panel.get()) {
        panel->setTitle(Data::getString(QStringLiteral("save_header")));
        saveBtn_->setLabel(Data::getString(QStringLiteral("save")));
        textInput_->setPrompt(Data::getString(QStringLiteral("file_name")));
    }
}
