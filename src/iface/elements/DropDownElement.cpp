/*
 * A caption and a picker share one row in equal halves, or stack when the row is too narrow for
 * either. Each draw with a set width measures both again, and the layout is replaced only when the
 * answer changes. The catalogue sets become the picker's rows, whose titles it shows.
 */
#include "iface/elements/DropDownElement.h"

#include "rovu/main/Data.h"
#include "runtime/ui/HorizontalLayout.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/ListCollection.h"
#include "runtime/ui/PickerList.h"
#include "runtime/ui/VerticalLayout.h"

DropDownElement::DropDownElement(const QString& label)
    : picker(new runtime::ui::PickerList), label_(new runtime::ui::Label(label)) {
    using namespace runtime::ui;
    arrange(true);
    label_->addStyleName(LABEL_STYLE);
    label_->setWordWrap(true);
    picker->setLabelField(TITLE_FIELD);
    picker->setPopUpPlacement(PickerList::PopUpPlacement::VerticalCentre);
    addChild(label_);
    addChild(picker);
}

DropDownElement::~DropDownElement() = default;

void DropDownElement::arrange(bool sideBySide) {
    using namespace runtime::ui;
    sideBySide_ = sideBySide;
    if (sideBySide) {
        auto line = std::make_shared<HorizontalLayout>();
        line->setGap(kGap);
        line->setVerticalAlign(VerticalAlign::Middle);
        setLayout(line);
    } else {
        auto column = std::make_shared<VerticalLayout>();
        column->setGap(kGap);
        column->setHorizontalAlign(HorizontalAlign::Justify);
        setLayout(column);
    }
    // Side by side, each takes half by percentage; in the column the shares are unset because
    // Justify already stretches both to the full width.
    const double share = sideBySide ? 50 : LayoutData::kUnset;
    label_->layoutData().percentWidth = share;
    picker->layoutData().percentWidth = share;
}

// Without an explicit width there is nothing to fit into, so the current arrangement stays.
void DropDownElement::draw() {
    // Each half must hold its text: the caption unbroken in its words, the picker's prompt or set
    // title whole. A narrower row stacks the caption over the picker, each the full width.
    if (!needsWidth()) {
        const double half = (explicitWidth() - kGap) / 2;
        // Widths left from an earlier layout are cleared first, so the comparison uses what each
        // control needs. With halves of 100, a caption of 80 and a picker of 120 stack.
        label_->clearExplicitWidth();
        picker->clearExplicitWidth();
        const bool fits = label_->width() <= half && picker->width() <= half;
        if (fits != sideBySide_) {
            arrange(fits);
        }
    }
    // Beside the picker the caption ends at it; above it, it starts where the picker starts.
    runtime::TextFormat format = label_->textFormat();
    const Qt::Alignment align = sideBySide_ ? Qt::AlignRight : Qt::AlignLeft;
    if (format.horizontalAlign != align) {
        format.horizontalAlign = align;
        label_->setTextFormat(format);
    }
    // Runs last so that the base class lays out with the arrangement just chosen.
    LayoutGroup::draw();
}

void DropDownElement::setStrings(const QString& label) {
    label_->setText(label);
}

// Rows keep the order of the sets, so a row's index is also its set's index; an empty vector
// leaves an empty list.
void DropDownElement::setSets(const std::vector<CatalogueSet>& sets) {
    QVariantList rows;
    for (const CatalogueSet& set : sets) {
        rows.append(QVariantMap{{TITLE_FIELD, set.title},
                                {QStringLiteral("door_multy"), set.door_multy},
                                {QStringLiteral("rovu_multy"), set.rovu_multy},
                                {QStringLiteral("consta_add"), set.consta_add}});
    }
    picker->setDataProvider(std::make_shared<runtime::ui::ListCollection>(std::move(rows)));
}
