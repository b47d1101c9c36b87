/*
 * Lays out a label and a picker side by side and fills the picker from catalogue sets. Each set
 * becomes a map whose title is the text shown, while its other values travel with the row.
 */
#include "iface/elements/DropDownElement.h"

#include "rovu/main/Data.h"
#include "runtime/ui/HorizontalLayout.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/ListCollection.h"
#include "runtime/ui/PickerList.h"

DropDownElement::DropDownElement(const QString& label)
    : picker(new runtime::ui::PickerList), label_(new runtime::ui::Label(label)) {
    using namespace runtime::ui;
    auto line = std::make_shared<HorizontalLayout>();
    line->setGap(kGap);
    line->setVerticalAlign(VerticalAlign::Middle);
    setLayout(line);

    label_->addStyleName(LABEL_STYLE);
    label_->setWordWrap(true);
    // Equal shares split the line between label and picker; long label text wraps within its half.
    label_->layoutData().percentWidth = 50;
    picker->layoutData().percentWidth = 50;
    // Has to be the same key that setSets writes the title under, or the picker finds no text to
    // show.
    picker->setLabelField(TITLE_FIELD);
    picker->setPopUpPlacement(PickerList::PopUpPlacement::VerticalCentre);
    addChild(label_);
    addChild(picker);
}

DropDownElement::~DropDownElement() = default;

void DropDownElement::setStrings(const QString& label) {
    label_->setText(label);
}

void DropDownElement::setSets(const std::vector<CatalogueSet>& sets) {
    QVariantList rows;
    for (const CatalogueSet& set : sets) {
        rows.append(QVariantMap{{TITLE_FIELD, set.title},
                                {QStringLiteral("door_multy"), set.door_multy},
                                {QStringLiteral("rovu_multy"), set.rovu_multy},
                                {QStringLiteral("consta_add"), set.consta_add}});
    }
    // A new collection replaces the former one on each call, so rows never accumulate; no sets
    // means an empty picker.
    picker->setDataProvider(std::make_shared<runtime::ui::ListCollection>(std::move(rows)));
}
