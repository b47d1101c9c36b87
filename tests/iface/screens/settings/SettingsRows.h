#pragma once

#include "iface/screens/settings/MainSettingSreen.h"
#include "runtime/ui/GroupedList.h"
#include "runtime/ui/ItemRenderer.h"

#include <algorithm>

// The row of the main settings list with that id, scrolled into view (null when there is none).
inline runtime::DisplayObject* settingsRowInView(MainSettingSreen& screen, const QString& id) {
    runtime::ui::GroupedList& list = *screen.settingList();
    list.validate();
    for (int group = 0; group < list.dataProvider()->groupCount(); ++group) {
        for (int item = 0; item < list.dataProvider()->itemCount(group); ++item) {
            if (list.dataProvider()->item(group, item).toMap().value(MainSettingSreen::ROW_ID) != id) {
                continue;
            }
            const runtime::DisplayObject& row = list.rendererFor(group, item)->control();
            const double top = row.getBounds(&list).top() + list.verticalScrollPosition();
            list.setScrollPosition(
                0, std::clamp(top - list.height() / 2, 0.0, list.maxVerticalScrollPosition()));
            list.validate();
            // The list hands its renderers round as it scrolls: the row's own one from here on.
            return &list.rendererFor(group, item)->control();
        }
    }
    return nullptr;
}
