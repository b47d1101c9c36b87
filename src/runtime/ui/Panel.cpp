/*
 * Stacks a header, scrolling content and an optional footer over a background. Setters pass values
 * on to the header or content, or invalidate; draw() then measures the parts and lays them out,
 * the content taking the height the other two leave.
 */
#include "runtime/ui/Panel.h"

#include "runtime/ui/Header.h"
#include "runtime/ui/ScrollContainer.h"

#include <algorithm>
#include <cmath>

namespace runtime::ui {

Panel::Panel() : header_(new Header), content_(new ScrollContainer), backgroundLayer_(*this, 0) {
    header_->addStyleName(kHeaderStyleName);
    content_->setHorizontalScrollPolicy(ScrollPolicy::Off);
    addChild(content_);
    addChild(header_);
}

Panel::~Panel() = default;

void Panel::setTitle(const QString& title) {
    header_->setTitle(title);
}

DisplayObject* Panel::addItem(DisplayObject* item) {
    return content_->addItem(item);
}

void Panel::setLayout(std::shared_ptr<Layout> layout) {
    content_->setLayout(std::move(layout));
}

void Panel::setFooter(DisplayObject* footer) {
    if (footer_) {
        footer_->removeFromParent(true);
    }
    footer_ = footer;
    if (footer_) {
        addChild(footer_);
    }
    invalidate(InvalidLayout);
}

void Panel::setHeaderVisible(bool visible) {
    header_->setVisible(visible);
    invalidate(InvalidLayout);
}

void Panel::setBackgroundSkin(const Skin& skin) {
    background_ = skin;
    invalidate(InvalidSkin);
}

void Panel::setPadding(double padding) {
    padding_ = std::isfinite(padding) ? padding : 0;
    // Padding goes to the content alone, so the header and footer still reach the panel's edges.
    content_->setPadding(padding_);
}

void Panel::childResized(Control&) {
    invalidate(InvalidLayout);
}

void Panel::draw() {
    const bool headerShown = header_->visible();
    const double headerH = headerShown ? header_->height() : 0;
    const double footerH = footer_ ? footer_->height() : 0;
    // The last draw gave the content explicit sizes. Unless they are dropped, a panel that sizes
    // itself would measure its own previous layout instead of the content.
    if (needsWidth() || needsHeight()) {
        content_->clearExplicitWidth();
        content_->clearExplicitHeight();
    }
    const double contentW = content_->width();
    const double contentH = content_->height();
    const QSizeF natural = background_.naturalSize();
    // The footer's width does not count here. A header of 44, content of 200 and a footer of 30
    // make 274 high, unless the background is naturally taller.
    saveMeasurements(std::max({natural.width(), contentW, headerShown ? header_->width() : 0.0}),
                     std::max(natural.height(), headerH + contentH + footerH));
    const double w = actualWidth();
    const double h = actualHeight();
    backgroundLayer_.show(background_, w, h);
    header_->setWidth(w);
    header_->setPosition(0, 0);
    content_->setPosition(0, headerH);
    // With an explicit height of 240, those parts leave the content 166; it gets 0 when the header
    // and footer need more than there is.
    content_->setSize(w, std::max(0.0, h - headerH - footerH));
    if (footer_) {
        if (auto* control = dynamic_cast<Control*>(footer_)) {
            control->setWidth(w);
        }
        footer_->setPosition(0, h - footerH);
    }
}

}  // namespace runtime::ui
