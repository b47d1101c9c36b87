#pragma once

// The running program as the tests of zvkprice drive it: the program started against the demo server
// with the tips off, its pricing tool, a user's taps on its steps, and design files written by hand
// from the format, record by record.
#include "DesignPricing.h"

#include "iface/IfaceController.h"
#include "iface/IfaceMain.h"
#include "iface/elements/CatalogueList.h"
#include "rovu/data/elements/RovuElementData.h"
#include "rovu/main/Data.h"
#include "rovu/main/Rovu.h"
#include "runtime/amf/Array.h"
#include "runtime/amf/FileCodec.h"
#include "runtime/amf/Nodes.h"
#include "runtime/amf/Object.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TouchDispatcher.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/ItemRenderer.h"
#include "runtime/ui/ScreenNavigator.h"
#include "runtime/ui/TabBar.h"
#include "runtime/ui/ToggleButton.h"
#include "runtime/ui/Toolkit.h"

#include "support/EventLoop.h"
#include "support/RunningDevice.h"
#include "support/StartedProgram.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <utility>
#include <vector>

inline const Device kDevice{1024, 600, 160};

inline QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The running program, its pricing tool, and a user's taps on it. The frame clock is driven here.
class Running {
  public:
    explicit Running(const Device& device = kDevice)
        : device(device), program(device.options(), {{"tips", "false"}}) {}

    bool start() {
        if (!program.start()) {
            return false;
        }
        pricing = std::make_unique<DesignPricing>(*program.app);
        stage().setFrameTimerEnabled(false);
        return settle();
    }
    bool restart() {
        pricing.reset();
        program.restart(device.options());
        return start();
    }
    // Whatever the server sends on its own has arrived.
    bool settle() {
        return runUntil([this] { return pricing->settled(); });
    }

    runtime::Stage& stage() { return program.app->stage(); }
    IfaceMain& frame() { return *program.app->starter()->root()->ifaceController()->frame(); }

    // The step of a tab, shown by a tap on it.
    template <class Screen>
    Screen* step(int tab) {
        tap(stage(), *frame().tabs().tabAt(tab));
        stage().advanceFrame(1);
        return dynamic_cast<Screen*>(frame().navigator().activeScreen());
    }
    void tapRow(CatalogueList& list, int row) {
        Rovu::toolkit->validate();
        ASSERT_NE(list.rendererFor(row), nullptr);
        tap(stage(), list.rendererFor(row)->control());
    }
    // A finger put down on a tool, moved to the board point and lifted there.
    void dragTool(runtime::ui::Button& tool, QPointF onBoard) {
        Rovu::toolkit->validate();
        runtime::TouchDispatcher& touches = stage().touches();
        const QPointF from = tool.getBounds(nullptr).center();
        const QPointF to = onBoard + QPointF(Data::ROVU_X, Data::ROVU_Y);
        touches.touchBegan(from);
        for (int i = 1; i <= 8; ++i) {
            touches.touchMoved(from + (to - from) * (i / 8.0));
        }
        touches.touchEnded(to);
    }

    Device device;
    StartedProgram program;
    std::unique_ptr<DesignPricing> pricing;
};

// ---- A design file written by hand from the format ----

inline runtime::amf::Value record(const std::vector<std::pair<const char*, runtime::amf::Value>>& fields) {
    auto object = std::make_shared<runtime::amf::Object>(RovuElementData::ALIAS.toStdString());
    for (const auto& [name, value] : fields) {
        object->addSealed(name, value);
    }
    return object;
}

inline runtime::amf::Value panel(const char* name, double price) {
    auto object = std::make_shared<runtime::amf::Object>("com.rovu.data.DoorMaterialElement;;");
    object->addSealed("nazva", name);
    object->addSealed("price", price);
    return object;
}

inline runtime::amf::Value vectorOf(std::vector<runtime::amf::Value> records) {
    auto vector = std::make_shared<runtime::amf::ObjectVector>();
    vector->typeName = RovuElementData::ALIAS.toStdString();
    vector->items = std::move(records);
    return vector;
}

inline runtime::amf::Value frame(const char* name, double position, double begin, double end,
                                 const char* type, int door = -1) {
    std::vector<std::pair<const char*, runtime::amf::Value>> fields = {
        {"position", position},
        {"posBegin", begin},
        {"posEnd", end},
        {"elementType", type},
        {"additionalName", name},
        {"fixed", true},
        {"nameId", QStringLiteral("%1-%2").arg(name).arg(door).toStdString()}};
    if (door >= 0) {
        fields.push_back({"doorNum", door});
    }
    return record(fields);
}

// A design object as the file holds it: one zlib stream of one AMF3 value.
inline QByteArray encoded(const std::shared_ptr<runtime::amf::Object>& design) {
    const auto bytes = runtime::amf::FileCodec::encode(design, runtime::amf::Container::Zlib);
    return bytes ? QByteArray(reinterpret_cast<const char*>(bytes->data()), qsizetype(bytes->size()))
                 : QByteArray();
}

inline QString written(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() ? path : QString();
}
