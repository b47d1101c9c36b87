#include "iface/elements/TotalButton.h"

#include "iface/newtheme/NewTheme.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Callout.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/Toolkit.h"

TotalButton::TotalButton(std::function<QStringList()> breakdown)
    : breakdown_(std::move(breakdown)),
      button_(new runtime::ui::Button),
      label_(new runtime::ui::Label),
      buttonAlive_(button_->lifeToken()),
      labelAlive_(label_->lifeToken()) {
    button_->addStyleName(NewTheme::NO_BG_BUTTON_WHITE);
    label_->addStyleName(NewTheme::TIP_LABEL);
    triggered_ = button_->triggered().add([this] { open(); });
}

TotalButton::~TotalButton() {
    // Whatever tree holds them owns them (and may have deleted them already); pieces that are in no
    // tree are ours.
    if (!labelAlive_.expired() && !label_->parent()) {
        delete label_;
    }
    if (!buttonAlive_.expired() && !button_->parent()) {
        delete button_;
    }
}

void TotalButton::setTotal(const QString& total) {
    button_->setLabel(total);
}

void TotalButton::open() {
    label_->setText(breakdown_ ? breakdown_().join('\n') : QString());
    runtime::ui::Toolkit* toolkit = runtime::ui::Toolkit::of(button_);
    if (!toolkit) {
        return;
    }
    runtime::ui::Callout* callout = runtime::ui::Callout::show(*toolkit, label_, button_);
    if (callout) {
        callout->setDisposeContent(false);
        callout->setPadding(kCalloutMargin);
    }
}
