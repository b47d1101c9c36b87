// The running program's 3D pictures: a chipboard chosen in the catalogue dresses the carcass, a
// mirror door painted by a finger reflects the room photograph and nothing behind it, and a
// favourite thumbnail holds only the 3D model, without doors on its left and with them on its right.
// Picture requests of the test are answered on the bus as the server client answers them: later,
// with the picture.
#include "DurUvev.h"
#include "RovuStarter.h"
#include "Signals.h"
#include "quarlend/vizulizator/VisualizerSpace.h"
#include "rovu/controller/HeaderController.h"
#include "rovu/controller/SaveOpenController.h"
#include "rovu/controller/StateController.h"
#include "rovu/items/ListItem.h"
#include "rovu/main/Data.h"
#include "rovu/signals/NetworkSignals.h"
#include "rovu/signals/SpaceSignals.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TouchDispatcher.h"
#include "runtime/gl3d/BoxGeometry.h"
#include "runtime/gl3d/ColorMaterial.h"
#include "runtime/gl3d/Mesh.h"

#include "support/EventLoop.h"
#include "support/StartedProgram.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <vector>

using namespace runtime::gl3d;

namespace {

void saveShot(const QImage& frame, const QString& name) {
    const QString shot = QDir(qEnvironmentVariable("ROVU_BUILD")).filePath("screenshots/" + name);
    QDir().mkpath(QFileInfo(shot).absolutePath());
    frame.save(shot);
}

// Answers picture requests the way the server client does: after the request has returned.
class PictureServer {
  public:
    explicit PictureServer(std::function<QImage(const QString& address)> pictures)
        : pictures_(std::move(pictures)) {
        connection_ = NetworkSignals::networkSignal.add([this](const QString& command,
                                                               const QList<QDomElement>&, const QImage&,
                                                               const QString& reply, const QString& address) {
            if (command == NetworkSignals::LOAD_IMAGE) {
                pending_.push_back({reply, address});
            }
        });
    }
    // Leaves the requests so far to the running program's own server client (the catalogue's).
    void forget() { pending_.clear(); }
    // Sends the replies due; the number sent.
    int answer() {
        const auto due = std::move(pending_);
        pending_.clear();
        for (const auto& [reply, address] : due) {
            NetworkSignals::networkSignal.dispatch(reply, {}, pictures_(address), QString(), QString());
        }
        return static_cast<int>(due.size());
    }

  private:
    std::function<QImage(const QString&)> pictures_;
    std::vector<std::pair<QString, QString>> pending_;
    runtime::ScopedConnection connection_;
};

std::shared_ptr<ListItem> row(const QString& url, const QString& special = QString()) {
    auto item = std::make_shared<ListItem>();
    item->url = url;
    item->thumbURL = url;
    item->special = special;
    return item;
}

int distance(QRgb a, QColor b) {
    return std::abs(qRed(a) - b.red()) + std::abs(qGreen(a) - b.green()) + std::abs(qBlue(a) - b.blue());
}

// How many pixels of the area pass the test.
int countWhere(const QImage& picture, const QRect& area, const std::function<bool(QRgb)>& test) {
    int count = 0;
    const QRect inside = area & picture.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            count += test(picture.pixel(x, y));
        }
    }
    return count;
}

// How many pixels of the area lie within tolerance of the colour.
int countNear(const QImage& picture, const QRect& area, QColor colour, int tolerance) {
    return countWhere(picture, area, [&](QRgb c) { return distance(c, colour) <= tolerance; });
}

// Red, however lit.
bool reddish(QRgb c) {
    return qRed(c) > qGreen(c) + 80 && qRed(c) > qBlue(c) + 80;
}

// The mean of the channel differences between two pictures over the area.
double meanDifference(const QImage& a, const QImage& b, const QRect& area) {
    double sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            sum += distance(a.pixel(x, y), QColor(b.pixel(x, y)));
        }
    }
    return sum / (3.0 * area.width() * area.height());
}

// A stage rectangle in frame pixels.
QRect pixelsOf(const QRectF& points) {
    const double px = Data::SCALE_FACTOR;
    return QRectF(points.topLeft() * px, points.size() * px).toRect();
}

class RunningProgram : public testing::Test {
  protected:
    ~RunningProgram() override {
        Data::tempBitmapData = QImage();
        Data::DOOR_IMAGE_SPECIAL = QString();
    }

    // The carcass's outline on the stage, in points.
    static QRectF carcass() {
        return QRectF(Data::ROVU_X, Data::ROVU_Y, Data::REAL_WIDHT * Data::KOEF,
                      Data::REAL_HEIGHT * Data::KOEF);
    }
};

}  // namespace

TEST_F(RunningProgram, AChipboardChosenInTheCatalogueDressesTheCarcass) {
    // A cool blue picture of an odd size, unlike the warm default wood.
    const QColor blue(40, 90, 200);
    PictureServer server([&](const QString&) {
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(blue);
        return image;
    });
    QImage picked;
    runtime::ScopedConnection pickers =
        HeaderController::pickerSignal.add([&](const QString& command, const QString&, const QImage& p) {
            if (command == HeaderController::CHANGE_DSP_MATERIAL)
                picked = p;
        });

    StartedProgram program({}, {{"tips", "false"}});
    ASSERT_TRUE(program.start());
    server.forget();
    DurUvev& app = *program.app;
    runtime::Stage& stage = app.stage();
    StateController::stateChanger.dispatch(StateController::CHANGE_TAB, StateController::TAB_MATERIALS, true);

    // The left side wall, one board thick, down the carcass's middle.
    const double t = Data::POLKA_SIZE_3D;
    const QRect leftWall =
        pixelsOf(QRectF(carcass().left() + t * 0.25, carcass().center().y() - 40, t * 0.5, 80));
    const QImage before = nextFrame(stage);
    ASSERT_FALSE(before.isNull());
    EXPECT_EQ(countNear(before, leftWall, blue, 90), 0);

    // The materials screen's choice, then the picture's arrival.
    Signals::visualCustom.dispatch(Signals::CHANGE_MATERIAL, row("http://catalogue/server/1/th/blue.jpg"));
    ASSERT_EQ(server.answer(), 1);
    const QImage after = nextFrame(stage);
    saveShot(after, "materials_chipboard.png");
    EXPECT_GT(countNear(after, leftWall, blue, 90), leftWall.width() * leftWall.height() * 3 / 4)
        << "the lit blue chipboard on the side wall";
    EXPECT_EQ(picked.size(), QSize(512, 512)) << "the header picker shows it too";
}

TEST_F(RunningProgram, AMirrorDoorReflectsTheRoomPhotographAndNothingBehindIt) {
    PictureServer server([](const QString&) {
        QImage image(256, 256, QImage::Format_RGB32);
        image.fill(QColor(200, 200, 210));
        return image;
    });
    StartedProgram program({}, {{"tips", "false"}});
    ASSERT_TRUE(program.start());
    server.forget();
    DurUvev& app = *program.app;
    runtime::Stage& stage = app.stage();
    VisualizerSpace* view = app.starter()->visualizer();
    ASSERT_NE(view, nullptr);

    // The door step outside 3D mode, two doors, the mirror infill chosen as the brush.
    StateController::stateChanger.dispatch(StateController::CHANGE_TAB, StateController::TAB_DOORS, true);
    Data::doorsNum = 2;
    Signals::signalData.dispatch(Signals::DOOR_CREATE, 2, 0);
    Signals::visualCustom.dispatch(Signals::CHANGE_MATERIAL_DOOR,
                                   row("http://catalogue/mirror.jpg", "mirror"));
    ASSERT_EQ(server.answer(), 1);

    // Something bright behind the door's plane, inside the carcass.
    const QRectF c = carcass();
    const double w = c.width() / 2;
    const double h = (Data::REAL_HEIGHT - Data::REAL_COCOL) * Data::KOEF;
    const QColor magenta(255, 0, 255);
    auto hidden = std::make_shared<Mesh>(std::make_shared<BoxGeometry>(w * 0.6, h * 0.6, 10));
    hidden->setPosition(w / 2, -h / 2, Data::REAL_DEPTH * Data::KOEF / 2);
    SpaceSignals::visualizer3DSignal.dispatch(SpaceSignals::ADD_POLKA_SPACE, hidden, QPointF(), 0, 0);
    hidden->setMaterial(std::make_shared<ColorMaterial>(0xFF00FF));  // not the carcass's

    // A finger paints the left door's panel with the mirror.
    const QPointF panel = c.topLeft() + QPointF(w / 2, h / 2);
    stage.touches().touchBegan(panel);
    stage.touches().touchEnded(panel);

    const QRect inMirror = pixelsOf(QRectF(panel - QPointF(w * 0.3, h * 0.3), QSizeF(w * 0.6, h * 0.6)));
    const QImage mirrored = nextFrame(stage);
    ASSERT_FALSE(mirrored.isNull());
    saveShot(mirrored, "mirror_door.png");
    EXPECT_EQ(countNear(mirrored, inMirror, magenta, 120), 0) << "nothing from behind the mirror's plane";

    // The mirror shows the fake front wall with the room photograph: without it the panel changes.
    view->fakeFrontWallMesh()->setVisible(false);
    const QImage bare = nextFrame(stage);
    view->fakeFrontWallMesh()->setVisible(true);
    EXPECT_GT(meanDifference(mirrored, bare, inMirror), 20) << "the photograph in the mirror";
}

TEST_F(RunningProgram, AFavouriteThumbnailHoldsOnlyTheModelWithoutDoorsLeftAndWithDoorsRight) {
    const QColor red(230, 20, 20);
    PictureServer server([&](const QString&) {
        QImage image(128, 128, QImage::Format_RGB32);
        image.fill(red);
        return image;
    });
    std::vector<std::pair<QString, QImage>> saved;
    runtime::ScopedConnection storage =
        SaveOpenController::savesingal.add([&](const QString& command, const QString& text, const QImage& p) {
            saved.push_back({command + " " + text, p});
        });

    StartedProgram program({}, {{"tips", "false"}});
    ASSERT_TRUE(program.start());
    server.forget();
    DurUvev& app = *program.app;
    runtime::Stage& stage = app.stage();
    VisualizerSpace* view = app.starter()->visualizer();

    // Doors with red profiles, mounted on the size step, where the 3D doors are hidden; a green
    // square of the front tree over the carcass, the room photograph behind it all.
    StateController::stateChanger.dispatch(StateController::CHANGE_TAB, StateController::TAB_SIZE, true);
    Data::doorsNum = 3;
    Signals::signalData.dispatch(Signals::DOOR_CREATE, 3, 0);
    Signals::visualCustom.dispatch(Signals::CHANGE_MATERIAL_PROFILE,
                                   row("http://catalogue/server/1/red.jpg"));
    ASSERT_EQ(server.answer(), 1);
    const QColor green(0, 255, 0);
    auto* square = stage.root().addNew<runtime::Quad>(60, 60, green);
    square->setPosition(carcass().center().x() - 30, carcass().center().y() - 30);
    ASSERT_FALSE(view->doorContainer()->visible());

    saved.clear();
    SpaceSignals::visualizer3DSignal.dispatch(SpaceSignals::GET_SNAP_SHOOT, nullptr, QPointF(), 4, 0);
    ASSERT_TRUE(runUntil([&] { return saved.size() >= 2; }));
    ASSERT_EQ(saved[0].first, SaveOpenController::SET_THUMB + " ");
    EXPECT_EQ(saved[1].first, SaveOpenController::SAVE_DATA + " 4");
    const QImage thumb = saved[0].second;
    ASSERT_EQ(thumb.size(), QSize(400, 200));
    saveShot(thumb, "favourite_thumbnail.png");

    const QRect left(0, 0, 200, 200);
    const QRect right(200, 0, 200, 200);
    EXPECT_EQ(countWhere(thumb, left, reddish), 0) << "no doors on the left";
    EXPECT_GT(countWhere(thumb, right, reddish), 200) << "the doors' profiles on the right";
    EXPECT_EQ(countNear(thumb, thumb.rect(), green, 60), 0) << "nothing of the front tree";
    EXPECT_EQ(thumb.pixel(3, 3), qRgb(255, 255, 255)) << "white, not the room photograph behind";
    EXPECT_EQ(thumb.pixel(396, 196), qRgb(255, 255, 255));
    EXPECT_GT(200 * 200 - countNear(thumb, left, Qt::white, 30), 2000) << "the carcass itself";

    EXPECT_FALSE(view->doorContainer()->visible()) << "hidden again on the size step";
    EXPECT_FALSE(view->doorProfileContainer()->visible());
}
