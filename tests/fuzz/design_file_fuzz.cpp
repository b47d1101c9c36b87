// libFuzzer entry for opening a design: the bytes arrive as a gallery download does, and design
// storage inflates, decodes, validates and replays them into a fresh carcass editor, door editor,
// built-in controller, price model and 2D layer stack (display objects only, no GL; the 3D view,
// whose textures take most of a run to load, stays out). A design that is refused must leave the
// design shown as it was; one that opens must hold only finite positions and sizes the editor
// takes, and must save again as a design that opens.
#include "FuzzSupport.h"
#include "Signals.h"
#include "rovu/controller/BuildInController.h"
#include "rovu/controller/CostController.h"
#include "rovu/controller/DataController.h"
#include "rovu/controller/DoorDataController.h"
#include "rovu/controller/SaveOpenController.h"
#include "rovu/controller/StateController.h"
#include "rovu/data/DesignFile.h"
#include "rovu/data/DoorData.h"
#include "rovu/data/FileData.h"
#include "rovu/data/MainData.h"
#include "rovu/data/PristroykaData.h"
#include "rovu/items/MessageItem.h"
#include "rovu/main/Data.h"
#include "rovu/main/Visualizator.h"
#include "rovu/signals/BuildInSizeSignals.h"
#include "rovu/signals/MessageSignal.h"
#include "rovu/signals/NetworkSignals.h"
#include "runtime/display/Juggler.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TouchDispatcher.h"
#include "runtime/ui/Theme.h"
#include "runtime/ui/Toolkit.h"
#include "scheme/SchemeElement.h"
#include "support/RecordingAnalytics.h"
#include "support/TestDrawingArea.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

namespace {

// The layout and design values the start-up leaves, set again before every input.
void resetData() {
    testsupport::useTestDrawingArea();
    Data::REAL_DEPTH = 600;
    Data::REAL_LEFT = 300;
    Data::REAL_RIGHT = 300;
    Data::USING_COCOL = true;
    Data::LEFT_PRYSTROYKA_ROUND = false;
    Data::RIGHT_PRISTROYKA_ROUND = false;
    Data::BUILD_LEFT_PRYSTROYKA = false;
    Data::BUILD_RIGHT_PRISTROYKA = false;
    Data::USE_IN_BACK = false;
    Data::BUILD_IN_DOWN = false;
    Data::BUILD_IN_UP = false;
    Data::BUILD_IN_LEFT = false;
    Data::BUILD_IN_RIGHT = false;
    Data::doorsNum = 2;
    Data::doorsMounted = 0;
    Data::tempBitmapData = QImage();
    SchemeElement::DRAGVIUSAL_WID = 20;
}

// The program's objects that take part in opening a design, in start-up order.
struct Editors {
    Editors()
        : root(new runtime::Sprite),
          touches(*root),
          toolkit(*root, touches, juggler, QSizeF(1024, 600)),
          storage(analytics, &toolkit) {
        scene.addItem(root);
        toolkit.setTheme(std::make_shared<runtime::ui::Theme>());
        layers = new Visualizator;
        root->addChild(layers);
        carcass = std::make_unique<DataController>(touches);
        buildIn = std::make_unique<BuildInController>();
        doors = std::make_unique<DoorDataController>(touches);
        prices = std::make_unique<CostController>();
    }
    ~Editors() {
        prices.reset();
        doors.reset();
        buildIn.reset();
        carcass.reset();
    }

    // What the user sees of the design, as text: sizes, plinth, flags and every member of every board.
    QStringList shown() const {
        QStringList lines;
        lines << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                     .arg(Data::REAL_WIDHT)
                     .arg(Data::REAL_HEIGHT)
                     .arg(Data::REAL_DEPTH)
                     .arg(Data::USING_COCOL)
                     .arg(Data::REAL_COCOL)
                     .arg(Data::KOEF)
                     .arg(carcass->leftData().isOn())
                     .arg(carcass->rightData().isOn())
                     .arg(doors->dataDoorVector().size());
        const auto members = [&](const SchemeDataHolder& board) {
            for (const Store* store : {&board.verticalStore(), &board.horyzontalStore()}) {
                for (const StoreRecord& entry : *store) {
                    const SchemeElement& m = *entry.elementValue;
                    lines << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                                 .arg(m.elementType(), m.element(), m.uniqID(), m.parentBeginID(),
                                      m.parentEndID())
                                 .arg(m.position())
                                 .arg(m.posBegin())
                                 .arg(m.posEnd());
                }
            }
        };
        members(carcass->mainData());
        members(carcass->leftData());
        members(carcass->rightData());
        for (const auto& door : doors->dataDoorVector()) {
            members(*door);
        }
        return lines;
    }

    bool positionsFinite() const {
        bool finite = std::isfinite(Data::KOEF) && Data::KOEF > 0;
        const auto members = [&](const SchemeDataHolder& board) {
            for (const Store* store : {&board.verticalStore(), &board.horyzontalStore()}) {
                for (const StoreRecord& entry : *store) {
                    const SchemeElement& m = *entry.elementValue;
                    finite = finite && std::isfinite(m.position()) && std::isfinite(m.posBegin()) &&
                             std::isfinite(m.posEnd()) && std::isfinite(entry.elementPosition);
                }
            }
        };
        members(carcass->mainData());
        members(carcass->leftData());
        members(carcass->rightData());
        for (const auto& door : doors->dataDoorVector()) {
            members(*door);
        }
        return finite;
    }

    RecordingAnalytics analytics;
    QGraphicsScene scene;
    runtime::Sprite* root;
    runtime::TouchDispatcher touches;
    runtime::Juggler juggler;
    runtime::ui::Toolkit toolkit;
    SaveOpenController storage;
    Visualizator* layers = nullptr;
    std::unique_ptr<DataController> carcass;
    std::unique_ptr<BuildInController> buildIn;
    std::unique_ptr<DoorDataController> doors;
    std::unique_ptr<CostController> prices;
};

// The first carcass, as the start-up draws it.
void drawFirstCarcass() {
    Signals::signalData.dispatch(Signals::DATA_NEW_ROVU, 2000, 2400);
    BuildInSizeSignals::biildinSignal.dispatch(BuildInSizeSignals::CHANGE_COCOL_ENABLE, true);
    Signals::signalData.dispatch(Signals::DATA_SET_COCOL, 80, 0);
    Signals::signalData.dispatch(Signals::DATA_NEW_ROVU, 2000, 2400);
    Data::doorsNum = 2;
    Signals::signalData.dispatch(Signals::DOOR_CREATE, 0, 0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startApplication();
    // Design storage keeps nothing on disk while opening, but its folders must not be the user's.
    static QTemporaryDir storage;
    qputenv("ROVU_STORAGE_DIR", storage.path().toUtf8());
    qputenv("ROVU_DOCUMENTS_DIR", storage.path().toUtf8());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    resetData();
    Editors editors;
    drawFirstCarcass();
    const QStringList before = editors.shown();

    bool refused = false;
    bool opened = false;
    runtime::ConnectionList probes;
    probes +=
        MessageSignal::messageSignal.add([&](const QString&, const std::shared_ptr<MessageItem>& notice) {
            refused = refused || (notice && notice->itemCode == 5);
        });
    probes += StateController::stateChanger.add([&](const QString& command, const QString&, bool) {
        opened = opened || command == StateController::FADE_DOORS;
    });
    NetworkSignals::netoworGallerySignal.dispatch(NetworkSignals::LOADED_ONE_FILE_COMPLETE,
                                                  fuzz::bytesOf(data, size), QImage(), QImage());
    // The bytes are decoded off the interface thread and replayed once that is done.
    while (editors.storage.isOpening()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }

    fuzz::check(refused != opened, "a download is either refused with the server notice or opened");
    if (refused) {
        fuzz::check(editors.shown() == before, "a refused design leaves the design shown as it was");
        return 0;
    }
    fuzz::check(DataController::validSize(Data::REAL_WIDHT) && DataController::validSize(Data::REAL_HEIGHT) &&
                    DataController::validSize(Data::REAL_DEPTH),
                "an opened design has sizes the editor takes");
    fuzz::check(editors.positionsFinite(), "an opened design holds only finite positions");
    const auto saved = DesignFile::encode(editors.storage.designRecord().design());
    fuzz::check(saved.ok(), "an opened design saves");
    const QByteArray bytes(reinterpret_cast<const char*>(saved->data()),
                           static_cast<qsizetype>(saved->size()));
    const DesignFile::Decoded again = DesignFile::decode(bytes);
    fuzz::check(again.design && FileData(editors.analytics).sizesOf(*again.design),
                "an opened design saves as a design that opens");
    return 0;
}
