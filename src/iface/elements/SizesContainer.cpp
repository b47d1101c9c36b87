/*
 * Fills a row with three pairs of icon and text on the first call that brings values, and from
 * then on only replaces the texts.
 */
#include "iface/elements/SizesContainer.h"

#include "rovu/main/Rovu.h"
#include "runtime/assets/AssetManager.h"
#include "runtime/display/Image.h"
#include "runtime/ui/HorizontalLayout.h"
#include "runtime/ui/Label.h"

using namespace runtime::ui;

SizesContainer::SizesContainer(double width) : rowWidth_(width) {
    auto row = std::make_shared<HorizontalLayout>();
    row->setVerticalAlign(VerticalAlign::Middle);
    setLayout(row);
    setWidth(width);
}

void SizesContainer::setData(const QString& width, const QString& height, const QString& depth) {
    // build() fills all three entries in one pass, so the first one answers for the rest. Building
    // again would add a second set of children.
    if (!texts_[0]) {
        build();
    }
    texts_[0]->setText(width);
    texts_[1]->setText(height);
    texts_[2]->setText(depth);
}

void SizesContainer::build() {
    const char* icons[] = {"width", "height", "depth"};
    for (int i = 0; i < 3; ++i) {
        auto* icon =
            new runtime::Image(Rovu::assets ? Rovu::assets->findTexture(QLatin1String(icons[i])) : nullptr);
        icon->setWidth(kIconSide);
        icon->setHeight(kIconSide);
        addChild(icon);
        texts_[i] = new Label;
        texts_[i]->addStyleName(TEXT_STYLE);
        // A third of the row less its icon: a row 300 wide leaves 74 for each text.
        texts_[i]->setWidth(rowWidth_ / 3 - kIconSide);
        addChild(texts_[i]);
    }
}
