#include "iface/elements/TotalButton.h"

#include "iface/newtheme/NewTheme.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Callout.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/Toolkit.h"

TotalButton::TotalButton(std::function<QStringList()> breakdown)
    : breakdown_(std::move(breakdown)), button_(new runtime::ui::Button), label_(new runtime::ui::Label) {
    button_->addStyleName(NewTheme::NO_BG_BUTTON_WHITE);
    // The down arrow on the right says the total opens its breakdown.
    button_->setDefaultIcon(NewThemeRoot::icon(NewThemeRoot::down_ico));
    button_->setIconPosition(runtime::ui::IconPosition::Right);
    label_->addStyleName(NewTheme::TIP_LABEL);
    triggered_ = button_->triggered().add([this] { open(); });
}

TotalButton::~TotalButton() {
    // Whatever tree holds them owns them (and may have deleted them already); pieces that are in no
    // tree are ours.
    if (label_ && !label_->parent()) {
        delete label_.get();
    }
    if (button_ && !button_->parent()) {
        delete button_.get();
    }
}

void TotalButton::setTotal(const QString& total) {
    if (button_) {
        button_->setLabel(total);
    }
}

void TotalButton::open() {
    if (!label_ || !button_) {
        return;
    }
    label_->setText(breakdown_ ? breakdown_().join('\n') : QString());
    runtime::ui::Toolkit* toolkit = runtime::ui::Toolkit::of(button_.get());
    if (!toolkit) {
        return;
    }
    runtime::ui::Callout* callout = runtime::ui::Callout::show(*toolkit, label_.get(), button_.get());
    if (callout) {
        callout->setDisposeContent(false);
        callout->setPadding(kCalloutMargin);
    }
}
