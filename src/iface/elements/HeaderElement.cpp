#include "iface/elements/HeaderElement.h"

#include "iface/newtheme/NewTheme.h"
#include "rovu/data/ElementData.h"
#include "rovu/main/Data.h"
#include "runtime/display/Image.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Callout.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/Skin.h"
#include "runtime/ui/ThemeMetrics.h"
#include "runtime/ui/Toolkit.h"
#include "runtime/ui/VerticalLayout.h"

namespace {

QImage blankPicture() {
    QImage white(HeaderElement::kBlankSide, HeaderElement::kBlankSide, QImage::Format_ARGB32_Premultiplied);
    white.fill(Qt::white);
    return white;
}

// Every material shows on the same small square of the header, whatever its picture's size: a
// picture at its own size would push the header's other widgets off the bar.
runtime::ui::Skin faceOf(const QImage& picture) {
    return runtime::ui::Skin::stretched(runtime::Texture::fromImage(picture))
        .withSize(HeaderElement::kBlankSide, HeaderElement::kBlankSide);
}

}  // namespace

HeaderElement::HeaderElement() : button_(new runtime::ui::Button), picture_(blankPicture()) {
    // The face is the material's picture alone, also when it came before the header showed the
    // picker: the theme's default button look would cover it with a blank button.
    button_->setThemeStyled(false);
    button_->setDefaultSkin(faceOf(picture_));
    // The small face is a whole finger's target.
    const runtime::ui::ThemeMetrics metrics;
    button_->setMinTouchSize(metrics.gridUnit, metrics.gridUnit);
    tapped_ = button_->triggered().add([this] { openCallout(); });
}

HeaderElement::~HeaderElement() {
    // A button still on the header belongs to the header's tree from here on.
    if (button_ && !button_->parent()) {
        delete button_.get();
    }
}

void HeaderElement::setData(const ElementData& data) {
    // Another material may have been shown before: nothing of it stays.
    captionKey_ = data.headerKey();
    name_ = data.elementName;
    picture_ = data.elementTexture.isNull() ? blankPicture() : data.elementTexture;
    if (button_) {
        button_->setDefaultSkin(faceOf(picture_));
    }
}

QString HeaderElement::infoText() const {
    return name_.isEmpty() ? QString() : Data::getString(captionKey_) + QLatin1Char(' ') + name_;
}

void HeaderElement::openCallout() {
    using namespace runtime::ui;
    Toolkit* toolkit = Toolkit::of(button_.get());
    if (!toolkit) {
        return;
    }
    const double side = 0.7 * Data::STAGE_HEI;
    auto layout = std::make_shared<VerticalLayout>();
    layout->setGap(10);
    auto* group = new LayoutGroup;
    group->setLayout(layout);
    auto* label = new Label(infoText());
    label->addStyleName(NewTheme::TIP_LABEL);
    group->addChild(label);
    auto* image = new runtime::Image(runtime::Texture::fromImage(picture_));
    image->setWidth(side);
    image->setHeight(side);
    group->addChild(image);
    group->setWidth(side);
    Callout::show(*toolkit, group, button_.get(), false);
}
