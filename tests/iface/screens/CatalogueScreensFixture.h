#pragma once

// The materials, filling and door steps as the running program has them: the first two steps'
// world with the door editor after them, a small catalogue in Data, and a log of what the screens
// send ("command value value" on the value buses, "command title" for names and "command address
// tag" for pictures).
#include "Signals.h"
#include "iface/StepsFixture.h"
#include "rovu/controller/AdControllerBase.h"
#include "rovu/controller/DoorDataController.h"
#include "rovu/controller/HeaderController.h"
#include "rovu/controller/TipController.h"
#include "rovu/items/ListItem.h"
#include "rovu/items/MessageItem.h"
#include "rovu/signals/CostSignals.h"
#include "rovu/signals/MessageSignal.h"
#include "runtime/ui/TabBar.h"
#include "runtime/ui/ToggleButton.h"

#include <memory>
#include <utility>
#include <vector>

class CatalogueScreensFixture : public StepsFixture {
  protected:
    // Tabs of the steps.
    static constexpr int kMaterialsTab = 2;
    static constexpr int kFillingTab = 3;
    static constexpr int kDoorsTab = 4;

    CatalogueScreensFixture() {
        doors = std::make_unique<DoorDataController>(dispatcher);
        // The door editor takes its door area from a redraw.
        Signals::signalData.dispatch(Signals::DATA_NEW_ROVU, Data::DEFAULT_WIDHT, Data::DEFAULT_HEIGHT);
        watch += Signals::signalData.add([this](const QString& command, double a, double b) {
            sent << QStringLiteral("%1 %2 %3").arg(command).arg(a).arg(b);
        });
        watch +=
            CostSignals::countSignal.add([this](const QString& command, double value, std::uint32_t extra) {
                sent << QStringLiteral("%1 %2 %3").arg(command).arg(value).arg(extra);
            });
        watch += Signals::visualCustom.add([this](const QString& command,
                                                  const std::shared_ptr<ListItem>& row) {
            sent << QStringLiteral("%1 %2 %3").arg(command, row ? row->url : "null", row ? row->special : "");
        });
        watch += HeaderController::pickerSignal.add([this](const QString& command, const QString& title,
                                                           const QImage&) { sent << command + " " + title; });
        watch += MessageSignal::messageSignal.add(
            [this](const QString& command, const std::shared_ptr<MessageItem>& item) {
                sent << QStringLiteral("%1 %2 %3").arg(command).arg(item->itemCode).arg(item->popUpFlag);
            });
        watch += AdControllerBase::adSignal.add([this](const QString& command) { sent << command; });
        watch += TipController::tipSignal.add(
            [this](const QString& command, runtime::DisplayObject* anchor, const QString&, const QString&) {
                sent << command;
                tips.emplace_back(command, anchor);
            });
    }
    ~CatalogueScreensFixture() override {
        watch.clear();
        TipController::gettipSignal.removeAll();
        doors.reset();
        Data::clearCatalogue();
        Data::doorsNum = 2;
        Data::doorsMounted = 0;
        Data::tempDoorName.clear();
        Data::tempDoorPrice = 0;
        Data::PROFILE_SET.clear();
    }

    static std::shared_ptr<ListItem> row(const QString& title, const QString& price,
                                         const QString& special = QString()) {
        const QString address = "http://catalogue.test/server/1/" + title + ".jpg";
        return std::make_shared<ListItem>(title, address, ListItem::thumbnailPath(address), price, special);
    }

    void goTo(int tab) { press(*frame().tabs().tabAt(tab)); }
    // The anchors the tips were asked for with this command, in order.
    std::vector<runtime::DisplayObject*> anchorsOf(const QString& command) const {
        std::vector<runtime::DisplayObject*> anchors;
        for (const auto& [sentCommand, anchor] : tips) {
            if (sentCommand == command) {
                anchors.push_back(anchor);
            }
        }
        return anchors;
    }
    // Only the lines that begin with one of these commands.
    QStringList sentOf(const QStringList& commands) const {
        QStringList lines;
        for (const QString& line : sent) {
            for (const QString& command : commands) {
                if (line == command || line.startsWith(command + " ")) {
                    lines << line;
                    break;
                }
            }
        }
        return lines;
    }

    std::unique_ptr<DoorDataController> doors;
    QStringList sent;
    std::vector<std::pair<QString, runtime::DisplayObject*>> tips;
    runtime::ConnectionList watch;
};
