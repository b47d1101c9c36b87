/*
 * Fills a list with the server's numbered room pictures and, when one is chosen, requests its
 * full-size image over the network bus. Each row is a ListItem holding both addresses; rowChosen()
 * takes the full one from it and then turns the 3D mode off.
 */
#include "iface/screens/settings/SelectFonScreen.h"

#include "Signals.h"
#include "rovu/items/ListItem.h"
#include "rovu/main/Data.h"
#include "rovu/signals/NetworkSignals.h"
#include "runtime/ui/List.h"
#include "runtime/ui/ListCollection.h"
#include "runtime/ui/Panel.h"

#include <algorithm>

QString SelectFonScreen::pictureAddress(int n) {
    return Data::domainNet + QStringLiteral("/server/interior/%1.jpg").arg(n);
}

QString SelectFonScreen::thumbnailAddress(int n) {
    return Data::domainNet + QStringLiteral("/server/interior/th/%1.jpg").arg(n);
}

void SelectFonScreen::initialize() {
    using namespace runtime::ui;
    BaseSettingsScreen::initialize();
    setTitleKey(QStringLiteral("open_fon"));
    QVariantList rows;
    // Pictures are numbered from 1, so row 0 is picture 1.
    for (int n = 1; n <= kRoomPictures; ++n) {
        rows << QVariant::fromValue(
            std::make_shared<ListItem>(QString(), pictureAddress(n), thumbnailAddress(n), QString()));
    }
    fonList = new List;
    fonList->addStyleName(LIST_STYLE);
    fonList->setDataProvider(std::make_shared<ListCollection>(rows));
    fonList->setHeight(Data::CONTAINER_HEIGHT);
    panel().addItem(fonList);
    // The rows keep the width of the step column's; centred in the wider settings column.
    const double side = std::max(0.0, (Data::TABS_WIDTH - Data::TABS_ACTUAL_WIDTH) / 2.0);
    fonList->setPaddings(side, side, side, side);
    subscriptions() += fonList->changed().add([this] { rowChosen(); });
}

void SelectFonScreen::rowChosen() {
    const int row = fonList->selectedIndex();
    // Clearing the selection below leaves index -1, which this check turns away should changed()
    // be raised for it.
    if (row < 0) {
        return;
    }
    const auto picture = fonList->dataProvider()->at(row).value<std::shared_ptr<ListItem>>();
    fonList->setSelectedIndex(-1);
    NetworkSignals::networkSignal.dispatch(NetworkSignals::LOAD_IMAGE, {}, QImage(),
                                           NetworkSignals::FON_LOADED, picture->url);
    Signals::signalData.dispatch(Signals::SET_3D_MODE_DISABLED, 0, 0);
}
