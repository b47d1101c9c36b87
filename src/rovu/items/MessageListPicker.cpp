#include "rovu/items/MessageListPicker.h"

#include "runtime/ui/Button.h"
#include "runtime/ui/List.h"

MessageListPicker::MessageListPicker(runtime::ui::Skin icon) : icon_(std::move(icon)) {
    // The button never names a notice: the sign says there are some.
    setLabelFunction([](const QVariant&) { return QString(); });
    // The drop-down would otherwise take the width of the icon button.
    opened_ = opened().add([this] {
        if (list()) {
            list()->setWidth(kDropDownWidth);
        }
    });
}

MessageListPicker::~MessageListPicker() = default;

void MessageListPicker::initialize() {
    PickerList::initialize();
    button()->setDefaultIcon(icon_);
}
