/*
 * Draws one measured distance as a tick and a number. The constructor creates both and dispatches
 * them with the add command; update then places them again for each new distance. Visibility
 * depends on two flags, one set by hide and show and one by update, which applyVisibility
 * combines. Clearing dispatches the remove command and disposes both objects, after which update
 * has nothing to place.
 */
#include "rovu/outline/OutlineElement.h"

#include "rovu/main/Data.h"
#include "rovu/outline/Outliner.h"
#include "rovu/signals/VisualSignals.h"

#include <algorithm>
#include <cmath>

namespace {

// Whole millimetres as Math.round gives them (halves upward); the value is clamped first so that a
// hostile size cannot overflow the conversion.
QString millimetres(double points) {
    // std::clamp lets NaN through, and converting NaN to an integer is undefined, so it is caught
    // here.
    if (!std::isfinite(points)) {
        return QStringLiteral("0");
    }
    // Adding 0.5 before floor sends halves upward: 2.5 gives 3 and -2.5 gives -2.
    const double mm = std::clamp(std::floor(Data::toMillimetres(points) + 0.5), -1e15, 1e15);
    return QString::number(static_cast<long long>(mm));
}

}  // namespace

OutlineElement::OutlineElement(QString eventAdd, QString eventRemove)
    : eventAdd_(std::move(eventAdd)), eventRemove_(std::move(eventRemove)) {
    auto* label = new runtime::ui::Label;
    label->addStyleName(NUMBER_STYLE);
    label->setSize(LABEL_WIDTH, LABEL_HEIGHT);
    label->setTouchable(false);
    label->setVisible(false);
    label_.reset(label, VisualSignals::remover(eventRemove_));
    tick_.reset(new runtime::Quad(TICK_SIZE, TICK_SIZE, QColor(0xFF, 0xFF, 0xFF)),
                VisualSignals::remover(eventRemove_));
    VisualSignals::signalVisual.dispatch(eventAdd_, label_.get());
    VisualSignals::signalVisual.dispatch(eventAdd_, tick_.get());
}

OutlineElement::~OutlineElement() {
    clearOutliner();
}

void OutlineElement::update(double val, double pos, bool horyzOutliner, bool isFirstElement, bool isSpecial) {
    runtime::Quad* mark = tick();
    runtime::ui::Label* text = label();
    if (!mark || !text || !std::isfinite(val) || !std::isfinite(pos)) {
        return;
    }
    const QString value = millimetres(val);
    text->setText(value);
    // Tests the rounded text, so 0.4 mm counts as zero and hides the number.
    labelWanted_ = !isFirstElement && value != QLatin1String("0") && value != QLatin1String("-0");

    // Each number sits clear of every line: above the horizontal bar, between the vertical bar and
    // the carcass, right of the carcass for rails and drawers; centred on the middle of its span.
    if (horyzOutliner) {
        mark->setWidth(TICK_THICKNESS);
        mark->setHeight(TICK_SIZE);
        mark->setPosition(pos, Outliner::DELTA_Y);
        // The span ends at pos: with pos 100 and val 40 its middle is 80, so the 60-wide box
        // starts at x 50.
        text->setPosition(pos - val / 2 - LABEL_WIDTH / 2, Outliner::DELTA_Y - LABEL_HEIGHT);
    } else {
        const double rightSide = Data::toPoints(Data::REAL_WIDHT);
        mark->setHeight(TICK_THICKNESS);
        mark->setWidth(TICK_SIZE);
        mark->setPosition(isSpecial ? rightSide : Outliner::DELTA_X, pos);
        // Centre of the number: -20 left of the carcass, or 24 points beyond its right side.
        const double middle = isSpecial ? rightSide + RIGHT_NUMBER_CENTRE : Outliner::DELTA_X / 2.0;
        text->setPosition(middle - LABEL_WIDTH / 2, pos - val / 2 - LABEL_HEIGHT / 2);
    }
    // Needed because labelWanted_ may have changed; an element hidden earlier stays hidden through
    // updates.
    applyVisibility();
}

// The remove command goes out before disposal, while the pointers it carries are still valid.
void OutlineElement::clearOutliner() {
    if (runtime::ui::Label* text = label()) {
        VisualSignals::signalVisual.dispatch(eventRemove_, text);
    }
    if (runtime::Quad* mark = tick()) {
        VisualSignals::signalVisual.dispatch(eventRemove_, mark);
    }
    label_.dispose();
    tick_.dispose();
}

void OutlineElement::hide() {
    shown_ = false;
    applyVisibility();
}

void OutlineElement::show() {
    shown_ = true;
    applyVisibility();
}

QString OutlineElement::text() const {
    const runtime::ui::Label* text = label();
    return text ? text->text() : QString();
}

bool OutlineElement::labelShown() const {
    const runtime::ui::Label* text = label();
    return text && text->visible();
}

void OutlineElement::applyVisibility() {
    if (runtime::Quad* mark = tick()) {
        mark->setVisible(shown_);
    }
    if (runtime::ui::Label* text = label()) {
        text->setVisible(shown_ && labelWanted_);
    }
}
