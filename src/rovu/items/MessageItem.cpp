/*
 * Builds a notice's texts from its code, at construction and again whenever updateLanguage is
 * called. Since itemCode is kept, the texts can be rebuilt even after disposeError has cleared
 * them.
 */
#include "rovu/items/MessageItem.h"

#include "iface/newtheme/NewThemeRoot.h"
#include "rovu/main/Data.h"
#include "rovu/main/Rovu.h"
#include "runtime/assets/AssetManager.h"

#include <QJsonObject>

#include <algorithm>

MessageItem::MessageItem(int code, bool popUp)
    : itemCode(code), itemImage(NewThemeRoot::errorIco), popUpFlag(popUp) {
    updateLanguage();
}

void MessageItem::updateLanguage() {
    const QString code = QString::number(itemCode);
    itemName = Data::getErrorString(code, "header");
    itemGroup = Data::getErrorString(code, "group");
    itemDescrition = Data::getErrorString(code, "description");

    itemSolution = "\n" + Data::getString("solution") + "\n";
    // The solutions in the order of their numbers ("1", "2", ... "10"), numbered from 1.
    QStringList numbers;
    // Without assets the list stays empty and the solution block is only its heading.
    if (Rovu::assets) {
        numbers = Rovu::assets->getObject("errordata")
                      .value("errors")
                      .toObject()
                      .value(code)
                      .toObject()
                      .value("solution")
                      .toObject()
                      .keys();
    }
    // The keys arrive in text order, "1", "10", "2", and are put in number order. Keys that are
    // not numbers count as 0 and are ordered among themselves as text.
    std::sort(numbers.begin(), numbers.end(), [](const QString& a, const QString& b) {
        return a.toInt() != b.toInt() ? a.toInt() < b.toInt() : a < b;
    });
    int running = 1;
    for (const QString& number : numbers) {
        // The printed number closes gaps: keys "2" and "5" are shown as 1 and 2, while the key
        // still finds the text.
        itemSolution += "\n" + QString::number(running++) + ". " + Data::getSolutionString(code, number);
    }
}

void MessageItem::disposeError() {
    itemName.clear();
    itemGroup.clear();
    itemDescrition.clear();
    itemSolution.clear();
}
