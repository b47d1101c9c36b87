#include "iface/screens/FormScreen.h"

#include "iface/screens/BaseScreen.h"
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

constexpr QRgb kShadeColor = 0xA7A7A7;
constexpr double kPanelGap = 10;
constexpr double kButtonsGap = 2;

runtime::ui::TextInput* input(const QString& prompt) {
    auto* field = new runtime::ui::TextInput;
    field->addStyleName(FormScreen::INPUT_STYLE);
    field->setPrompt(prompt);
    return field;
}

}  // namespace

FormScreen::FormScreen()
    : panel_(new runtime::ui::Panel),
      mail_(input(MAIL_PROMPT)),
      nickname_(input(NAME_PROMPT)),
      phone_(input(PHONE_PROMPT)),
      cancel_(new runtime::ui::Button(CANCEL_LABEL)),
      order_(new runtime::ui::Button(ORDER_LABEL)) {
    using namespace runtime::ui;
    // Behind the panel, over the whole stage.
    addNew<runtime::Quad>(Data::STAGE_WID, Data::STAGE_HEI, QColor(kShadeColor));
    panel_->setTitle(TITLE);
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

    for (runtime::DisplayObject* item :
         std::initializer_list<runtime::DisplayObject*>{mail_, nickname_, phone_, buttons}) {
        panel_->addItem(item);
    }
    addChild(panel_);

    subscriptions() += cancel_->triggered().add([this] { dispatchScreenEvent(BaseScreen::BACK); });
    subscriptions() += order_->triggered().add([this] { sendOrder(); });
}

FormScreen::~FormScreen() = default;

void FormScreen::draw() {
    Screen::draw();
    panel_->validate();
    panel_->setPosition(std::round(Data::STAGE_WID / 2 - panel_->width() / 2),
                        std::round((Data::STAGE_HEI - Data::BANNER_HEIGHT) / 2 - panel_->height() / 2));
}

void FormScreen::sendOrder() {
    using P = PrinrtSignals;
    if (mail_->text().length() <= kShortestMail) {
        if (runtime::ui::Toolkit* kit = toolkit()) {
            runtime::ui::Alert::show(*kit, REFUSAL_TITLE, REFUSAL_MESSAGE, {QStringLiteral("OK")});
        }
        return;
    }
    P::printSignal.dispatch(P::PRINT_SEND_NAME, nullptr, nickname_->text());
    P::printSignal.dispatch(P::PRINT_SEND_MAIL, nullptr, mail_->text());
    P::printSignal.dispatch(P::PRINT_SEND_PHONE, nullptr, phone_->text());
    P::printSignal.dispatch(P::PRINT_SEND_ORDER, nullptr, QString());
}
