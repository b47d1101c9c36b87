/*
 * Shows the order form in the middle of a shaded stage, checks what was typed and hands the order
 * over through printSignal. The same signal brings the outcome back: sendOrder locks the order
 * button and sends the details, then onPrint either leaves the screen or unlocks the button for
 * another try. Texts are read once during construction and again at each language signal.
 */
#include "iface/screens/FormScreen.h"

#include "Signals.h"
#include "iface/screens/BaseScreen.h"
#include "rovu/items/OrderContact.h"
#include "rovu/main/Data.h"
#include "rovu/signals/PrinrtSignals.h"
#include "runtime/display/Quad.h"
#include "runtime/ui/Alert.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/HorizontalLayout.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/Panel.h"
#include "runtime/ui/TextInput.h"
#include "runtime/ui/Toolkit.h"
#include "runtime/ui/VerticalLayout.h"

#include <cmath>

namespace {

// A QColor made from a QRgb ignores the alpha part and is opaque, so this grey hides whatever lies
// behind it.
constexpr QRgb kShadeColor = 0xA7A7A7;
constexpr double kPanelGap = 10;
constexpr double kButtonsGap = 2;

runtime::ui::TextInput* input() {
    auto* field = new runtime::ui::TextInput;
    field->addStyleName(FormScreen::INPUT_STYLE);
    return field;
}

}  // namespace

FormScreen::FormScreen()
    : panel_(new runtime::ui::Panel),
      mail_(input()),
      nickname_(input()),
      phone_(input()),
      cancel_(new runtime::ui::Button),
      order_(new runtime::ui::Button) {
    using namespace runtime::ui;
    // Behind the panel, over the whole stage.
    addNew<runtime::Quad>(Data::STAGE_WID, Data::STAGE_HEI, QColor(kShadeColor));
    readTexts();
    panel_->setWidth(kPanelWidth);
    auto column = std::make_shared<VerticalLayout>();
    column->setGap(kPanelGap);
    column->setHorizontalAlign(HorizontalAlign::Justify);
    panel_->setLayout(column);

    order_->addStyleName(ORDER_STYLE);
    // Cancel keeps the width its label needs (a quarter of the row cuts "отмена" short); the
    // order button takes the rest.
    order_->layoutData().percentWidth = 100;
    auto line = std::make_shared<HorizontalLayout>();
    line->setGap(kButtonsGap);
    line->setVerticalAlign(VerticalAlign::Justify);
    auto* buttons = new LayoutGroup;
    buttons->setLayout(line);
    buttons->addChild(cancel_);
    buttons->addChild(order_);

    // The order of this list is the order from top to bottom in the panel.
    for (runtime::DisplayObject* item :
         std::initializer_list<runtime::DisplayObject*>{mail_, nickname_, phone_, buttons}) {
        panel_->addItem(item);
    }
    addChild(panel_);

    subscriptions() += cancel_->triggered().add([this] { dispatchScreenEvent(BaseScreen::BACK); });
    subscriptions() += order_->triggered().add([this] { sendOrder(); });
    subscriptions() += PrinrtSignals::printSignal.add(
        [this](const QString& command, runtime::DisplayObject*, const QString&) { onPrint(command); });
    subscriptions() += Signals::langugaeUpade.add([this](const QString&, const QString&) { readTexts(); });
}

FormScreen::~FormScreen() = default;

// The panel takes its height from its content, so it has to be validated before its size is read.
// It is centred across the stage, and vertically in what the banner leaves free: with a stage 768
// high, a banner of 68 and a panel of 300, its top is at 350 - 150 = 200. Rounding keeps it on
// whole coordinates.
void FormScreen::draw() {
    Screen::draw();
    panel_->validate();
    panel_->setPosition(std::round(Data::STAGE_WID / 2 - panel_->width() / 2),
                        std::round((Data::STAGE_HEI - Data::BANNER_HEIGHT) / 2 - panel_->height() / 2));
}

// Replaces the title, prompts and labels without setting the text of the fields, so it can run
// while the form is being filled in.
void FormScreen::readTexts() {
    panel_->setTitle(Data::getString(TITLE_KEY));
    mail_->setPrompt(Data::getString(MAIL_PROMPT_KEY));
    nickname_->setPrompt(Data::getString(NAME_PROMPT_KEY));
    phone_->setPrompt(Data::getString(PHONE_PROMPT_KEY));
    cancel_->setLabel(Data::getString(CANCEL_KEY));
    order_->setLabel(Data::getString(ORDER_KEY));
}

// Returns the text key of the first check that fails, or an empty string when the order may go.
// The length is tested before the address form, so an empty mail field is reported as missing, not
// as malformed.
QString FormScreen::refusalOf(const QString& mail, const QString& phone) {
    if (mail.trimmed().length() <= kShortestMail) {
        return NO_MAIL_KEY;
    }
    if (!OrderContact::isMailAddress(mail)) {
        return BAD_MAIL_KEY;
    }
    // The phone is optional: an empty field, or one with just spaces, passes.
    if (!phone.trimmed().isEmpty() && !OrderContact::isPhoneNumber(phone)) {
        return BAD_PHONE_KEY;
    }
    return QString();
}

void FormScreen::sendOrder() {
    using P = PrinrtSignals;
    const QString refusal = refusalOf(mail_->text(), phone_->text());
    if (!refusal.isEmpty()) {
        // Without a toolkit no alert can be shown, but the order is still held back.
        if (runtime::ui::Toolkit* kit = toolkit()) {
            runtime::ui::Alert::show(*kit, Data::getString(REFUSAL_TITLE_KEY), Data::getString(refusal),
                                     {Data::getString(QStringLiteral("ok"))});
        }
        return;
    }
    // Until the controller tells how the order went.
    order_->setEnabled(false);
    // The last message carries no data, so the name, mail and phone have to go ahead of it. The
    // button is locked before the first of them: should the outcome arrive during a dispatch, the
    // unlocking in onPrint is not overwritten.
    P::printSignal.dispatch(P::PRINT_SEND_NAME, nullptr, nickname_->text());
    P::printSignal.dispatch(P::PRINT_SEND_MAIL, nullptr, mail_->text().trimmed());
    P::printSignal.dispatch(P::PRINT_SEND_PHONE, nullptr, phone_->text().trimmed());
    P::printSignal.dispatch(P::PRINT_SEND_ORDER, nullptr, QString());
}

// Also hears the four messages sendOrder sends, and lets them pass. After an accepted order the
// button stays locked while the screen is left, so the same order cannot be sent twice from it.
void FormScreen::onPrint(const QString& command) {
    if (command == PrinrtSignals::ORDER_ACCEPTED) {
        dispatchScreenEvent(BaseScreen::BACK);
    } else if (command == PrinrtSignals::ORDER_NOT_PLACED) {
        order_->setEnabled(true);
    }
}
