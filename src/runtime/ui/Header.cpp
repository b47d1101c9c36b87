/*
 * Draws a title bar: draw() measures the title and the two item lists, saves the size they need,
 * then places the items from both edges and gives the title what is left between them. The setters
 * only store values and invalidate, so several changes can be met by one draw. left_ and right_
 * share no item, hold no nulls and no duplicates, and replace() keeps their entries children of
 * the header. titleFormat_ and titleShrunk_ carry the title's full-size format from one draw to
 * the next.
 */
#include "runtime/ui/Header.h"

#include "runtime/ui/Label.h"

#include <algorithm>
#include <cmath>

namespace runtime::ui {

Header::Header() : backgroundLayer_(*this, 0) {}

Header::~Header() = default;

void Header::setTitle(const QString& title) {
    title_ = title;
    // Before initialize() there is no label yet; title_ keeps the text and initialize() hands it
    // over.
    if (titleLabel_) {
        titleLabel_->setText(title);
    }
    invalidate(InvalidData);
}

void Header::replace(std::vector<DisplayObject*>& list, std::vector<DisplayObject*> items) {
    for (DisplayObject* old : list) {
        // Only items that leave the list and still belong to this header are removed; one that has
        // since moved to another parent is left there.
        if (std::find(items.begin(), items.end(), old) == items.end() && old->parent() == this) {
            removeChild(old);
        }
    }
    list.clear();
    for (DisplayObject* item : items) {
        // Nulls are dropped and a repeated item keeps its first place, so draw() can use each
        // entry without a check and counts it once.
        if (item && std::find(list.begin(), list.end(), item) == list.end()) {
            list.push_back(item);
            if (item->parent() != this) {
                addChild(item);
            }
        }
    }
    invalidate(InvalidLayout);
}

void Header::setLeftItems(std::vector<DisplayObject*> items) {
    // An item moving across is taken out of the other list first, or it would be measured and
    // placed twice. It stays a child meanwhile, so replace() does not add it again.
    for (DisplayObject* item : items) {
        right_.erase(std::remove(right_.begin(), right_.end(), item), right_.end());
    }
    replace(left_, std::move(items));
}

void Header::setRightItems(std::vector<DisplayObject*> items) {
    for (DisplayObject* item : items) {
        left_.erase(std::remove(left_.begin(), left_.end(), item), left_.end());
    }
    replace(right_, std::move(items));
}

void Header::setBackgroundSkin(const Skin& skin) {
    background_ = skin;
    invalidate(InvalidSkin);
}

void Header::setPadding(double padding) {
    setPaddings(padding, padding, padding, padding);
}

void Header::setPaddings(double top, double right, double bottom, double left) {
    paddingTop_ = top;
    paddingRight_ = right;
    paddingBottom_ = bottom;
    paddingLeft_ = left;
    invalidate(InvalidLayout);
}

void Header::setGap(double gap) {
    gap_ = gap;
    invalidate(InvalidLayout);
}

void Header::setTitleGap(double gap) {
    titleGap_ = gap;
    invalidate(InvalidLayout);
}

void Header::setTitleAlign(Qt::Alignment align) {
    // Only the horizontal bits are kept; draw() centres the title vertically in the inner height.
    titleAlign_ = align & Qt::AlignHorizontal_Mask;
    invalidate(InvalidLayout);
}

void Header::setStretchItems(bool stretch) {
    stretchItems_ = stretch;
    invalidate(InvalidLayout);
}

void Header::childResized(Control&) {
    invalidate(InvalidLayout);
}

void Header::initialize() {
    titleLabel_ = new Label(title_);
    // The style name is read here, so a custom one must be set before the header is initialized.
    titleLabel_->addStyleName(titleStyleName_.isEmpty() ? kTitleStyleName : titleStyleName_);
    titleLabel_->setTouchable(false);
    addChild(titleLabel_);
}

void Header::draw() {
    if (!titleLabel_) {
        return;
    }
    // Adds a gap after each visible item and takes the last one back: widths 30 and 50 with gap 10
    // give 40 + 60 - 10 = 90. Hidden items take neither width nor gap.
    auto extent = [this](const std::vector<DisplayObject*>& items, double* tallest) {
        double total = 0;
        for (DisplayObject* item : items) {
            if (item->visible()) {
                total += item->width() + gap_;
                *tallest = std::max(*tallest, item->height());
            }
        }
        return total > 0 ? total - gap_ : 0;
    };
    // The first draw saves the full-size format. Later draws put it back before measuring, so a
    // shrunk title can grow again when there is more room and is not shrunk from an already
    // smaller size.
    if (!titleFormat_) {
        titleFormat_ = titleLabel_->textFormat();
    } else if (titleShrunk_) {
        titleLabel_->setTextFormat(*titleFormat_);
        titleShrunk_ = false;
    }
    double tallest = 0;
    // An earlier draw may have cut the label to a fixed width; without clearing it, that width
    // would be measured instead of the text.
    titleLabel_->clearExplicitWidth();
    const double titleW = title_.isEmpty() ? 0 : titleLabel_->width();
    tallest = std::max(tallest, title_.isEmpty() ? 0 : titleLabel_->height());
    const double leftW = extent(left_, &tallest);
    const double rightW = extent(right_, &tallest);
    const QSizeF skin = background_.naturalSize();
    const double neededW = paddingLeft_ + leftW + (leftW > 0 ? titleGap_ : 0) + titleW +
                           (rightW > 0 ? titleGap_ : 0) + rightW + paddingRight_;
    saveMeasurements(std::max(skin.width(), neededW),
                     std::max(skin.height(), paddingTop_ + tallest + paddingBottom_));
    const double w = actualWidth();
    const double h = actualHeight();
    const double innerH = std::max(0.0, h - paddingTop_ - paddingBottom_);
    backgroundLayer_.show(background_, w, h);

    auto place = [&](const std::vector<DisplayObject*>& items, double x, bool fromRight) {
        for (DisplayObject* item : items) {
            if (!item->visible()) {
                continue;
            }
            // The height is set before the item's size is read, so the position below uses the
            // stretched size.
            if (stretchItems_) {
                if (auto* control = dynamic_cast<Control*>(item)) {
                    control->setHeight(innerH);
                }
            }
            const double iw = item->width();
            // From the right, x is the item's right edge, so the width comes off before placing
            // and the gap after it.
            if (fromRight) {
                x -= iw;
            }
            item->setPosition(std::round(x), std::round(paddingTop_ + (innerH - item->height()) / 2));
            x = fromRight ? x - gap_ : x + iw + gap_;
        }
    };
    place(left_, paddingLeft_, false);
    // Walking the right list backwards puts its last item at the edge and keeps the order on
    // screen. With w 300, padding 10, gap 5 and widths 40 and 20, the last goes to 270 and the
    // first to 225.
    std::vector<DisplayObject*> reversed(right_.rbegin(), right_.rend());
    place(reversed, w - paddingRight_, true);

    // The title takes the room between the item lists; centred on the bar when it fits there.
    const double roomLeft = paddingLeft_ + leftW + (leftW > 0 ? titleGap_ : 0);
    const double roomRight = w - paddingRight_ - rightW - (rightW > 0 ? titleGap_ : 0);
    const double room = std::max(0.0, roomRight - roomLeft);
    double shownW = std::min(titleW, room);
    // A title wider than its room is set smaller, down to kSmallestTitleScale of its size, before
    // what still does not fit is cut off.
    if (titleW > room && room > 0 && titleFormat_->size > 0) {
        TextFormat smaller = *titleFormat_;
        // A size 30 title 300 wide in a room of 240 gets floor(30 * 240 / 300) = 24. In a room of
        // 150 the sum gives 15, so the lower limit of 21 applies.
        smaller.size = std::max(titleFormat_->size * kSmallestTitleScale,
                                std::floor(titleFormat_->size * room / titleW));
        titleLabel_->setTextFormat(smaller);
        titleShrunk_ = true;
        shownW = std::min(titleLabel_->width(), room);
    }
    double titleX = roomLeft;
    if (titleAlign_ & Qt::AlignHCenter) {
        titleX = std::clamp((w - shownW) / 2, roomLeft, roomRight - shownW);
    } else if (titleAlign_ & Qt::AlignRight) {
        titleX = roomRight - shownW;
    }
    // titleW is the full-size width, so a shrunk title gets an explicit width too; it is narrower
    // than the text only when even the smaller size does not fit.
    if (shownW < titleW) {
        titleLabel_->setWidth(shownW);
    }
    titleLabel_->setPosition(std::round(titleX),
                             std::round(paddingTop_ + (innerH - titleLabel_->height()) / 2));
}

}  // namespace runtime::ui
