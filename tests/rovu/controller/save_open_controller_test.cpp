// Design storage over the real editors, the price model and the 2D and 3D views, with the
// application storage and the documents folder in temporary folders: designs written, listed and
// opened again as the user sees them, damaged files, names and chosen files that are refused,
// pictures of the design, the settings file and the gallery.

#include "rovu/controller/HeaderController.h"
#include "rovu/controller/SaveOpenController.h"

#include "Signals.h"
#include "StartupSettings.h"
#include "quarlend/vizulizator/VisualizerSpace.h"
#include "rovu/controller/BuildInController.h"
#include "rovu/controller/CostController.h"
#include "rovu/controller/DataController.h"
#include "rovu/controller/DoorDataController.h"
#include "rovu/controller/LocalParserController.h"
#include "rovu/controller/StateController.h"
#include "rovu/controller/TipController.h"
#include "rovu/data/DesignFile.h"
#include "rovu/data/DoorData.h"
#include "rovu/data/DoorMaterialElement.h"
#include "rovu/data/MainData.h"
#include "rovu/data/PristroykaData.h"
#include "rovu/data/elements/RovuElement.h"
#include "rovu/data/elements/RovuElementData.h"
#include "rovu/items/MessageItem.h"
#include "rovu/main/Data.h"
#include "rovu/main/Visualizator.h"
#include "rovu/signals/BuildInSizeSignals.h"
#include "rovu/signals/CostSignals.h"
#include "rovu/signals/MessageSignal.h"
#include "rovu/signals/NetworkSignals.h"
#include "rovu/signals/VisualSignals.h"
#include "runtime/amf/Array.h"
#include "runtime/amf/FileCodec.h"
#include "runtime/amf/Object.h"
#include "runtime/ui/Alert.h"
#include "runtime/ui/UiFixture.h"
#include "scheme/BoardTestKit.h"
#include "support/AppTextTable.h"
#include "support/BusRecorder.h"
#include "support/EventLoop.h"
#include "support/RecordingAnalytics.h"
#include "support/TestDrawingArea.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGraphicsScene>
#include <QTemporaryDir>
#include <QUuid>

#include <cmath>

namespace {

using B = BuildInSizeSignals;
using S = SaveOpenController;

// The side doubles as a tag: tests tell which picture came back by its width (64, 32, 24), so two
// pictures in one test get different sides.
QImage picture(QRgb colour, int side = 16) {
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// A path that cannot be opened reads as an empty array, just like an empty file, so tests that
// care whether a file exists ask QFileInfo as well.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the parent folder first and replaces any earlier content. The ASSERT leaves only this
// helper, so after a failure the calling test still runs on with the failure recorded.
void writeAll(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The controllers talk to each other through static signals and the static fields of Data, so the
// fixture builds a complete set for one test, drives it by dispatching signals and reads the
// outcome from Data, the boards and the files. Those statics outlive a test, which is why both
// constructor and destructor put them into a known state.
class StorageTest : public UiFixture {
  protected:
    StorageTest() {
        // Set before any controller is built, so that a path worked out in a constructor already
        // points into the temporary folders.
        qputenv("ROVU_STORAGE_DIR", storageDir.path().toUtf8());
        qputenv("ROVU_DOCUMENTS_DIR", documentsDir.path().toUtf8());
        testsupport::useTestDrawingArea();
        // Tests change several of these fields (REAL_LEFT, the round flags, doorsNum,
        // tempBitmapData), so the starting values are written out here and not inherited from the
        // test that ran before.
        Data::REAL_DEPTH = 400;
        Data::REAL_LEFT = 300;
        Data::REAL_RIGHT = 300;
        Data::USING_COCOL = true;
        Data::LEFT_PRYSTROYKA_ROUND = false;
        Data::RIGHT_PRISTROYKA_ROUND = false;
        Data::doorsNum = 2;
        Data::tempBitmapData = QImage();
        Data::ROUNDED = nullptr;
        SchemeElement::DRAGVIUSAL_WID = 20;
        // In the order of the start-up: the 3D view, design storage, then the views and editors.
        space = std::make_unique<VisualizerSpace>(toolkit);
        storage = std::make_unique<SaveOpenController>(analytics, &toolkit);
        layers = add(new Visualizator);
        carcass = std::make_unique<DataController>(dispatcher);
        buildIn = std::make_unique<BuildInController>();
        doors = std::make_unique<DoorDataController>(dispatcher);
        prices = std::make_unique<CostController>();
        // Keeps just the codes of notices, in order of arrival. Tests compare the whole vector, so
        // a repeated or additional notice fails them as surely as a missing one.
        buses_ += MessageSignal::messageSignal.add(
            [this](const QString& command, const std::shared_ptr<MessageItem>& n) {
                if (command == MessageSignal::ADD_MESSAGE_ONCE && n)
                    notices.push_back(n->itemCode);
            });
        // One line for each slot answered while listing: "thumb 2" for a design with a picture,
        // "design 2" for one without, "empty 2" for no design. The lines pile up over several
        // listings, so a test clears slotRows before it lists again.
        buses_ +=
            S::savesingal.add([this](const QString& command, const QString& value, const QImage& image) {
                if (command == S::GOT_OPEN_ELEMENT || command == S::GOT_EMPTY_ELEMENT)
                    slotRows << (command == S::GOT_OPEN_ELEMENT ? (image.isNull() ? "design " : "thumb ")
                                                                : "empty ") +
                                    value;
            });
        // Unlike slotRows, this list is replaced by each new listing, so it holds the latest
        // folder content without being cleared by the test.
        buses_ +=
            S::saveBrowseSignal.add([this](const QString& command, const std::vector<QFileInfo>& files) {
                if (command == S::FILL_LIST_FILES) {
                    listed.clear();
                    for (const QFileInfo& file : files)
                        listed << file.fileName();
                }
            });
        // The names given here become the prefixes of the recorded lines, as in "visual: fade
        // doors". The recorder connects after the controllers, so a signal that a controller sends
        // while handling another is recorded before the one that caused it.
        recorder.watch("save", S::savesingal)
            .watch("data", Signals::signalData)
            .watch("state", StateController::stateChanger)
            .watch("visual", VisualSignals::signalVisual)
            .watch("gallery", NetworkSignals::netoworGallerySignal);
        // The starting design is 1500 wide, the width that several tests later read as "nothing
        // was opened". The recorder already listens by now, so tests clear it before the step they
        // check.
        draw(1500, 2000, 50);
    }

    // The controllers are taken down explicitly, in reverse order of their making, because guard_
    // and buses_ are declared last and would otherwise be destroyed before them. buses_ is cleared
    // while the vectors its callbacks write to still exist.
    ~StorageTest() override {
        prices.reset();
        doors.reset();
        buildIn.reset();
        carcass.reset();
        storage.reset();
        buses_.clear();
        Data::tempBitmapData = QImage();
        Data::doorsNum = 2;
        Data::doorsMounted = 0;
        qunsetenv("ROVU_STORAGE_DIR");
        qunsetenv("ROVU_DOCUMENTS_DIR");
    }

    // A new carcass as the size screen draws it: the sizes, the plinth at the new scale, the sizes again.
    static void draw(int width, int height, int plinthMm) {
        // The sizes go first because the plinth height is turned into drawing units at the scale
        // that this redraw sets.
        Signals::signalData.dispatch(Signals::DATA_NEW_ROVU, width, height);
        // With 0 only the switch is sent and no height, so Data::REAL_COCOL keeps the last one.
        // The first test below counts on that.
        if (plinthMm > 0) {
            B::biildinSignal.dispatch(B::CHANGE_COCOL_ENABLE, true);
            Signals::signalData.dispatch(Signals::DATA_SET_COCOL, plinthMm, 0);
        } else {
            B::biildinSignal.dispatch(B::CHANGE_COCOL_ENABLE, false);
        }
        Signals::signalData.dispatch(Signals::DATA_NEW_ROVU, width, height);
    }

    // A member placed as an opened design places it, mm from the carcass's top-left corner.
    QString place(const QString& type, const QString& kind, double mm, const QString& under = QString()) {
        // Builds the record an opened design would carry and sends it on the upload signal, so the
        // member takes the loading path and not the mouse path. The id returned is a fresh one,
        // which a caller can pass as `under` to hang a later member on this one.
        auto record = std::make_shared<RovuElementData>();
        record->elementType = type;
        record->element = kind;
        record->nameId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const bool vertical = type == SchemeElement::VERTICAL;
        // Records hold drawing units, so millimetres are multiplied by KOEF, and shown() divides
        // by it again. At a scale of 0.2 a shelf at 1000 mm would be stored as 200.
        record->position = mm * Data::KOEF;
        record->posBegin = 0;
        record->posEnd = (vertical ? Data::REAL_HEIGHT : Data::REAL_WIDHT) * Data::KOEF;
        // A vertical member runs from the top frame to the bottom one, a horizontal one from left
        // to right. `under` replaces the far end only: a shelf given a partition's id links to the
        // left frame and that partition, while posEnd still says the full width.
        record->parentBegin = carcass->frame(vertical ? "up" : "left")->uniqID();
        record->parentEnd = under.isNull() ? carcass->frame(vertical ? "down" : "right")->uniqID() : under;
        S::uploadSignal.dispatch(S::ADD_ROVU_ELEMENT, record);
        // Sent after the member has been added, because the record names its parents by id alone
        // and the links have to be looked up among members already on the board.
        S::uploadSignal.dispatch(S::FIND_PARENTS, nullptr);
        return record->nameId;
    }

    static void mount(std::uint32_t count) {
        // The dispatch carries two zeros and no count, so the number of doors has to be in Data
        // before it is sent.
        Data::doorsNum = count;
        Signals::signalData.dispatch(Signals::DOOR_CREATE, 0, 0);
    }
    // Slots count from 1 and the rows of the list from 0: what save(4) writes is opened by
    // openRow(3). A test calls list() in between, so that the rows reflect the files just written.
    static void save(int slot) { S::savesingal.dispatch(S::SAVE_DATA, QString::number(slot), QImage()); }
    static void list() { S::savesingal.dispatch(S::OPEN_LOAD_DIALOG, "", QImage()); }
    // An opening is decoded off the interface thread; these return once it has been replayed.
    void openRow(int row) {
        S::savesingal.dispatch(S::OPEN_DATA, QString::number(row), QImage());
        opened();
    }
    // Also used for deleting and rewriting, which start no opening; the wait then ends at once.
    void browse(const QString& command, const QString& path) {
        S::saveBrowseSignal.dispatch(command, {QFileInfo(path)});
        opened();
    }
    void download(const QByteArray& bytes) {
        NetworkSignals::netoworGallerySignal.dispatch(NetworkSignals::LOADED_ONE_FILE_COMPLETE, bytes,
                                                      QImage(), QImage());
        opened();
    }
    // Tests must not look at the design before this returns, because the dispatch that starts an
    // opening comes back while the file is still being decoded. For a refused row or file there is
    // nothing to wait for.
    void opened() {
        EXPECT_TRUE(runUntil([this] { return !storage->isOpening(); }));
    }
    QString slotPath(int slot) const {
        return storageDir.filePath("save/rovu" + QString::number(slot) + ".zvk");
    }
    // Takes the full file name, extension included, whereas the save command takes the bare name:
    // "Kitchen" is written as Kitchen.zvk.
    QString namedPath(const QString& name) const { return documentsDir.filePath("Zarvik/" + name); }
    // A key that is absent or holds no string gives an empty text, so a comparison with "1200"
    // fails without a null pointer being read.
    QString liveValue(const char* key) const {
        const std::string* text = storage->designRecord().store().string(key);
        return text ? QString::fromStdString(*text) : QString();
    }

    // What the user sees of the design: sizes, plinth, every member of every board in millimetres,
    // with identity, links, panel materials and pictures.
    QStringList shown() const {
        // Lengths kept in drawing units are divided by the scale and rounded to 0.01 mm, so that
        // the same design compares equal after a round trip: 999.9999999 times 100 rounds to
        // 100000 and gives 1000 again. Real shifts of a hundredth or more still show.
        QStringList lines;
        const double k = Data::KOEF;
        // The plinth height counts while the plinth is on; off, the last height is only kept for later.
        lines << QStringLiteral("size %1 x %2 x %3, plinth %4 %5, band %6 mm, ends %7 %8, round %9 %10")
                     .arg(Data::REAL_WIDHT)
                     .arg(Data::REAL_HEIGHT)
                     .arg(Data::REAL_DEPTH)
                     .arg(Data::USING_COCOL)
                     .arg(Data::USING_COCOL ? Data::REAL_COCOL : 0)
                     .arg(std::round(carcass->mainData().cocol() / k * 100) / 100)
                     .arg(carcass->leftData().isOn())
                     .arg(carcass->rightData().isOn())
                     .arg(Data::LEFT_PRYSTROYKA_ROUND)
                     .arg(Data::RIGHT_PRISTROYKA_ROUND);
        lines << QStringLiteral("built in %1%2%3%4%5")
                     .arg(Data::USE_IN_BACK)
                     .arg(Data::BUILD_IN_DOWN)
                     .arg(Data::BUILD_IN_UP)
                     .arg(Data::BUILD_IN_LEFT)
                     .arg(Data::BUILD_IN_RIGHT);
        // Lists the vertical members and then the horizontal ones in store order. The order is
        // part of the comparison, so a design reopened with its members shuffled does not count as
        // the same.
        const auto members = [&](const QString& board, SchemeDataHolder& holder) {
            for (const Store* store : {&holder.verticalStore(), &holder.horyzontalStore()}) {
                for (const StoreRecord& entry : *store) {
                    const RovuElementData& r = *entry.elementValue->serializData();
                    // The first call fills %1 to %5 in one pass, the three rounded numbers then
                    // take %6 to %8, and the last call sets both parent ids. Adding a field means
                    // renumbering what follows it.
                    QString line = QStringLiteral("%1: %2 %3 %4 %5 at %6 from %7 to %8, %9 - %10")
                                       .arg(board, r.elementType, r.element, r.additionalName, r.nameId)
                                       .arg(std::round(r.position / k * 100) / 100)
                                       .arg(std::round(r.posBegin / k * 100) / 100)
                                       .arg(std::round(r.posEnd / k * 100) / 100)
                                       .arg(r.parentBegin, r.parentEnd);
                    // Panel and picture are optional and are mentioned only when present, so a
                    // member that loses its material on the way yields a shorter line and fails
                    // the comparison.
                    if (r.profileData)
                        line += QStringLiteral(", panel %1 %2")
                                    .arg(r.profileData->nazva)
                                    .arg(r.profileData->price);
                    if (r.bitmapSerilized)
                        line += QStringLiteral(", picture %1").arg(r.bitmapSerilized->width);
                    lines << line;
                }
            }
        };
        members("main", carcass->mainData());
        members("left", carcass->leftData());
        members("right", carcass->rightData());
        // Doors are boards too and go through the same listing, under their own number, so a
        // missing or additional door with members changes the result.
        for (const auto& door : doors->dataDoorVector())
            members("door " + QString::number(door->doorNum()), *door);
        return lines;
    }

    // The two folders are declared first and therefore destroyed last, after the controllers that
    // read and write in them.
    QTemporaryDir storageDir;
    QTemporaryDir documentsDir;
    RecordingAnalytics analytics;
    std::unique_ptr<VisualizerSpace> space;
    std::unique_ptr<SaveOpenController> storage;
    // Handed to the fixture's add() and not deleted here; this is a plain pointer for tests to
    // use.
    Visualizator* layers = nullptr;
    std::unique_ptr<DataController> carcass;
    std::unique_ptr<BuildInController> buildIn;
    std::unique_ptr<DoorDataController> doors;
    std::unique_ptr<CostController> prices;
    std::vector<int> notices;
    QStringList slotRows;
    QStringList listed;
    BusRecorder recorder;

  private:
    board_test::DataGuard guard_;
    runtime::ConnectionList buses_;
};

// ---- Designs written and opened ----

TEST_F(StorageTest, AnOpenedDesignComesBackWithItsSizesAndPlinthOverTheDesignShown) {
    // The plinth the design is saved with, and the one on screen at the moment it is opened.
    struct Case {
        int plinth;
        int otherPlinth;
    };
    // The three cases are a plinth over one of another height, a design without a plinth over one
    // that has it, and a design with a plinth over one that has none.
    for (const Case c : {Case{80, 50}, Case{0, 50}, Case{80, 0}}) {
        draw(1200, 2200, c.plinth);
        place(SchemeElement::HORYZONTAL, RovuElement::POLKA, 1000);
        const QStringList a = shown();
        save(1);
        draw(1500, 2000, c.otherPlinth);
        list();
        // Cleared after the listing, so the fade lines checked below can come only from the
        // opening.
        recorder.clear();
        openRow(0);
        EXPECT_EQ(shown(), a) << "plinth " << c.plinth;
        // A design saved without a plinth does not overwrite the kept height: in the case {0, 50}
        // the value stays 50, while both cases saved at 80 bring 80 back.
        EXPECT_EQ(Data::REAL_COCOL, c.plinth > 0 ? 80 : c.otherPlinth) << "plinth " << c.plinth;
        // The doors fade out after every opening.
        EXPECT_TRUE(recorder.lines().contains("state: fade doors space"));
        EXPECT_TRUE(recorder.lines().contains("visual: fade doors"));
        // The live record now holds what is shown: saving and opening again gives the same design.
        EXPECT_EQ(liveValue("x"), "1200");
        EXPECT_EQ(liveValue("y"), "2200");
        save(2);
        // The screen is changed once more before the second opening, otherwise the comparison
        // would pass on what the first one left behind.
        draw(1500, 2000, c.otherPlinth);
        list();
        openRow(1);
        EXPECT_EQ(shown(), a) << "plinth " << c.plinth;
    }
    EXPECT_TRUE(notices.empty());
    EXPECT_TRUE(analytics.errors.empty()) << analytics.errorTexts().join("\n").toStdString();
}

TEST_F(StorageTest, AWrittenDesignReopensWithItsMembersLinksPricesAndFlags) {
    // The prices are given before anything is drawn, so the total noted further down is worked out
    // from them and can be compared after the reopening.
    for (const auto& [command, price] :
         {std::pair{CostSignals::SET_DSP_PRICE, 1234.5}, std::pair{CostSignals::SET_DVP_PRICE, 210.0},
          std::pair{CostSignals::SET_RAIL_PRICE, 55.25}, std::pair{CostSignals::SET_PROFILE_PRICE, 90.0}}) {
        CostSignals::countSignal.dispatch(command, price, 0);
    }
    draw(1800, 2400, 80);
    // Two of the horizontal members end at this partition and the third spans the carcass, so both
    // kinds of parent link pass through the file.
    const QString partition = place(SchemeElement::VERTICAL, RovuElement::POLKA, 900);
    place(SchemeElement::HORYZONTAL, RovuElement::POLKA, 600, partition);
    place(SchemeElement::HORYZONTAL, RovuElement::VESHALKA, 300, partition);
    place(SchemeElement::HORYZONTAL, RovuElement::YACHIK, 2000);
    // The boards listen to the signals while shown() reads the Data flags, so the test sets both
    // to keep them in step. REAL_LEFT is changed before the extension is switched on, so that it
    // is built 350 wide.
    Signals::signalData.dispatch(Signals::SET_LEFT_ROUND, 0, 0);
    Data::LEFT_PRYSTROYKA_ROUND = true;
    Data::REAL_LEFT = 350;
    B::biildinSignal.dispatch(B::CHANGE_LEFT_PRISTRYKA, true);
    B::biildinSignal.dispatch(B::CHANGE_BACK, true);
    B::biildinSignal.dispatch(B::CHANGE_LEFT, true);
    Data::USE_IN_BACK = Data::BUILD_IN_LEFT = true;
    // Picture, name and price of the door material have to be in place before mount() asks for the
    // doors.
    Data::tempBitmapData = picture(qRgb(200, 150, 100), 32);
    Data::tempDoorName = "Oak";
    Data::tempDoorPrice = 1500;
    mount(3);
    // Brings the door costs into the total before it is noted; the same request is repeated after
    // the reopening so that like is compared with like.
    Signals::signalData.dispatch(Signals::UPDATE_SUM_DOORS, 0, 0);
    const QStringList design = shown();
    const QString total = prices->totalText();
    // Without the extension and all three doors the comparisons below would pass while covering
    // much less.
    ASSERT_TRUE(carcass->leftData().isOn());
    ASSERT_EQ(doors->dataDoorVector().size(), 3u);

    // The files can match byte for byte only if nothing in them varies from save to save, such as
    // a time or the order of keys.
    save(4);
    save(5);
    EXPECT_EQ(readAll(slotPath(4)), readAll(slotPath(5))) << "two saves without a change";

    draw(1000, 1000, 0);
    // Price and material are overwritten before the opening, so an equal total and equal pictures
    // show that the values came from the file and were not simply left over.
    CostSignals::countSignal.dispatch(CostSignals::SET_DSP_PRICE, 1, 0);
    Data::tempBitmapData = QImage();
    list();
    openRow(3);
    // The 3D view asks for the door costs again when its door fade ends.
    Signals::signalData.dispatch(Signals::UPDATE_SUM_DOORS, 0, 0);
    EXPECT_EQ(shown(), design);
    EXPECT_EQ(prices->totalText(), total);
    EXPECT_EQ(Data::BUILD_LEFT_PRYSTROYKA, true);

    // Slot 6 is written from the reopened design. Equal bytes also cover values that shown() does
    // not list.
    save(6);
    EXPECT_EQ(readAll(slotPath(6)), readAll(slotPath(4))) << "opening and saving again loses nothing";
    EXPECT_TRUE(analytics.errors.empty()) << analytics.errorTexts().join("\n").toStdString();
}

TEST_F(StorageTest, AnOpenedDesignNamesItsCarcassMaterialsAsTheyWereChosen) {
    HeaderController header;
    QStringList toPrices;
    // Gathers the names sent with the two final updates, which is how the chosen materials are
    // passed on.
    const runtime::ScopedConnection watch =
        HeaderController::pickerSignal.add([&](const QString& command, const QString& name, const QImage&) {
            if (command == HeaderController::UPDATE_DSP_FINAL ||
                command == HeaderController::UPDATE_DVP_FINAL)
                toPrices << name;
        });
    // Chosen from the catalogue: the names, then the pictures as they download.
    const auto choose = [](const QString& chipboard, const QString& fibreboard, QRgb colour) {
        // The names go first because the picture signals that follow carry none: their last two
        // strings are null.
        HeaderController::pickerSignal.dispatch(HeaderController::CHANGE_DSP_NAME, chipboard, QImage());
        HeaderController::pickerSignal.dispatch(HeaderController::CHANGE_DVP_NAME, fibreboard, QImage());
        for (const QString& loaded : {NetworkSignals::DSP_LOADED, NetworkSignals::DVP_LOADED})
            NetworkSignals::networkSignal.dispatch(loaded, {}, picture(colour, 32), QString(), QString());
    };
    draw(1200, 2200, 80);
    choose("Wenge", "Brown hardboard", qRgb(90, 60, 40));
    save(1);
    // Both materials are changed before the opening, so neither name can be right by being left
    // alone.
    choose("Light oak", "White hardboard", qRgb(230, 220, 190));
    list();
    toPrices.clear();
    openRow(0);
    EXPECT_EQ(header.dsp().elementName, "Wenge");
    EXPECT_EQ(header.dvp().elementName, "Brown hardboard");
    // A name may be sent several times during one opening. Only the first of each is kept, so what
    // counts is which names were sent and in what order; a stray "Light oak" would still show up.
    toPrices.removeDuplicates();
    EXPECT_EQ(toPrices, (QStringList{"Wenge", "Brown hardboard"})) << "the price model lists them";
    EXPECT_TRUE(analytics.errors.empty()) << analytics.errorTexts().join("\n").toStdString();
}

TEST_F(StorageTest, SlotsAreListedInOrderWithDamagedAndForeignFilesAsEmpty) {
    // The alerts are compared by their wording, so the text table has to be loaded before one is
    // raised.
    useApplicationTextTable();
    recorder.clear();
    list();
    EXPECT_EQ(recorder.of("data").value(0), "data: clear iface list");
    EXPECT_EQ(slotRows, (QStringList{"empty 1", "empty 2", "empty 3", "empty 4", "empty 5", "empty 6",
                                     "empty 7", "empty 8"}));
    // Closes each alert it reports, so the next call returns only those raised since. items()
    // returns a list of its own, so closing an alert cannot disturb the loop.
    const auto openAlerts = [this] {
        QStringList messages;
        for (QGraphicsItem* item : scene.items()) {
            if (auto* alert = dynamic_cast<runtime::ui::Alert*>(item); alert && alert->isOpen()) {
                messages << alert->message();
                alert->close();
            }
        }
        return messages;
    };
    openRow(0);
    EXPECT_EQ(Data::REAL_WIDHT, 1500) << "an empty slot opens nothing";
    EXPECT_EQ(openAlerts(), QStringList{"This favourite slot holds no design."}) << "and says so";

    // The picture stays with the live design, so slots 3 and 6, made later without another
    // SET_THUMB, have it too.
    S::savesingal.dispatch(S::SET_THUMB, "", picture(qRgb(10, 20, 30), 40));
    save(2);
    // Slot 2 was saved at a width of 1500; slots 3 and 6 get 1100, so the width on screen tells
    // which slot was opened.
    draw(1100, 2100, 50);
    // A slot written as bare AMF3, without the zlib stream around it.
    auto bare =
        runtime::amf::FileCodec::encode(storage->designRecord().design(), runtime::amf::Container::Bare);
    ASSERT_TRUE(bare);
    writeAll(slotPath(3), QByteArray(reinterpret_cast<const char*>(bare->data()), qsizetype(bare->size())));
    writeAll(slotPath(5), "not a design at all");
    save(6);
    writeAll(slotPath(7), readAll(slotPath(6)).left(100));

    slotRows.clear();
    analytics.errors.clear();
    list();
    // Slots 1 and 4 have no file, 5 holds text and 7 is cut off after 100 bytes. All four look the
    // same to the user, but only the two unreadable files are logged as errors.
    EXPECT_EQ(slotRows, (QStringList{"empty 1", "thumb 2", "thumb 3", "empty 4", "empty 5", "thumb 6",
                                     "empty 7", "empty 8"}));
    ASSERT_EQ(storage->fileArray().size(), 8u);
    EXPECT_EQ(storage->fileArray()[1].fileName, "rovu2.zvk");
    EXPECT_EQ(storage->fileArray()[1].thumb.size(), QSize(40, 40));
    EXPECT_EQ(storage->fileArray()[4].fileName, "");
    EXPECT_EQ(analytics.errors.size(), 2u) << "slotRows 5 and 7";

    draw(1500, 2000, 50);
    openRow(2);
    EXPECT_EQ(Data::REAL_WIDHT, 1100) << "the bare slot opens";
    openRow(1);
    EXPECT_EQ(Data::REAL_WIDHT, 1500);
    // Row 4 is the damaged slot 5, while -1 and 8 lie outside the rows 0 to 7. The width has to
    // stay put for all three, yet only row 4 raises an alert.
    for (int row : {4, -1, 8}) {
        openRow(row);
        EXPECT_EQ(Data::REAL_WIDHT, 1500) << row;
    }
    EXPECT_EQ(openAlerts().filter("no design"), QStringList{"This favourite slot holds no design."})
        << "the damaged slot is told as empty; rows beyond the slots are no choice";
    EXPECT_TRUE(notices.empty());
}

TEST_F(StorageTest, NamedDesignsAreWrittenListedRewrittenOpenedAndDeletedInTheirFolder) {
    recorder.clear();
    // The request itself travels on saveBrowseSignal, which the recorder does not watch, so the
    // "save" lines are expected to be empty.
    S::saveBrowseSignal.dispatch(S::GET_OPEN_DIR, {});
    EXPECT_TRUE(recorder.of("save").isEmpty()) << "no folder yet: nothing is listed";
    EXPECT_TRUE(listed.isEmpty());

    recorder.clear();
    S::savesingal.dispatch(S::SAVE_BROWSE_DATA, "Kitchen", QImage());
    EXPECT_TRUE(QFileInfo::exists(namedPath("Kitchen.zvk")));
    // Storage hears the request first and closes the panel inside its dispatch.
    EXPECT_EQ(recorder.of("save"), (QStringList{"save: close apnel", "save: save browse data"}));
    EXPECT_EQ(listed, QStringList{"Kitchen.zvk"});
    EXPECT_EQ(analytics.events.back().value(0), "saved sd ");

    // The neighbours differ in one respect each: an extension in capitals, another file type, a
    // second design, and a folder whose name ends in .zvk. Only Hall joins the list, ahead of
    // Kitchen in alphabetical order.
    writeAll(namedPath("Kitchen.ZVK"), "x");
    writeAll(namedPath("notes.txt"), "x");
    writeAll(namedPath("Hall.zvk"), readAll(namedPath("Kitchen.zvk")));
    QDir().mkpath(namedPath("folder.zvk"));
    S::saveBrowseSignal.dispatch(S::GET_OPEN_DIR, {});
    EXPECT_EQ(listed, (QStringList{"Hall.zvk", "Kitchen.zvk"}));

    // Changes the live design so that a rewrite must alter the file. Hall is still the copy from
    // before, 1500 wide, which lets the two openings below tell the files apart.
    draw(1300, 1900, 50);
    const QByteArray before = readAll(namedPath("Kitchen.zvk"));
    browse(S::ASK_TO_REWRITE, namedPath("Kitchen.zvk"));
    EXPECT_NE(readAll(namedPath("Kitchen.zvk")), before);
    EXPECT_EQ(listed, (QStringList{"Hall.zvk", "Kitchen.zvk"}));

    browse(S::FILE_SELECTED, namedPath("Hall.zvk"));
    EXPECT_EQ(Data::REAL_WIDHT, 1500);
    browse(S::FILE_SELECTED, namedPath("Kitchen.zvk"));
    EXPECT_EQ(Data::REAL_WIDHT, 1300);

    browse(S::DELETE_FILE, namedPath("Hall.zvk"));
    EXPECT_FALSE(QFileInfo::exists(namedPath("Hall.zvk")));
    EXPECT_EQ(listed, QStringList{"Kitchen.zvk"});
    EXPECT_TRUE(notices.empty());
}

TEST_F(StorageTest, TypedNamesAndChosenFilesOutsideTheFolderAreRefused) {
    // Covers blank names, path parts, a typed extension, a control character and punctuation. In
    // the last name, ё (U+0451) lies outside the run from а to я (U+0430 to U+044F); the Cyrillic
    // name accepted below does not contain it.
    for (const char* name : {"", "   ", "a/b", "..", "../up", "x.zvk", "tab\there", "semi;colon", "ёлка"}) {
        notices.clear();
        S::savesingal.dispatch(S::SAVE_BROWSE_DATA, QString::fromUtf8(name), QImage());
        EXPECT_EQ(notices, std::vector<int>{7}) << name;
    }
    EXPECT_FALSE(QFileInfo::exists(documentsDir.filePath("Zarvik"))) << "nothing was written";
    EXPECT_TRUE(S::isTypedName(QString::fromUtf8("Шкаф в прихожей 2")));

    // An accepted name creates the folder and gives a real design to copy and to guard.
    S::savesingal.dispatch(S::SAVE_BROWSE_DATA, "Kitchen", QImage());
    writeAll(namedPath("notes.txt"), "notes");
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath("outside.zvk");
    writeAll(outside, readAll(namedPath("Kitchen.zvk")));
    const QByteArray kitchen = readAll(namedPath("Kitchen.zvk"));
    // The copy outside the folder is 1500 wide, so if it were opened the width would no longer be
    // 1300.
    draw(1300, 1900, 50);
    // The targets are a real design elsewhere, a file inside the folder with another extension,
    // the same file reached through "..", and a .zvk name one level above the folder. Each is
    // tried with deleting, opening and rewriting.
    for (const QString& target : {outside, namedPath("notes.txt"), namedPath("sub/../notes.txt"),
                                  documentsDir.filePath("Kitchen.zvk")}) {
        browse(S::DELETE_FILE, target);
        browse(S::FILE_SELECTED, target);
        browse(S::ASK_TO_REWRITE, target);
    }
    EXPECT_EQ(readAll(outside), kitchen);
    EXPECT_EQ(readAll(namedPath("notes.txt")), "notes");
    EXPECT_FALSE(QFileInfo::exists(documentsDir.filePath("Kitchen.zvk")));
    EXPECT_EQ(Data::REAL_WIDHT, 1300) << "nothing was opened";
    EXPECT_EQ(readAll(namedPath("Kitchen.zvk")), kitchen);
}

TEST_F(StorageTest, ADamagedFileLeavesTheDesignShownAndTheFileAsTheyWere) {
    // Encodes the design with a single key replaced. Such a file unpacks without trouble, so its
    // refusal has to come from checking the values and not from a broken container.
    const auto withKey = [this](const char* key, runtime::amf::Value value) {
        runtime::amf::Value design = storage->designRecord().design();
        design.toObject()->set(key, std::move(value));
        auto bytes = DesignFile::encode(design);
        return QByteArray(reinterpret_cast<const char*>(bytes->data()), qsizetype(bytes->size()));
    };
    save(1);
    const QByteArray good = readAll(slotPath(1));
    auto bare =
        runtime::amf::FileCodec::encode(storage->designRecord().design(), runtime::amf::Container::Bare);
    const QByteArray plain(reinterpret_cast<const char*>(bare->data()), qsizetype(bare->size()));
    std::vector<std::pair<QString, QByteArray>> damaged = {
        {"no koef", withKey("koef", nullptr)},
        {"no x", withKey("x", nullptr)},
        {"koef 0", withKey("koef", 0.0)},
        {"x not a number", withKey("x", "wide")},
        {"empty", QByteArray()},
        {"text", "this is not a design"},
    };
    // Cuts the compressed file at each length from 1 up to one byte short of the whole; length 0
    // is the "empty" case above.
    for (qsizetype n = 1; n < good.size(); ++n)
        damaged.emplace_back("zlib cut at " + QString::number(n), good.left(n));
    // The uncompressed form is cut at 1, 8, 15 and so on, so the data ends at many different
    // depths of the nested values and not just inside a zlib stream.
    for (qsizetype n = 1; n < plain.size(); n += 7)
        damaged.emplace_back("bare cut at " + QString::number(n), plain.left(n));

    // The design on screen differs from the saved one in size, shelf and doors, so even a
    // half-applied opening would change what shown() lists.
    draw(1400, 2100, 60);
    place(SchemeElement::HORYZONTAL, RovuElement::POLKA, 700);
    mount(2);
    const QStringList design = shown();
    for (const auto& [what, bytes] : damaged) {
        writeAll(namedPath("Damaged.zvk"), bytes);
        notices.clear();
        analytics.errors.clear();
        recorder.clear();
        browse(S::FILE_SELECTED, namedPath("Damaged.zvk"));
        // An ASSERT, because a design changed by one damaged file would make the results of all
        // later ones meaningless.
        ASSERT_EQ(shown(), design) << what.toStdString();
        EXPECT_EQ(readAll(namedPath("Damaged.zvk")), bytes) << what.toStdString();
        EXPECT_EQ(notices, std::vector<int>{4}) << what.toStdString();
        // The count is asserted first because the next line reads element 0.
        ASSERT_EQ(analytics.errors.size(), 1u) << what.toStdString();
        EXPECT_EQ(analytics.errors[0].first, "LOAD");
        // The doors fade after an opening that went through, so the missing line shows that the
        // replay never got that far.
        EXPECT_FALSE(recorder.lines().contains("visual: fade doors")) << what.toStdString();
    }
    // The same bytes from the gallery: the server's notice, the design untouched.
    notices.clear();
    // A download that cannot be read gives notice 5, where a chosen file gives 4.
    download(good.left(40));
    EXPECT_EQ(shown(), design);
    EXPECT_EQ(notices, std::vector<int>{5});
}

TEST_F(StorageTest, OnlyTheEightSlotsAreWrittenAndAFailedWriteIsToldAndClosesThePanel) {
    // Each text is tried twice: as the number toInt() makes of it, which is 0 for "2.5", "two" and
    // "", and then as it stands, so a text that is no whole number is refused in its raw form too.
    for (const char* slot : {"0", "9", "-1", "2.5", "two", ""}) {
        save(QString(slot).toInt());
        S::savesingal.dispatch(S::SAVE_DATA, slot, QImage());
    }
    EXPECT_FALSE(QFileInfo::exists(storageDir.filePath("save"))) << "no slot file outside 1 to 8";
    EXPECT_TRUE(recorder.of("save").filter("close apnel").isEmpty());

    save(8);
    EXPECT_TRUE(QFileInfo::exists(slotPath(8)));
    EXPECT_EQ(analytics.events.back().value(0), "saved favorite ");

    // The slot folder cannot be made: the user is told, the panel still closes, no saved event.
    QDir(storageDir.filePath("save")).removeRecursively();
    // A plain file takes the folder's name, so creating the folder fails whatever rights the test
    // runs with.
    writeAll(storageDir.filePath("save"), "a file where the folder should be");
    analytics.events.clear();
    recorder.clear();
    save(1);
    EXPECT_EQ(notices, std::vector<int>{4});
    EXPECT_TRUE(recorder.of("save").contains("save: close apnel"));
    EXPECT_TRUE(analytics.events.empty());
    ASSERT_FALSE(analytics.errors.empty());
    EXPECT_TRUE(analytics.errors.back().second.startsWith("SAVEDATA  ERROR 6"));
}

// ---- Pictures, settings, gallery ----

TEST_F(StorageTest, APictureIsSavedAsJpegAndAnExistingOneOnlyReplacedWhenTheUserSaysYes) {
    useApplicationTextTable();
    const QString hall = documentsDir.filePath("Zarvik/gallery/Hall.jpg");
    S::savesingal.dispatch(S::SAVE_SCREEN_SHOOT, "Hall", QImage());
    EXPECT_FALSE(QFileInfo::exists(hall)) << "no picture, nothing written";

    S::savesingal.dispatch(S::SAVE_SCREEN_SHOOT, "Hall", picture(qRgb(255, 0, 0), 64));
    QImage written(hall);
    ASSERT_EQ(written.size(), QSize(64, 64));
    // JPEG is lossy, so pure red need not come back as exactly 255.
    EXPECT_GT(qRed(written.pixel(10, 10)), 240);
    EXPECT_TRUE(recorder.of("save").contains("save: close scrheen shot panel"));
    EXPECT_EQ(analytics.events.back(), (QStringList{"SCREENSHOT", "event=saved"}));

    // The refusal comes first: it leaves the 64 pixel picture in place, so the second round is
    // prompted again and only then becomes 32 pixels wide. Answer 0 is the yes.
    for (int answer : {1, 0}) {
        recorder.clear();
        S::savesingal.dispatch(S::SAVE_SCREEN_SHOOT, "Hall", picture(qRgb(0, 0, 255), 32));
        runtime::ui::Alert* alert = storage->rewriteAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), "Warning");
        EXPECT_EQ(alert->message(), "A file with this name already exists. Replace it?");
        alert->close(answer);
        // The file is checked only after the toolkit has been validated, so that the answer to the
        // prompt has been carried out by then.
        toolkit.validate();
        EXPECT_EQ(QImage(hall).width(), answer == 0 ? 32 : 64) << answer;
        EXPECT_EQ(recorder.of("save").contains("save: close scrheen shot panel"), answer == 0) << answer;
    }
    // A second picture while the prompt is still open: the answer is for the last one.
    S::savesingal.dispatch(S::SAVE_SCREEN_SHOOT, "Hall", picture(qRgb(0, 255, 0), 16));
    S::savesingal.dispatch(S::SAVE_SCREEN_SHOOT, "Hall", picture(qRgb(0, 255, 0), 24));
    ASSERT_NE(storage->rewriteAlert(), nullptr);
    storage->rewriteAlert()->close(0);
    toolkit.validate();
    EXPECT_EQ(QImage(hall).width(), 24);

    S::savesingal.dispatch(S::SAVE_SCREEN_SHOOT, "../Hall", picture(qRgb(0, 0, 255)));
    // The list was not cleared in this test, so the single 7 also shows that the steps before
    // raised no notice.
    EXPECT_EQ(notices, std::vector<int>{7});
}

TEST_F(StorageTest, TheSettingsFileHoldsTheChosenValuesAndTheLiveFlags) {
    // These three are static and not reset by the fixture, so the test keeps their values and puts
    // them back itself.
    const bool tips = TipController::enableTips;
    const bool local = LocalParserController::localMode;
    const bool tile = Data::TILE;
    S::savesingal.dispatch(S::SAVE_LANG, "ru", QImage());
    S::savesingal.dispatch(S::SAVE_CURENCY, QString::fromUtf8("руб."), QImage());
    // Deliberately the opposite of Data::TILE below, so the stored value shows which of the two
    // was written.
    S::savesingal.dispatch(S::SAVE_TILE, "false", QImage());
    TipController::enableTips = false;
    LocalParserController::localMode = true;
    Data::TILE = true;
    const QString path = storageDir.filePath("settings/settings.txt");
    S::savesingal.dispatch("save settnigs", "", QImage());
    EXPECT_FALSE(QFileInfo::exists(path)) << "the command has its leading blank";
    S::savesingal.dispatch(S::SAVE_SETTINGS, "", QImage());
    TipController::enableTips = tips;
    LocalParserController::localMode = local;
    Data::TILE = tile;

    // A recorder of its own, so that errors from reading the file back are not mixed with those of
    // the controllers.
    RecordingAnalytics reader;
    const StartupSettings stored = StartupSettings::read(path, reader);
    EXPECT_EQ(stored.language, "ru");
    EXPECT_EQ(stored.currency, QString::fromUtf8("руб."));
    EXPECT_TRUE(stored.tile) << "the live flag, not the last \"Save tile\"";
    EXPECT_FALSE(stored.tips);
    EXPECT_TRUE(stored.local);
    EXPECT_TRUE(reader.errors.empty());
}

TEST_F(StorageTest, AFileOfAMillionNullDoorsIsRefusedBehindTheBusySignBeforeAnyDoorIsBuilt) {
    // 1 000 000 null entries under "doors" take about 1 KB; the door step used to build a slider
    // for each of them.
    runtime::amf::Value hostile = storage->designRecord().design();
    // An AMF3 null is a single byte and deflate shrinks a run of equal bytes about a thousandfold,
    // so a million entries come to roughly 1000 bytes, well below the 2048 checked here.
    auto doors = std::make_shared<runtime::amf::Array>();
    doors->dense.resize(1000000);
    hostile.toObject()->set("doors", doors);
    auto bytes = DesignFile::encode(hostile);
    ASSERT_TRUE(bytes.ok());
    EXPECT_LT(bytes->size(), 2048u);
    writeAll(namedPath("Doors.zvk"),
             QByteArray(reinterpret_cast<const char*>(bytes->data()), qsizetype(bytes->size())));

    // Three doors are mounted beforehand, so that a door step that ran even partly would show in
    // the count and in the boards.
    mount(3);
    const QStringList design = shown();
    notices.clear();
    recorder.clear();
    // Dispatched directly and not through browse(), which would wait until the opening is over and
    // the busy sign has gone.
    S::saveBrowseSignal.dispatch(S::FILE_SELECTED, {QFileInfo(namedPath("Doors.zvk"))});
    EXPECT_NE(storage->openingBusy().loaderAlert(), nullptr) << "the busy sign shows while the file is read";
    opened();
    EXPECT_EQ(storage->openingBusy().loaderAlert(), nullptr);
    EXPECT_EQ(notices, std::vector<int>{4});
    EXPECT_EQ(shown(), design);
    EXPECT_EQ(Data::doorsMounted, 3);
    // Refusal has to come before the number of doors is announced, not merely before the boards
    // change.
    EXPECT_FALSE(recorder.lines().contains("data: update doors num"));
    ASSERT_EQ(analytics.errors.size(), 1u);
    EXPECT_TRUE(analytics.errors[0].second.contains("1000000 doors"))
        << analytics.errors[0].second.toStdString();
}

TEST_F(StorageTest, TheGalleryGetsTheDesignBytesOnTheNextFramesAndADownloadOpens) {
    QByteArray sent;
    // Takes the place of the upload: it keeps the bytes handed over for the gallery, which later
    // serve as the download.
    runtime::ScopedConnection upload = NetworkSignals::netoworGallerySignal.add(
        [&](const QString& command, const QByteArray& bytes, const QImage& a, const QImage& b) {
            if (command == NetworkSignals::SEND_TO_GALLERY_GET_IMAGE) {
                sent = bytes;
                EXPECT_TRUE(a.isNull() && b.isNull());
            }
        });
    draw(1700, 2300, 50);
    S::savesingal.dispatch(S::SAVE_TO_WEB_GALLERY, "", QImage());
    EXPECT_TRUE(sent.isEmpty()) << "serialised 0.1 s later";
    // Moves the clock just past the 0.1 s delay; before that nothing has been sent.
    advance(0.12);
    ASSERT_FALSE(sent.isEmpty());
    const DesignFile::Decoded design = DesignFile::decode(sent);
    ASSERT_TRUE(design.design);
    EXPECT_EQ(*design.design->string("x"), "1700");
    // The thumbnail enters the design through SET_THUMB, which this test never sends.
    EXPECT_FALSE(design.design->has("thumb")) << "no favourite was saved";

    // Back to other sizes, so the 1700 by 2300 checked at the end must come from the downloaded
    // bytes.
    draw(1500, 2000, 50);
    download(sent);
    EXPECT_EQ(Data::REAL_WIDHT, 1700);
    EXPECT_EQ(Data::REAL_HEIGHT, 2300);
}

}  // namespace
