#include "iface/elements/BackFonPositioner.h"

#include "Signals.h"
#include "rovu/main/Data.h"
#include "rovu/signals/IfaceSingnals.h"
#include "runtime/ui/BaseTheme.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/ScrollContainer.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/VerticalLayout.h"

namespace {

runtime::ui::Slider* makeSlider(double minimum, double maximum, double value,
                                runtime::ui::Direction direction) {
    auto* slider = new runtime::ui::Slider;
    slider->setDirection(direction);
    slider->setRange(minimum, maximum);
    slider->setValue(value);
    return slider;
}

}  // namespace

BackFonPositioner::BackFonPositioner()
    : vertical_(makeSlider(-kOffsetRange, kOffsetRange, kDefaultOffset, runtime::ui::Direction::Vertical)),
      horizontal_(
          makeSlider(-kOffsetRange, kOffsetRange, kDefaultOffset, runtime::ui::Direction::Horizontal)),
      size_(makeSlider(0, kMaxScale, kDefaultScale, runtime::ui::Direction::Horizontal)),
      sizeCaption_(new runtime::ui::Label),
      done_(new runtime::ui::Button) {
    using namespace runtime::ui;
    auto* panel = new ScrollContainer;
    panel->addStyleName(CONTAINER_STYLE);
    auto layout = std::make_shared<VerticalLayout>();
    layout->setHorizontalAlign(HorizontalAlign::Justify);
    layout->setGap(5);
    layout->setPadding(10);
    panel->setLayout(layout);
    // A column: it scrolls only up and down, so its items take its width.
    panel->setHorizontalScrollPolicy(ScrollPolicy::Off);
    // The panel takes the place of the tab column and the step screens below the header, which
    // the frame hides meanwhile; it ends above the banner.
    panel->setSize(Data::TABS_WIDTH, Data::CONTAINER_HEIGHT);
    // Its style name has no look of its own: the step column's colour, so the captions read.
    panel->setBackgroundSkin(Skin::flat(BaseTheme::kBackgroundColor));

    vertical_->setHeight(100);
    done_->addStyleName(DONE_STYLE);
    panel->addItem(new Label(QStringLiteral("y")));
    panel->addItem(vertical_);
    panel->addItem(new Label(QStringLiteral("x")));
    panel->addItem(horizontal_);
    panel->addItem(sizeCaption_);
    panel->addItem(size_);
    panel->addItem(done_);
    container_ = panel;
    readTexts();

    connections_ += vertical_->changed().add([this] { sendPosition(); });
    connections_ += horizontal_->changed().add([this] { sendPosition(); });
    connections_ += size_->changed().add([this] { sendScale(); });
    connections_ += done_->triggered().add(
        [] { IfaceSingnals::ifaceSignal.dispatch(IfaceSingnals::FINISH_POSITIONER, nullptr); });
    connections_ += Signals::langugaeUpade.add([this](const QString&, const QString&) { readTexts(); });
}

// Deletes the panel if it has no parent; the reference is null if a tree has already deleted it.
BackFonPositioner::~BackFonPositioner() {
    // A panel still on the frame belongs to the frame's tree from here on.
    if (runtime::ui::ScrollContainer* panel = container_.get(); panel && !panel->parent()) {
        delete panel;
    }
}

runtime::DisplayObject* BackFonPositioner::container() {
    return container_.get();
}

void BackFonPositioner::readTexts() {
    if (!container_) {
        return;
    }
    sizeCaption_->setText(Data::getString(SIZE_KEY));
    done_->setLabel(Data::getString(DONE_KEY));
}

void BackFonPositioner::reset() {
    // Without a panel the slider pointers dangle, so nothing may be touched.
    if (!container_) {
        return;
    }
    // Each setter can send its own message. From offsets x 30, y 50 and scale 1.5, listeners get
    // scale 1, then position (30, 0), then (0, 0).
    size_->setValue(kDefaultScale);
    vertical_->setValue(kDefaultOffset);
    horizontal_->setValue(kDefaultOffset);
}

void BackFonPositioner::sendPosition() {
    // Both offsets go out together, horizontal first, whichever slider moved, so a listener needs
    // no memory of the other one.
    Signals::backFonSignal.dispatch(Signals::CHANGE_POS, QString(), horizontal_->value(), vertical_->value(),
                                    nullptr);
}

void BackFonPositioner::sendScale() {
    // The scale travels in the first number; the second is a fixed 0.
    Signals::backFonSignal.dispatch(Signals::CHANGE_SCALE, QString(), size_->value(), 0, nullptr);
}
