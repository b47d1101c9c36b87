/*
 * Builds a message box from a header, an optional icon, a scrolling message and a row of buttons,
 * and runs it from pop-up to disposal. show() sets the state, adds the pop-up and registers an
 * Escape target; initialize() makes the parts and draw() measures and stacks them. Buttons, Escape
 * and calls from code all end in close(), where open_ lets a single result through. The setters
 * store a value and invalidate, leaving the work to a later draw().
 */
#include "runtime/ui/Alert.h"

#include "runtime/ui/Button.h"
#include "runtime/ui/Header.h"
#include "runtime/ui/HorizontalLayout.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/ScrollContainer.h"
#include "runtime/ui/Toolkit.h"

#include <algorithm>
#include <cmath>

namespace runtime::ui {

namespace {
constexpr double kWidestMessage = 320;
// What an alert leaves free above and below it in the pop-up area.
constexpr double kAreaMargin = 8;
// The least of its message an alert too tall for the screen still shows, scrolling through the rest.
constexpr double kLeastMessageHeight = 44;
}  // namespace

Alert::Alert(const QString& title, const QString& message, const QStringList& buttons, DisplayObject* icon)
    : title_(title), message_(message), buttonLabels_(buttons), icon_(icon), backgroundLayer_(*this, 0) {
    if (icon_) {
        icon_->setTouchable(false);
        addChild(icon_);
    }
    // 400 until a style or the caller sets another maximum.
    setMaxWidth(kWidestMessage + 80);
}

Alert::~Alert() = default;

Alert* Alert::show(Toolkit& toolkit, const QString& title, const QString& message, const QStringList& buttons,
                   DisplayObject* icon, const QString& styleName, bool modal) {
    auto* alert = new Alert(title, message, buttons, icon);
    alert->addStyleName(styleName);
    // Set before the pop-up is added, so code that runs during the adding already sees an open
    // alert.
    alert->open_ = true;
    toolkit.popUps().addPopUp(alert, modal, true);
    // Escape closes it as a tap beside its buttons would not: with no button pressed. An alert
    // without buttons (a busy indicator) stays, and keeps Escape from what lies below it.
    toolkit.focus().addEscapeTarget(*alert, [ref = ObjectRef<Alert>(alert)] {
        // The alert may be gone or closed by the time Escape is pressed; false then reports the
        // key as not taken.
        Alert* open = ref.get();
        if (!open || !open->isOpen()) {
            return false;
        }
        if (!open->buttonLabels_.isEmpty()) {
            open->close(-1);
        }
        return true;
    });
    return alert;
}

void Alert::setMessage(const QString& message) {
    message_ = message;
    // The label exists from initialize() on; a text set earlier is picked up there from message_.
    if (messageLabel_) {
        messageLabel_->setText(message);
    }
    invalidate(InvalidData);
}

void Alert::setBackgroundSkin(const Skin& skin) {
    background_ = skin;
    invalidate(InvalidSkin);
}

void Alert::setPadding(double padding) {
    // An infinite or NaN padding would spread into the positions and sizes draw() computes, so it
    // counts as 0.
    padding_ = std::isfinite(padding) ? padding : 0;
    invalidate(InvalidLayout);
}

void Alert::setGap(double gap) {
    gap_ = std::isfinite(gap) ? gap : 0;
    invalidate(InvalidLayout);
}

void Alert::childResized(Control&) {
    invalidate(InvalidLayout);
}

void Alert::initialize() {
    header_ = new Header;
    // Read once, here: a custom header style name set after this has no effect on the header.
    header_->addStyleName(headerStyleName_.isEmpty() ? kHeaderStyleName : headerStyleName_);
    header_->setTitle(title_);
    addChild(header_);
    messageLabel_ = new Label(message_);
    messageLabel_->addStyleName(kMessageStyleName);
    messageLabel_->setWordWrap(true);
    // A message too long for the screen scrolls inside the alert.
    messageScroller_ = new ScrollContainer;
    messageScroller_->setHorizontalScrollPolicy(ScrollPolicy::Off);
    messageScroller_->addItem(messageLabel_);
    addChild(messageScroller_);
    buttonGroup_ = new LayoutGroup;
    buttonGroup_->addStyleName(kButtonGroupStyleName);
    // A layout the group already has is kept; the centred row is the fallback.
    if (!buttonGroup_->hasLayout()) {
        auto row = std::make_shared<HorizontalLayout>();
        row->setHorizontalAlign(HorizontalAlign::Center);
        buttonGroup_->setLayout(row);
    }
    for (int i = 0; i < buttonLabels_.size(); ++i) {
        auto* button = new Button(buttonLabels_[i]);
        button->addStyleName(kButtonStyleName);
        button->triggered().add([this, i] { close(i); });
        buttons_.push_back(button);
        buttonGroup_->addChild(button);
    }
    addChild(buttonGroup_);
}

void Alert::close(int result) {
    if (!open_) {
        return;
    }
    // Cleared first, so a second close(), even one made by a closed() listener, reports nothing.
    // Deletion is put off because this often runs inside the signal of one of the alert's own
    // buttons, and closed_ is still needed below.
    open_ = false;
    if (toolkit() && toolkit()->popUps().isPopUp(this)) {
        toolkit()->popUps().removePopUp(this, true);
    } else if (toolkit()) {
        toolkit()->disposeLater(this);
    }
    closed_.dispatch(result);
}

void Alert::draw() {
    if (!header_) {
        return;
    }
    const bool hasTitle = !title_.isEmpty();
    header_->setVisible(hasTitle || !header_->leftItems().empty() || !header_->rightItems().empty());
    messageScroller_->setVisible(!message_.isEmpty());
    buttonGroup_->setVisible(!buttons_.empty());

    // The message wraps within the widest the alert may be.
    const double widest = std::isfinite(maxWidth()) ? maxWidth() : kWidestMessage + 2 * padding_;
    // With a maximum of 400 and a padding of 16 the message wraps at 368.
    messageLabel_->setMaxWidth(std::max(0.0, widest - 2 * padding_));
    // The previous draw fixed the widths of the label and the header. Unless they are cleared,
    // both would report that old width instead of the one their present content asks for.
    messageLabel_->clearExplicitWidth();
    header_->clearExplicitWidth();
    double contentW = 0;
    if (messageScroller_->visible()) {
        contentW = std::max(contentW, messageLabel_->width());
    }
    if (icon_) {
        contentW = std::max(contentW, icon_->width());
    }
    if (buttonGroup_->visible()) {
        contentW = std::max(contentW, buttonGroup_->width());
    }
    const double headerW = header_->visible() ? header_->width() : 0;
    const QSizeF natural = background_.naturalSize();
    const double w = std::max({natural.width(), contentW + 2 * padding_, headerW});
    // Height: header, then icon, message and buttons, gap apart.
    header_->setWidth(w);
    double y = header_->visible() ? header_->height() : 0;
    y += padding_;
    bool first = true;
    // Places a part centred at y and moves y below it. A missing or hidden part takes neither
    // height nor gap, and the first one shown gets no gap above it.
    auto stack = [&](DisplayObject* part) {
        if (!part || !part->visible()) {
            return;
        }
        if (!first) {
            y += gap_;
        }
        first = false;
        part->setPosition(std::round((w - part->width()) / 2), std::round(y));
        y += part->height();
    };
    stack(icon_);
    if (messageScroller_->visible()) {
        const double messageW = std::min(messageLabel_->width(), w - 2 * padding_);
        // The width goes in before the height is read, since the height of wrapped text depends on
        // it.
        messageLabel_->setWidth(messageW);
        const double messageH = messageLabel_->height();
        // The rest of the alert as it stands, and what room the pop-up area leaves the message.
        double others = y + padding_ + (first ? 0 : gap_);
        if (buttonGroup_->visible()) {
            others += gap_ + buttonGroup_->height();
        }
        double room = messageH;
        if (toolkit()) {
            // In an area 480 high, 464 is usable; if the other parts take 152, a message of 500
            // scrolls within 312 and one of 100 is shown whole.
            const double area = toolkit()->popUpArea().height() - 2 * kAreaMargin;
            room = std::max(kLeastMessageHeight, std::min(messageH, area - others));
        }
        messageScroller_->setSize(messageW, room);
    }
    stack(messageScroller_);
    stack(buttonGroup_);
    y += padding_;
    saveMeasurements(w, std::max(natural.height(), y));
    header_->setPosition(0, 0);
    backgroundLayer_.show(background_, actualWidth(), actualHeight());
    // The size may have changed since the last draw, for instance through setMessage(), so the
    // centre is worked out again.
    if (toolkit() && toolkit()->popUps().isPopUp(this)) {
        toolkit()->popUps().centrePopUp(this);
    }
}

}  // namespace runtime::ui
