#include "rovu/items/MessageListPicker.h"

#include "iface/newtheme/NewThemeRoot.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/DefaultItemRenderer.h"
#include "runtime/ui/List.h"

#include <QVariantMap>

#include <algorithm>

Q_DECLARE_METATYPE(runtime::TexturePtr)

MessageListPicker::MessageListPicker() {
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

void MessageListPicker::draw() {
    // The drop-down is as tall as its rows, up to a few.
    const int rows = dataProvider() ? dataProvider()->length() : 0;
    setRowLimit(std::clamp(rows, 1, kMostRowsInView));
    PickerList::draw();
}

void MessageListPicker::initialize() {
    PickerList::initialize();
    button()->setDefaultIcon(NewThemeRoot::icon(NewThemeRoot::errorIco));
    list()->setItemRendererInitializer([](runtime::ui::ItemRenderer& renderer) {
        auto* row = dynamic_cast<runtime::ui::DefaultItemRenderer*>(&renderer.control());
        if (!row) {
            return;
        }
        row->setLabelField(kLabelField);
        // Atlas icons are drawn at two pixels per point.
        row->setIconFunction([](const QVariant& data) {
            const auto texture = data.toMap().value(kIconField).value<runtime::TexturePtr>();
            return texture ? NewThemeRoot::icon(texture) : runtime::ui::Skin();
        });
    });
}
