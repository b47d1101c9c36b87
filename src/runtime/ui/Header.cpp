/*
 * Lays out a bar of left items, a title and right items, and makes room in steps when the bar is
 * narrower than they want. Setters only store values and invalidate; draw() does the work, first
 * undoing the previous pass through relayout(), then measuring, shrinking, moving items into the
 * menu and placing what is left. Items stay in left_ and right_ wherever they are shown: on the
 * bar, in the hidden hold_ sprite while the menu is closed, or in the callout while it is open.
 * overflowed_ names those in the last two places, and openMenu() and menuClosed() carry them
 * between the two.
 */
#include "runtime/ui/Header.h"

#include "runtime/display/DelayedCall.h"
#include "runtime/display/Juggler.h"
#include "runtime/display/TextField.h"
#include "runtime/display/Texture.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Callout.h"
#include "runtime/ui/HorizontalLayout.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/PopUpManager.h"
#include "runtime/ui/Toolkit.h"
#include "runtime/ui/VerticalLayout.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace runtime::ui {

namespace {

// Pixels per point of the menu sign's picture.
constexpr int kIconScale = 3;
// What the menu's callout takes around its items: its arrow, its padding and a margin.
constexpr double kMenuMargin = 48;

// Three dots one above the other, the sign of a menu, in the colour of the bar's title.
Skin menuSign(QColor colour) {
    // The sign measures 6 by 20 points, so 18 by 60 pixels; the dots' centres lie at 3, 10 and 17
    // points, which is 9, 30 and 51 pixels down.
    QImage image(6 * kIconScale, 20 * kIconScale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    for (int i = 0; i < 3; ++i) {
        painter.drawEllipse(QPointF(3 * kIconScale, (3 + 7 * i) * kIconScale), 2.2 * kIconScale,
                            2.2 * kIconScale);
    }
    painter.end();
    return Skin::stretched(Texture::fromImage(image), kIconScale);
}

bool holds(const std::vector<DisplayObject*>& items, const DisplayObject* item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

}  // namespace

Header::Header() : backgroundLayer_(*this, 0) {}

// The connections go first, so that closing the menu here does not call menuClosed() on a header
// that is being destroyed.
Header::~Header() {
    // Items still in the open menu go with it.
    menuClosed_.disconnect();
    menuTouches_.disconnect();
    if (Callout* menu = menu_.get()) {
        // Without its toolkit the pop-up layer cannot delete it.
        const bool orphan = !menu->toolkit();
        menu->close();
        if (orphan) {
            delete menu;
        }
    }
}

// Before initialize() there is no label yet; the stored title is then handed to it when it is
// made.
void Header::setTitle(const QString& title) {
    title_ = title;
    if (titleLabel_) {
        titleLabel_->setText(title);
    }
    invalidate(InvalidData);
}

// Removal with false detaches the item without deleting it, and an item already on the bar keeps
// its place among the children.
void Header::takeBack(DisplayObject* item) {
    if (item->parent() != this) {
        item->removeFromParent(false);
        addChild(item);
    }
}

// The test for a parent matters before initialize(): hold_ is still null then, and an item without
// a parent would otherwise count as held.
bool Header::isHeld(const DisplayObject* item) const {
    return item->parent() && (item->parent() == this || item->parent() == hold_);
}

// The menu is closed first, so that its items are back under hold_, where isHeld() can find them.
// An old item that the caller has meanwhile put under another parent is left there.
void Header::replace(Items& list, Items items) {
    closeMenu();
    for (DisplayObject* old : list) {
        if (!holds(items, old) && isHeld(old)) {
            old->removeFromParent(false);
        }
    }
    list.clear();
    // Null entries and repeated items are dropped. An item still in hold_ is not added to the bar
    // here; relayout() brings it back.
    for (DisplayObject* item : items) {
        if (item && !holds(list, item)) {
            list.push_back(item);
            if (!isHeld(item)) {
                addChild(item);
            }
        }
    }
    invalidate(InvalidLayout);
}

// An item is in one list at most, so it leaves the right list before it joins the left one. It
// stays a child of the header throughout, as replace() finds it held already.
void Header::setLeftItems(std::vector<DisplayObject*> items) {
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

// Buttons are remembered by reference and checked against the lists at layout time, so they may be
// named before they are set as items.
void Header::setDropsLabel(std::vector<DisplayObject*> buttons) {
    dropsLabel_.assign(buttons.begin(), buttons.end());
    invalidate(InvalidLayout);
}

void Header::setShrinkable(std::vector<DisplayObject*> items) {
    shrinkable_.assign(items.begin(), items.end());
    invalidate(InvalidLayout);
}

void Header::setTitleDroppable(bool droppable) {
    titleDroppable_ = droppable;
    invalidate(InvalidLayout);
}

void Header::setOverflowOrder(std::vector<DisplayObject*> leastUsedFirst) {
    overflowOrder_.assign(leastUsedFirst.begin(), leastUsedFirst.end());
    invalidate(InvalidLayout);
}

// Runs a pending layout first, so that the answer fits the present width and items rather than
// those of the last drawing.
std::vector<DisplayObject*> Header::overflowItems() const {
    const_cast<Header*>(this)->validate();
    return overflowed_;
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

// Only the horizontal part is kept; draw() treats whatever is neither centred nor right as left.
void Header::setTitleAlign(Qt::Alignment align) {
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
    titleLabel_->addStyleName(titleStyleName_.isEmpty() ? kTitleStyleName : titleStyleName_);
    titleLabel_->setTouchable(false);
    // The last way of making room: what of the title does not fit ends in an ellipsis.
    titleLabel_->setElided(true);
    addChild(titleLabel_);
    // An invisible, untouchable parent keeps the menu's items owned by the header without showing
    // them.
    hold_ = addNew<Sprite>();
    hold_->setVisible(false);
    hold_->setTouchable(false);
    overflowButton_ = new Button;
    overflowButton_->addStyleName(kOverflowButtonStyleName);
    overflowButton_->setVisible(false);
    overflowButton_->triggered().add([this] { isMenuOpen() ? closeMenu() : openMenu(); });
    addChild(overflowButton_);
}

// Sets the title's size and returns the width it then takes on one line. Needs titleFormat_, so
// relayout() must have run. The scaled size is rounded down but not below the smallest scale: from
// size 20, a scale of 0.83 gives 16, and 0.5 gives 14. Clearing the explicit width lets the label
// measure itself, free of the width a former pass gave it.
double Header::titleWidthAt(double scale) {
    if (title_.isEmpty()) {
        return 0;
    }
    TextFormat format = *titleFormat_;
    if (scale < 1) {
        format.size =
            std::max(titleFormat_->size * kSmallestTitleScale, std::floor(titleFormat_->size * scale));
        titleShrunk_ = true;
    }
    titleLabel_->setTextFormat(format);
    titleLabel_->clearExplicitWidth();
    return titleLabel_->width();
}

// Adds up paddings, lists and gaps; an empty list or title brings no gap with it. With paddings of
// 10, two left items of 40, a gap of 10, a title of 100, title gaps of 15 and one right item of
// 40, that is 10 + 90 + 15 + 100 + 15 + 40 + 10 = 280. Without a title, one plain gap parts the
// two lists.
double Header::wantedWidth(const Items& shownLeft, const Items& shownRight, double gap, double titleWidth,
                           bool withMenu) const {
    // The overflow button comes in as extra width and counts as one more item, so it gets its gap
    // too.
    auto extent = [gap](const Items& items, double extra) {
        double total = extra;
        int count = extra > 0 ? 1 : 0;
        for (DisplayObject* item : items) {
            total += item->width();
            ++count;
        }
        return count > 0 ? total + (count - 1) * gap : 0;
    };
    const double leftW = extent(shownLeft, 0);
    const double rightW = extent(shownRight, withMenu ? overflowButton_->width() : 0);
    const bool titled = titleWidth > 0;
    return paddingLeft_ + leftW + (leftW > 0 && titled ? titleGap_ : 0) + titleWidth +
           (rightW > 0 && titled ? titleGap_ : 0) + rightW + paddingRight_ +
           (!titled && leftW > 0 && rightW > 0 ? gap : 0);
}

bool Header::inLists(const DisplayObject* item) const {
    return item && (holds(left_, item) || holds(right_, item));
}

// Names that are in neither list, repeated or no longer alive are passed over, so the order may be
// set apart from the items.
Header::Items Header::leastUsed() const {
    Items order;
    for (const auto& item : overflowOrder_) {
        if (inLists(item.get()) && !holds(order, item.get())) {
            order.push_back(item.get());
        }
    }
    return order;
}

// The right list starts next to the title and the left one ends there. With A, B on the left and
// C, D on the right, the order is C, B, D, A.
Header::Items Header::innermostFirst() const {
    Items order;
    const size_t most = std::max(left_.size(), right_.size());
    for (size_t i = 0; i < most; ++i) {
        if (i < right_.size()) {
            order.push_back(right_[i]);
        }
        if (i < left_.size()) {
            order.push_back(left_[left_.size() - 1 - i]);
        }
    }
    return order;
}

double Header::twoLineWidth() const {
    const QFontMetricsF metrics(TextField::fontOf(titleLabel_->textFormat()));
    // Two lines take one line's spacing and the second's own height, and may reach into the bar's
    // paddings.
    if (metrics.lineSpacing() + metrics.height() > actualHeight() + 0.5) {
        return std::numeric_limits<double>::infinity();
    }
    // The break between words that leaves the longer line shortest.
    double best = std::numeric_limits<double>::infinity();
    // For three words, the first alone is tried against the other two, then the first two against
    // the last; the blank at the break is not measured. A title without a break stays infinite,
    // which draw() never finds narrower than one line.
    for (int at = title_.indexOf(QLatin1Char(' ')); at > 0; at = title_.indexOf(QLatin1Char(' '), at + 1)) {
        best = std::min(best, std::ceil(std::max(metrics.horizontalAdvance(title_.left(at)),
                                                 metrics.horizontalAdvance(title_.mid(at + 1)))));
    }
    return best;
}

// Undoes all that the last pass did to make room, so that a bar which has grown wider gets its
// labels, widths and items back. Items that have left the lists since are not taken back.
void Header::relayout() {
    // Every pass starts from the bar as it would be with room enough.
    closeMenu();
    for (DisplayObject* item : overflowed_) {
        if (inLists(item)) {
            takeBack(item);
        }
    }
    overflowed_.clear();
    for (const auto& button : iconOnly_) {
        if (Button* b = button.get()) {
            b->setIconOnly(false);
        }
    }
    iconOnly_.clear();
    for (const auto& control : shrunk_) {
        if (Control* c = control.get()) {
            c->clearExplicitWidth();
        }
    }
    shrunk_.clear();
    titleLabel_->setWordWrap(false);
    // The format is taken once, before the title is first made smaller; later passes restore it,
    // so that the shrinking does not build on itself.
    if (!titleFormat_) {
        titleFormat_ = titleLabel_->textFormat();
    } else if (titleShrunk_) {
        titleLabel_->setTextFormat(*titleFormat_);
        titleShrunk_ = false;
    }
}

void Header::draw() {
    if (!titleLabel_) {
        return;
    }
    relayout();
    if (!overflowButton_->hasIcon()) {
        overflowButton_->setDefaultIcon(menuSign(titleFormat_->color));
    }
    // Hidden items take no room on the bar, and moveIntoMenu passes them over as well.
    auto shownOf = [](const Items& items) {
        Items shown;
        std::copy_if(items.begin(), items.end(), std::back_inserter(shown),
                     [](DisplayObject* item) { return item->visible(); });
        return shown;
    };
    Items shownLeft = shownOf(left_);
    Items shownRight = shownOf(right_);

    double tallest = 0;
    for (const Items* items : {&shownLeft, &shownRight}) {
        for (DisplayObject* item : *items) {
            tallest = std::max(tallest, item->height());
        }
    }
    double titleW = titleWidthAt(1);
    tallest = std::max(tallest, title_.isEmpty() ? 0 : titleLabel_->height());
    const QSizeF skin = background_.naturalSize();
    // Measured before any room is made, so the bar goes on asking for its full width. Measured
    // after the steps below, a bar once squeezed would ask for no more than its squeezed size.
    saveMeasurements(std::max(skin.width(), wantedWidth(shownLeft, shownRight, gap_, titleW, false)),
                     std::max(skin.height(), paddingTop_ + tallest + paddingBottom_));
    const double w = actualWidth();
    const double h = actualHeight();
    const double innerH = std::max(0.0, h - paddingTop_ - paddingBottom_);
    backgroundLayer_.show(background_, w, h);

    // Making room, step by step, only as far as the bar is short.
    double gap = gap_;
    // Worked out afresh at every call from the present gap, title width and shown items. As soon
    // as one item is in the menu, the overflow button's own width counts too.
    auto excess = [&] { return wantedWidth(shownLeft, shownRight, gap, titleW, !overflowed_.empty()) - w; };
    if (excess() > 0) {
        // The gaps between items; with a title, the title's own gaps stay.
        const int gaps = std::max<int>(0, int(shownLeft.size()) - 1) +
                         std::max<int>(0, int(shownRight.size()) - 1) +
                         (titleW <= 0 && !shownLeft.empty() && !shownRight.empty() ? 1 : 0);
        if (gaps > 0) {
            // Each gap gives an equal part: with a gap of 12, three gaps and 15 too much, each
            // shrinks to 7; with 60 too much, they stop at 3.
            gap = std::max(gap_ * kSmallestGapShare, gap_ - excess() / gaps);
        }
    }
    if (excess() > 0 && titleW > 0) {
        // A title of 200 that is 50 too wide is tried at 0.75 of its size. An excess larger than
        // the title gives a negative scale, which titleWidthAt() raises to its lower limit.
        titleW = titleWidthAt((titleW - excess()) / titleW);
        // Then on two lines, where the bar is tall enough for them.
        const double twoLines = twoLineWidth();
        if (excess() > 0 && twoLines < titleW) {
            titleW = twoLines;
            titleLabel_->setWordWrap(true);
        }
    }
    if (excess() > 0) {
        // The excess is not looked at between buttons, so the named ones change together. A button
        // without an icon is skipped, as it would have nothing left to show.
        for (const auto& item : dropsLabel_) {
            auto* button = dynamic_cast<Button*>(item.get());
            if (button && button->visible() && !button->label().isEmpty() && button->hasIcon() &&
                inLists(button)) {
                button->setIconOnly(true);
                iconOnly_.push_back(button);
            }
        }
    }
    // A control with an explicit width is left alone: relayout() clears the widths set here, and
    // would clear the caller's with them.
    for (const auto& item : shrinkable_) {
        auto* control = dynamic_cast<Control*>(item.get());
        if (excess() <= 0 || !control || !control->visible() || !inLists(control) ||
            !std::isnan(control->explicitWidth())) {
            continue;
        }
        const double wants = control->width();
        // With 300 wanted and 80 too much, the control gets 220; with 200 too much, it stops at
        // 150 and the rest falls to the next control or step.
        control->setWidth(std::max(wants * kSmallestShrinkShare, wants - excess()));
        shrunk_.push_back(control);
    }
    // Taking an item out of the shown lists is what lowers the excess, which is checked before
    // each item, so no more move than needed.
    auto moveIntoMenu = [&](const Items& order) {
        for (DisplayObject* item : order) {
            if (excess() <= 0) {
                break;
            }
            if (!item->visible() || holds(overflowed_, item)) {
                continue;
            }
            overflowed_.push_back(item);
            shownLeft.erase(std::remove(shownLeft.begin(), shownLeft.end(), item), shownLeft.end());
            shownRight.erase(std::remove(shownRight.begin(), shownRight.end(), item), shownRight.end());
        }
    };
    moveIntoMenu(leastUsed());
    if (excess() > 0 && titleW > 0) {
        // A title the bar's items stand for is left out rather than shortened.
        titleW = titleDroppable_ ? 0 : std::max(0.0, titleW - excess());
    }
    // Does nothing if giving up title width was enough; otherwise the title is already at zero and
    // only items are left to give way.
    moveIntoMenu(innermostFirst());
    overflowButton_->setVisible(!overflowed_.empty());
    // The menu's items in the bar's order, out of sight until it opens.
    Items barOrder = left_;
    barOrder.insert(barOrder.end(), right_.begin(), right_.end());
    Items inMenu;
    // overflowed_ has so far been in the order of moving; it is rebuilt in the bar's order, which
    // the menu and overflowItems() show.
    for (DisplayObject* item : barOrder) {
        if (holds(overflowed_, item)) {
            inMenu.push_back(item);
            item->removeFromParent(false);
            hold_->addChild(item);
        }
    }
    overflowed_ = inMenu;

    // Places items from x rightwards, or leftwards from the right edge, and returns a position one
    // gap beyond the last. Only the drawn position is rounded, so fractions do not add up along
    // the row.
    auto place = [&](const Items& items, double x, bool fromRight) {
        for (DisplayObject* item : items) {
            if (stretchItems_) {
                if (auto* control = dynamic_cast<Control*>(item)) {
                    control->setHeight(innerH);
                }
            }
            const double iw = item->width();
            if (fromRight) {
                x -= iw;
            }
            item->setPosition(std::round(x), std::round(paddingTop_ + (innerH - item->height()) / 2));
            x = fromRight ? x - gap : x + iw + gap;
        }
        return x;
    };
    if (!overflowed_.empty()) {
        // Last in the right list, the button ends up at the bar's right end; the reversed list is
        // then placed from that edge inwards.
        shownRight.push_back(overflowButton_);
    }
    const double leftEnd = place(shownLeft, paddingLeft_, false);
    Items reversed(shownRight.rbegin(), shownRight.rend());
    const double rightStart = place(reversed, w - paddingRight_, true);

    // The title takes the room between the item lists; centred on the bar when it fits there.
    const double roomLeft = shownLeft.empty() ? paddingLeft_ : leftEnd - gap + titleGap_;
    const double roomRight = shownRight.empty() ? w - paddingRight_ : rightStart + gap - titleGap_;
    const double room = std::max(0.0, roomRight - roomLeft);
    const double shownW = std::min(titleW, room);
    const double wholeTitleW = titleLabel_->width();
    double titleX = roomLeft;
    if (titleAlign_ & Qt::AlignHCenter) {
        // On a bar of 400, a title of 100 starts at 150, or at 180 if the left items reach that
        // far. The inner max keeps the upper bound from falling below the lower one, which
        // std::clamp does not allow.
        titleX = std::clamp((w - shownW) / 2, roomLeft, std::max(roomLeft, roomRight - shownW));
    } else if (titleAlign_ & Qt::AlignRight) {
        titleX = roomRight - shownW;
    }
    // The narrower width is what makes the label wrap or end in an ellipsis, so it is set before
    // the label's height is used for centring.
    if (shownW < wholeTitleW) {
        titleLabel_->setWidth(shownW);
    }
    titleLabel_->setVisible(shownW > 0);
    titleLabel_->setPosition(std::round(titleX),
                             std::round(paddingTop_ + (innerH - titleLabel_->height()) / 2));
}

void Header::openMenu() {
    Toolkit* kit = toolkit();
    if (!kit || overflowed_.empty() || isMenuOpen()) {
        return;
    }
    // A column of the items, or several side by side where one would reach below the pop-up area.
    double tallest = 1;
    for (DisplayObject* item : overflowed_) {
        tallest = std::max(tallest, item->height());
    }
    const double room =
        kit->popUpArea().bottom() - overflowButton_->getBounds(nullptr).bottom() - kMenuMargin;
    // A column of n items has n - 1 gaps, so one gap is added to the room as well: a room of 250
    // with items of 40 and gaps of 10 holds 260 / 50, or 5 items. Seven items then make columns of
    // 5 and 2.
    const size_t perColumn = std::max<size_t>(1, static_cast<size_t>((room + gap_) / (tallest + gap_)));
    auto row = std::make_shared<HorizontalLayout>();
    row->setGap(gap_);
    auto* group = new LayoutGroup;
    group->setLayout(row);
    LayoutGroup* column = nullptr;
    for (size_t i = 0; i < overflowed_.size(); ++i) {
        if (i % perColumn == 0) {
            auto stack = std::make_shared<VerticalLayout>();
            stack->setGap(gap_);
            column = new LayoutGroup;
            column->setLayout(stack);
            group->addChild(column);
        }
        overflowed_[i]->removeFromParent(false);
        column->addChild(overflowed_[i]);
    }
    Callout* menu = Callout::show(*kit, group, overflowButton_, false);
    // The groups made here go with the callout; the items are taken out of them again by
    // menuClosed().
    menu->setDisposeContent(true);
    // The items keep the ground they were made for: the bar's.
    if (!background_.isNone()) {
        menu->setBackgroundSkin(background_);
        menu->setArrowSkins(Skin(), Skin(), Skin(), Skin());
    }
    menu_ = menu;
    menuClosed_ = menu->closed().add([this] { menuClosed(); });
    // A tap on an item closes the menu once the item has done its part, unless it opened a
    // pop-up of its own.
    menuTouches_ = group->onTouch().add([this, kit](TouchEvent& event) {
        // The count at the press already includes this menu, so a different count at the release
        // means that the tap opened or closed a pop-up.
        if (event.phase() == TouchPhase::Began) {
            popUpsAtPress_ = kit->popUps().count();
        } else if (event.phase() == TouchPhase::Ended && kit->popUps().count() == popUpsAtPress_) {
            // Closing is put off through the juggler so that the item's own handlers finish first.
            // The header may be gone by then, hence the reference instead of a bare pointer.
            kit->juggler().delayCall(
                [self = ObjectRef<Header>(this)] {
                    if (Header* header = self.get()) {
                        header->closeMenu();
                    }
                },
                0);
        }
    });
}

bool Header::isMenuOpen() const {
    const Callout* menu = menu_.get();
    return menu && menu->isOpen();
}

// Does nothing when no menu is open, so replace() and relayout() call it without asking.
void Header::closeMenu() {
    if (Callout* menu = menu_.get(); menu && menu->isOpen()) {
        menu->close();
    }
}

// overflowed_ is kept, as the items still do not fit on the bar and the menu can be opened with
// them again.
void Header::menuClosed() {
    menuClosed_.disconnect();
    menuTouches_.disconnect();
    menu_.reset();
    if (hold_) {
        for (DisplayObject* item : overflowed_) {
            item->removeFromParent(false);
            hold_->addChild(item);
        }
    }
}

}  // namespace runtime::ui
