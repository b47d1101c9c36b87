// The 3D view's materials, door fade and captures without GL: catalogue choices become picture
// requests, the replies become textures for the view, design storage and the header, mirror panels
// take the reflection, an opened design's doors fade on the hand-driven clock, and the captures send
// their pictures (the cleared ground only, with no GPU) in order.
#include "quarlend/vizulizator/VisualizerSpace.h"

#include "Signals.h"
#include "rovu/controller/HeaderController.h"
#include "rovu/controller/SaveOpenController.h"
#include "rovu/controller/StateController.h"
#include "rovu/data/elements/DoorProfileElement.h"
#include "rovu/items/ListItem.h"
#include "rovu/main/Data.h"
#include "rovu/main/Visualizator.h"
#include "rovu/signals/NetworkSignals.h"
#include "rovu/signals/SpaceSignals.h"
#include "runtime/gl3d/ColorMaterial.h"
#include "runtime/gl3d/ImageTexture.h"
#include "runtime/gl3d/Mesh.h"
#include "runtime/gl3d/PlanarReflection.h"
#include "runtime/gl3d/PlaneGeometry.h"
#include "runtime/gl3d/TextureMaterial.h"
#include "runtime/ui/Alert.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/UiFixture.h"
#include "scheme/BoardTestKit.h"
#include "support/AppTextTable.h"
#include "support/BusRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace runtime::gl3d;

namespace {

// Gives a picture of one flat, opaque colour. Most callers use only its size, because the tests
// follow a picture by its dimensions rather than by its contents.
QImage picture(int width, int height, QRgb colour = qRgb(120, 80, 40)) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Puts the same address in both fields, so an expected address holds whichever of the two the view
// reads. The tag stays empty unless a test passes one.
std::shared_ptr<ListItem> row(const QString& url, const QString& special = QString()) {
    auto item = std::make_shared<ListItem>();
    item->url = url;
    item->thumbURL = url;
    item->special = special;
    return item;
}

// Stands in for the parts of the program that send commands to the 3D view. The number travels in
// the first of the two numeric arguments; for a favourite save it is the slot, so 3 sent here
// comes back as the text "3" with SAVE_DATA.
void space(const QString& command, std::shared_ptr<ObjectContainer3D> mesh = nullptr, double a = 0) {
    SpaceSignals::visualizer3DSignal.dispatch(command, std::move(mesh), QPointF(0, 0), a, 0);
}

std::shared_ptr<Mesh> panel(std::shared_ptr<Material> material) {
    return std::make_shared<Mesh>(std::make_shared<PlaneGeometry>(10, 10), std::move(material));
}

// A command with the picture and text that came with it.
struct Sent {
    QString command;
    QString text;
    QImage picture;
};

// Builds a view on a layout of known size and records what it sends out on the storage, header,
// network and data signals. Nothing answers a picture request by itself: a test plays the reply
// with reply(), and delayed work runs when the test moves the clock with advance().
class VisualizerSpaceMaterialsTest : public UiFixture {
  protected:
    VisualizerSpaceMaterialsTest() {
        // The layout is fixed before the view is built. It leaves 1024 - 320 = 704 points beside
        // the tab column and 600 - 40 = 560 below the header, the numbers the picture pair is
        // checked against.
        Data::STAGE_WID = 1024;
        Data::STAGE_HEI = 600;
        Data::SCALE_FACTOR = 1;
        Data::TABS_WIDTH = 320;
        Data::HEADER_HEIGHT = 40;
        Data::DOOR_IMAGE_SPECIAL = QString();
        view = std::make_unique<VisualizerSpace>(toolkit);
        watch(SaveOpenController::savesingal, storage);
        watch(HeaderController::pickerSignal, header);
        // Requests and replies share this signal, so the handler picks out LOAD_IMAGE; otherwise
        // the replies the tests dispatch would be counted as requests. A request names the command
        // its answer must come back under, and that name is stored in the command field.
        requests_ = NetworkSignals::networkSignal.add([this](const QString& command,
                                                             const QList<QDomElement>&, const QImage&,
                                                             const QString& reply, const QString& address) {
            if (command == NetworkSignals::LOAD_IMAGE) {
                requests.push_back({reply, address, QImage()});
            }
        });
        bus.watch("data", Signals::signalData);
    }
    ~VisualizerSpaceMaterialsTest() override {
        // These two globals are put back to empty, while the layout values return to what they
        // were before the test. The body runs before the members are destroyed, so the view still
        // exists at this point.
        Data::DOOR_IMAGE_SPECIAL = QString();
        Data::tempBitmapData = QImage();
        Data::STAGE_WID = saved_.stageWid;
        Data::STAGE_HEI = saved_.stageHei;
        Data::SCALE_FACTOR = saved_.scale;
        Data::TABS_WIDTH = saved_.tabs;
        Data::HEADER_HEIGHT = saved_.header;
    }

    // The handler keeps a reference to the vector, so the vector must outlive the connection. The
    // fixture's own vectors do: they are declared before connections_ and are therefore destroyed
    // after it.
    void watch(runtime::Signal<QString, QString, QImage>& signal, std::vector<Sent>& into) {
        connections_ += signal.add([&into](const QString& command, const QString& text, const QImage& p) {
            into.push_back({command, text, p});
        });
    }

    // Plays the network's answer to a picture request. A null picture stands for a load that
    // brought nothing.
    static void reply(const QString& command, const QImage& p) {
        NetworkSignals::networkSignal.dispatch(command, {}, p, QString(), QString());
    }

    // Drops the texts and pictures but keeps the order of sending, so one comparison checks which
    // commands went out, how many and in what sequence.
    static QStringList commands(const std::vector<Sent>& sent) {
        QStringList list;
        for (const Sent& s : sent) {
            list << s.command;
        }
        return list;
    }

    std::unique_ptr<VisualizerSpace> view;
    std::vector<Sent> storage;
    std::vector<Sent> header;
    // Reply command in the command field, address in the text.
    std::vector<Sent> requests;
    BusRecorder bus;

  private:
    // The default initialisers read the globals when the fixture's members are built. That is
    // before the constructor body overwrites them, so the earlier values are the ones kept.
    struct Saved {
        double stageWid = Data::STAGE_WID;
        double stageHei = Data::STAGE_HEI;
        double scale = Data::SCALE_FACTOR;
        int tabs = Data::TABS_WIDTH;
        int header = Data::HEADER_HEIGHT;
    } saved_;
    // Declared after the vectors the handlers write into, so both connection members are destroyed
    // first.
    runtime::ConnectionList connections_;
    runtime::ScopedConnection requests_;
};

}  // namespace

// ---- Catalogue pictures ----

TEST_F(VisualizerSpaceMaterialsTest, EachChoiceAsksForItsPictureUnderItsReplyCommand) {
    // One row reads: this choice with this address must ask for a picture at that address, to be
    // answered under that reply command.
    struct Case {
        QString command;
        QString img;
        QString reply;
        QString address;
    };
    const Case cases[] = {
        // A catalogue thumbnail's address goes back to its picture's.
        {Signals::CHANGE_MATERIAL, "http://h/server/1/th/oak.jpg", NetworkSignals::DSP_LOADED,
         "http://h/server/1/oak.jpg"},
        {Signals::CHANGE_DVP_MATERIAL, "http://h/server/1/th/w.png", NetworkSignals::DVP_LOADED,
         "http://h/server/1/w.png"},
        {Signals::CHANGE_MATERIAL_PROFILE, "http://h/server/1/th/alu.jpg",
         NetworkSignals::PROFILE_IMAGE_LOADED, "http://h/server/1/alu.jpg"},
        // A picture's own address, and a "/th" anywhere else, are left alone.
        {Signals::CHANGE_MATERIAL, "http://h/server/1/oak.jpg", NetworkSignals::DSP_LOADED,
         "http://h/server/1/oak.jpg"},
        {Signals::CHANGE_MATERIAL, "http://thewood.com/server/1/oak.jpg", NetworkSignals::DSP_LOADED,
         "http://thewood.com/server/1/oak.jpg"},
        {Signals::CHANGE_MATERIAL_PROFILE, "/home/u/Zarvik/materials/thin/a.jpg",
         NetworkSignals::PROFILE_IMAGE_LOADED, "/home/u/Zarvik/materials/thin/a.jpg"},
        // Door infills are always asked for as they come.
        {Signals::CHANGE_MATERIAL_DOOR, "http://h/server/1/th/glass.jpg", NetworkSignals::DOOR_IMAGE_LOADED,
         "http://h/server/1/th/glass.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.img.toStdString());
        requests.clear();
        Signals::visualCustom.dispatch(c.command, row(c.img));
        // Exactly one request is demanded before the first is read, so a missing request ends the
        // test here instead of indexing an empty vector.
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].command, c.reply);
        EXPECT_EQ(requests[0].text, c.address);
    }
    requests.clear();
    Signals::visualCustom.dispatch(Signals::CHANGE_MATERIAL, nullptr);
    EXPECT_TRUE(requests.empty()) << "no row, no request";
}

TEST_F(VisualizerSpaceMaterialsTest, AnInfillsTagIsKeptForTheDoorEditorUntilAnotherTagComes) {
    Signals::visualCustom.dispatch(Signals::CHANGE_MATERIAL_DOOR, row("m.jpg", "mirror"));
    EXPECT_EQ(Data::DOOR_IMAGE_SPECIAL, "mirror");
    Signals::visualCustom.dispatch(Signals::CHANGE_MATERIAL_DOOR, row("p.jpg"));
    EXPECT_EQ(Data::DOOR_IMAGE_SPECIAL, "mirror") << "a row without a tag changes nothing";
    // Three dashes count as a tag like any other and replace "mirror". That is how an earlier tag
    // is taken back, since a row with an empty one leaves it standing.
    Signals::visualCustom.dispatch(Signals::CHANGE_MATERIAL_DOOR, row("p.jpg", "---"));
    EXPECT_EQ(Data::DOOR_IMAGE_SPECIAL, "---");
}

TEST_F(VisualizerSpaceMaterialsTest, APictureBecomesTheMaterialsTextureAndReachesStorageAndTheHeader) {
    struct Case {
        QString reply;
        // A getter rather than a material, so the table can name each of the view's three
        // materials and the loop fetches the one it needs.
        std::function<std::shared_ptr<TextureMaterial>()> material;
        QString storageCommand;
        QString headerCommand;
    };
    const Case cases[] = {
        {NetworkSignals::DSP_LOADED, [&] { return view->carcassMaterial(); }, SaveOpenController::SET_DSP,
         HeaderController::CHANGE_DSP_MATERIAL},
        {NetworkSignals::DVP_LOADED, [&] { return view->fibreboardMaterial(); }, SaveOpenController::SET_DVP,
         HeaderController::CHANGE_DVP_MATERIAL},
        {NetworkSignals::PROFILE_IMAGE_LOADED, [&] { return view->doorProfileMaterial(); },
         SaveOpenController::SET_PROFILE, HeaderController::CHANGE_PROFILE_MATERIAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply.toStdString());
        // The material object stays the same throughout; only its texture is swapped. Holding the
        // old texture here keeps it alive after the material lets go of it, so its disposals can
        // still be counted.
        const auto material = c.material();
        const auto first = material->texture();
        storage.clear();
        header.clear();

        // Any picture becomes a power-of-two square for the engine; the replaced texture goes once.
        reply(c.reply, picture(300, 200));
        const auto second = material->texture();
        ASSERT_TRUE(second);
        EXPECT_NE(second, first);
        // 300 x 200 has no side that is a power of two, and it comes out as 512 x 512. The 512 x
        // 256 picture further down has two such sides and keeps its shape.
        EXPECT_EQ(second->image().size(), QSize(512, 512));
        EXPECT_EQ(first->disposals(), 1u);
        // The new texture is in use now, so disposing of it together with the old one would take
        // the picture off the material.
        EXPECT_EQ(second->disposals(), 0u);
        ASSERT_EQ(commands(storage), QStringList{c.storageCommand});
        // Storage and the header must receive the converted picture, not the 300 x 200 one that
        // arrived.
        EXPECT_EQ(storage[0].picture.size(), QSize(512, 512));
        ASSERT_EQ(commands(header), QStringList{c.headerCommand});
        EXPECT_EQ(header[0].picture.size(), QSize(512, 512));

        // A picture the engine takes as it is stays as it is, not squared.
        reply(c.reply, picture(512, 256));
        EXPECT_EQ(material->texture()->image().size(), QSize(512, 256));
        EXPECT_EQ(second->disposals(), 1u);
        EXPECT_EQ(first->disposals(), 1u) << "released once only";
        EXPECT_EQ(storage.back().picture.size(), QSize(512, 256));
    }
}

TEST_F(VisualizerSpaceMaterialsTest, AnInfillPictureBecomesTheDoorBrushAndGoesToTheHeader) {
    // Remembered so the end of the test can show that a door infill leaves the carcass material's
    // texture alone.
    const auto carcass = view->carcassMaterial()->texture();
    reply(NetworkSignals::DOOR_IMAGE_LOADED, picture(100, 300));
    // The infill is kept as a global picture, not as a texture of one of the view's materials. The
    // size shows it went through the same conversion: 100 x 300 became 512 x 512.
    EXPECT_EQ(Data::tempBitmapData.size(), QSize(512, 512));
    ASSERT_EQ(commands(header), QStringList{HeaderController::CHANGE_DOOR_MATERIAL});
    EXPECT_EQ(header[0].picture.size(), QSize(512, 512));
    EXPECT_TRUE(storage.empty()) << "panels carry their own pictures";
    EXPECT_EQ(view->carcassMaterial()->texture(), carcass);
}

TEST_F(VisualizerSpaceMaterialsTest, AReplyWithoutAPictureLeavesEveryMaterialAsItWas) {
    const auto carcass = view->carcassMaterial()->texture();
    // A brush is put in place first. With none there, a null reply that wiped it would leave no
    // trace to check.
    Data::tempBitmapData = picture(64, 64);
    for (const QString& r : {NetworkSignals::DSP_LOADED, NetworkSignals::DVP_LOADED,
                             NetworkSignals::PROFILE_IMAGE_LOADED, NetworkSignals::DOOR_IMAGE_LOADED}) {
        reply(r, QImage());
    }
    EXPECT_EQ(view->carcassMaterial()->texture(), carcass);
    EXPECT_EQ(carcass->disposals(), 0u);
    EXPECT_EQ(Data::tempBitmapData.size(), QSize(64, 64));
    EXPECT_TRUE(storage.empty());
    EXPECT_TRUE(header.empty());
}

// ---- Mirrors ----

TEST_F(VisualizerSpaceMaterialsTest, AMirrorPanelTakesTheReflectionWhosePlaneFollowsTheDoors) {
    // The panel starts with a plain colour of its own, so finding the mirror material on it later
    // proves that SET_DOOR_MIRROR exchanged it.
    auto mirror = panel(std::make_shared<ColorMaterial>(0xFFBB00));
    space(Signals::ADD_DOOR_PLANE_SPACE, mirror);
    space(Signals::SET_DOOR_MIRROR, mirror);
    EXPECT_EQ(mirror->material(), view->mirrorMaterial());
    EXPECT_EQ(view->mirrorMaterial()->color(), 0x000000u);
    EXPECT_FALSE(view->mirrorMaterial()->lit());
    EXPECT_EQ(view->mirrorMaterial()->reflection(), view->reflection());

    // The carcass moves with a re-centre; the mirror plane goes with its doors.
    Data::ROVU_X += 40;
    space(SpaceSignals::UPDATE_CENTER);
    // Both sides are read after the move. If the reflection kept the transform it had before the
    // re-centre, it would mirror about the place the doors have left.
    EXPECT_EQ(view->reflection()->frame(), view->doorContainer()->sceneTransform());
    Data::ROVU_X -= 40;
}

// ---- The door fade ----

TEST_F(VisualizerSpaceMaterialsTest, OpenedDoorsShowForAWhileFadeOutThenHideOpaqueAgain) {
    // Two kinds of material are followed: one that belongs to a single panel, and the profile
    // material that two meshes share. The meshes are made without a material and are given the
    // shared one when they are added.
    auto own = std::make_shared<TextureMaterial>();
    auto door = panel(own);
    space(Signals::ADD_DOOR_PLANE_SPACE, door);
    auto left = std::make_shared<Mesh>(std::make_shared<PlaneGeometry>());
    auto right = std::make_shared<Mesh>(std::make_shared<PlaneGeometry>());
    space(SpaceSignals::ADD_DOOR_PROFILE_SPACE, left);
    space(SpaceSignals::ADD_DOOR_PROFILE_SPACE, right);
    const auto& shared = view->doorProfileMaterial();
    ASSERT_EQ(left->material(), shared);
    ASSERT_FALSE(view->doorContainer()->visible());

    StateController::stateChanger.dispatch(StateController::FADE_DOORS, QString(), false);
    EXPECT_TRUE(view->doorContainer()->visible());
    EXPECT_TRUE(view->doorProfileContainer()->visible());
    // The steps add up to 1.19, 1.35 and 1.51 seconds. The doors are still opaque at the first,
    // part-way faded at the second and hidden at the third.
    advance(1.19);
    EXPECT_DOUBLE_EQ(own->alpha(), 1);
    EXPECT_DOUBLE_EQ(shared->alpha(), 1);

    // Slow at first: half way through, most of the opacity is still there.
    advance(0.16);
    EXPECT_GT(own->alpha(), 0.5);
    EXPECT_LT(own->alpha(), 1);
    // Two meshes use this material. Were it faded once for each of them, it would run ahead of the
    // panel's own material.
    EXPECT_NEAR(shared->alpha(), own->alpha(), 1e-3) << "a shared material fades alike";
    EXPECT_TRUE(bus.of("data").isEmpty());

    advance(0.16);
    EXPECT_FALSE(view->doorContainer()->visible());
    EXPECT_FALSE(view->doorProfileContainer()->visible());
    // Opacity returns to 1 once the containers are hidden. Left at the faded value, the doors
    // would be see-through the next time they are shown.
    EXPECT_DOUBLE_EQ(own->alpha(), 1);
    EXPECT_DOUBLE_EQ(shared->alpha(), 1);
    // Each container's end reports the door costs again.
    EXPECT_EQ(bus.of("data"), QStringList(2, "data: " + Signals::UPDATE_SUM_DOORS));
    // No animation may stay behind on the clock after the fade has ended.
    EXPECT_TRUE(juggler.isEmpty());
}

TEST_F(VisualizerSpaceMaterialsTest, WithoutDoorsTheFadeOnlyReportsTheCostsAndKeepsTheVisibility) {
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        StateController::stateChanger.dispatch(StateController::UPDATE_DOOR_SPACE, QString(), shown);
        // Cleared after the visibility is set, so the count below holds the messages of the fade
        // alone.
        bus.clear();
        StateController::stateChanger.dispatch(StateController::FADE_DOORS, QString(), false);
        advance(1.6);
        EXPECT_EQ(view->doorContainer()->visible(), shown);
        EXPECT_EQ(view->doorProfileContainer()->visible(), shown);
        // One report for each of the two door containers, even though both are empty.
        EXPECT_EQ(bus.of("data").size(), 2);
    }
}

TEST_F(VisualizerSpaceMaterialsTest, ADoorDisposedDuringTheFadeStopsFadingAndTheSharedMaterialsStay) {
    board_test::DataGuard guard;
    Data::KOEF = 0.25;
    add(new Visualizator);
    Data::tempBitmapData = picture(64, 64);
    // The brush and the mirror tag are in place before the element is built and textured, which is
    // how its panel comes to carry the view's shared mirror material.
    Data::DOOR_IMAGE_SPECIAL = DoorProfileElement::MIRROR;
    auto profile =
        std::make_shared<DoorProfileElement>(20, 0, 100, nullptr, nullptr, SchemeElement::HORYZONTAL);
    profile->updateVisual();
    profile->setTexture(Data::tempBitmapData);
    ASSERT_EQ(profile->plane()->material(), view->mirrorMaterial());
    const auto profileTexture = view->doorProfileMaterial()->texture();

    StateController::stateChanger.dispatch(StateController::FADE_DOORS, QString(), false);
    // 1.3 seconds falls inside the fade, so the profile is disposed of while its materials are
    // partly transparent.
    advance(1.3);
    const double faded = view->doorProfileMaterial()->alpha();
    ASSERT_LT(faded, 1);
    profile->disposeElement();
    EXPECT_EQ(view->doorContainer()->numChildren(), 0);
    advance(0.1);
    // At 1.4 seconds the opacity is exactly what it was at 1.3. A fade still running would have
    // lowered it further.
    EXPECT_DOUBLE_EQ(view->doorProfileMaterial()->alpha(), faded) << "its fade stopped with it";
    EXPECT_DOUBLE_EQ(view->mirrorMaterial()->alpha(), faded);

    advance(0.2);
    // The clock now stands at 1.6 seconds, past the end of the fade. Both containers still report,
    // and the shared materials become opaque again although the door that was fading is gone.
    EXPECT_EQ(bus.of("data").size(), 2);
    EXPECT_DOUBLE_EQ(view->doorProfileMaterial()->alpha(), 1) << "ready for the next doors";
    EXPECT_DOUBLE_EQ(view->mirrorMaterial()->alpha(), 1);
    EXPECT_EQ(view->doorProfileMaterial()->texture(), profileTexture);
    // The profile element borrows the view's material. Disposing of the element must not release a
    // texture that later doors will use.
    EXPECT_EQ(profileTexture->disposals(), 0u);
    EXPECT_TRUE(juggler.isEmpty());
}

// ---- Captures ----

TEST_F(VisualizerSpaceMaterialsTest, AFavouriteSaveShowsTheAlertThenSendsTheThumbnailAndTheSlot) {
    // The alert's wording is looked up in the application's texts, so the table has to be in place
    // before the command opens the alert.
    useApplicationTextTable();
    space(SpaceSignals::GET_SNAP_SHOOT, nullptr, 3);
    runtime::ui::Alert* alert = view->savingAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->isOpen());
    EXPECT_EQ(alert->title(), "      ");
    EXPECT_EQ(alert->message(), "Saving...");
    ASSERT_EQ(alert->buttons().size(), 1u);
    EXPECT_TRUE(storage.empty()) << "the alert is on screen before the capture";

    advance(0.1, 1);
    // The order matters: the thumbnail is handed over before the command to save, and the list of
    // slots opens after both.
    EXPECT_EQ(commands(storage), (QStringList{SaveOpenController::SET_THUMB, SaveOpenController::SAVE_DATA,
                                              SaveOpenController::OPEN_LOAD_DIALOG}));
    EXPECT_EQ(storage[0].picture.size(), QSize(400, 200));
    EXPECT_EQ(storage[0].picture.pixel(10, 10), qRgb(255, 255, 255)) << "the opaque white ground";
    EXPECT_EQ(storage[1].text, "3");
    EXPECT_EQ(view->savingAlert(), nullptr);
}

TEST_F(VisualizerSpaceMaterialsTest, AnAlertClosedByTheUserStillSavesButListsNoSlots) {
    space(SpaceSignals::GET_SNAP_SHOOT, nullptr, 5);
    ASSERT_NE(view->savingAlert(), nullptr);
    toolkit.validate();
    // Closing the alert does not cancel the save that is already waiting. What it changes is the
    // ending: OPEN_LOAD_DIALOG, sent in the test above, is absent here.
    tap(*view->savingAlert()->buttons()[0]);
    EXPECT_EQ(view->savingAlert(), nullptr);
    advance(0.1, 1);
    EXPECT_EQ(commands(storage), (QStringList{SaveOpenController::SET_THUMB, SaveOpenController::SAVE_DATA}));
    EXPECT_EQ(storage[1].text, "5");
}

TEST_F(VisualizerSpaceMaterialsTest, CapturesLeaveTheDoorsAsTheStepShowsThem) {
    // Both starting states are tried. The picture pair needs one view with doors and one without,
    // so whichever way the doors stood, a capture that forgot to put them back would fail one of
    // the rounds.
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        StateController::stateChanger.dispatch(StateController::UPDATE_DOOR_SPACE, QString(), shown);
        space(SpaceSignals::GET_SNAP_SHOOT, nullptr, 1);
        space(SpaceSignals::MAKE_SNAPSHOT_FOR_GALLERY);
        space(SpaceSignals::MAKE_2_SNAP_SHOOT);
        advance(0.1, 1);
        EXPECT_EQ(view->doorContainer()->visible(), shown);
        EXPECT_EQ(view->doorProfileContainer()->visible(), shown);
    }
}

TEST_F(VisualizerSpaceMaterialsTest, TheGalleryGetsTheThumbnailAlone) {
    // Declared before the connection, so it outlives the handler that fills it.
    std::vector<QImage> sent;
    runtime::ScopedConnection gallery = NetworkSignals::netoworGallerySignal.add(
        [&](const QString& command, const QByteArray& bytes, const QImage& first, const QImage& second) {
            EXPECT_EQ(command, NetworkSignals::SEND_TO_GALLERY_IMAGES);
            EXPECT_TRUE(bytes.isEmpty());
            EXPECT_TRUE(second.isNull());
            sent.push_back(first);
        });
    space(SpaceSignals::MAKE_SNAPSHOT_FOR_GALLERY);
    // The capture is put off here too: nothing is sent until the clock moves.
    EXPECT_TRUE(sent.empty());
    advance(0.1, 1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].size(), QSize(400, 200));
    EXPECT_EQ(view->savingAlert(), nullptr);
    EXPECT_TRUE(storage.empty());
}

TEST_F(VisualizerSpaceMaterialsTest, ThePicturePairIsCutFromTheViewBelowTheHeaderInScreenPixels) {
    struct Case {
        double scale;
        QSize single;
    };
    // Right of the 320-point tab column and below the 40-point header, whatever the stale pixel
    // metrics of the layout say.
    Data::TABS_WIDTH_PIXEL = 190;
    // At scale 1 the true header height is also 40 pixels, so this value would mislead only at
    // scale 2, where it should be 80. The 190 for the tab column is wrong at both: it would give a
    // width of 834 instead of 704 at scale 1.
    Data::HEADER_HEIGHT_PIXEL = 40;
    for (const Case& c : {Case{1, QSize(704, 560)}, Case{2, QSize(1408, 1120)}}) {
        SCOPED_TRACE(c.scale);
        Data::SCALE_FACTOR = c.scale;
        // This view is built after the scale is set. The fixture's own view is then dropped,
        // because two living views would both answer the command and send the pictures twice; in
        // the second round it is already gone and the reset does nothing.
        VisualizerSpace scaled(toolkit);
        view.reset();
        storage.clear();
        space(SpaceSignals::MAKE_2_SNAP_SHOOT);
        advance(0.1, 1);
        ASSERT_EQ(commands(storage),
                  (QStringList{SaveOpenController::INIT_SCREENSHOOTS_PANEL,
                               SaveOpenController::ADD_NO_DOORS_IMG, SaveOpenController::ADD_DOORS_IMG}));
        EXPECT_EQ(storage[1].picture.size(), c.single);
        // The second picture holds both views side by side: 1408 x 560 at scale 1 and 2816 x 1120
        // at scale 2.
        EXPECT_EQ(storage[2].picture.size(), QSize(2 * c.single.width(), c.single.height()))
            << "without doors beside with doors";
    }
}

TEST_F(VisualizerSpaceMaterialsTest, ACaptureDueAfterTheViewIsGoneIsDropped) {
    // Three pieces of delayed work are left pending: a favourite save, a picture pair and a door
    // fade. Each would work on the view when its time came.
    space(SpaceSignals::GET_SNAP_SHOOT, nullptr, 2);
    space(SpaceSignals::MAKE_2_SNAP_SHOOT);
    StateController::stateChanger.dispatch(StateController::FADE_DOORS, QString(), false);
    view.reset();
    // Two seconds pass the moment at which each of them would have run. The recorders are still
    // connected, so empty lists mean that nothing was sent.
    advance(2);
    EXPECT_TRUE(storage.empty());
    EXPECT_TRUE(bus.of("data").isEmpty());
}
