// The whole start-up chain in a real window: the stored settings, splash, progress bar, asset
// load, root start with its first commands, splash removal, as the program runs it.
#include "BuildSettings.h"
#include "DurUvev.h"
#include "RovuStarter.h"
#include "Signals.h"
#include "iface/newtheme/NewTheme.h"
#include "quarlend/vizulizator/VisualizerSpace.h"
#include "rovu/controller/HeaderController.h"
#include "rovu/controller/StateController.h"
#include "rovu/data/RovuBack.h"
#include "rovu/main/Data.h"
#include "rovu/main/Rovu.h"
#include "rovu/signals/CostSignals.h"
#include "runtime/amf/FileCodec.h"
#include "runtime/amf/Object.h"
#include "runtime/assets/AssetManager.h"
#include "runtime/device/Device.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/gl3d/ObjectContainer3D.h"
#include "runtime/services/LocalAnalytics.h"
#include "runtime/ui/Toolkit.h"
#include "utils/ProgressBar.h"

#include "support/BusRecorder.h"
#include "support/EventLoop.h"
#include "support/QtPrinters.h"
#include "support/StartedProgram.h"

#include <gtest/gtest.h>

#include <QFile>

TEST(Startup, StoredSettingsAndTheFirstCommandsThenTheSplashAndProgressBarGo) {
    QStringList names;
    QStringList prices;
    runtime::ScopedConnection pickers =
        HeaderController::pickerSignal.add([&](const QString& command, const QString& name, const QImage&) {
            if (QStringList{HeaderController::CHANGE_DSP_NAME, HeaderController::CHANGE_DVP_NAME,
                            HeaderController::CHANGE_DOOR_NAME, HeaderController::CHANGE_PROFILE_NAME}
                    .contains(command)) {
                names << command + ": " + name;
            }
        });
    runtime::ScopedConnection costs =
        CostSignals::countSignal.add([&](const QString& command, double value, std::uint32_t) {
            if (command == CostSignals::SET_DSP_PRICE || command == CostSignals::SET_PROFILE_PRICE) {
                prices << command + ": " + QString::number(value);
            }
        });
    BusRecorder recorder;
    recorder.watch("data", Signals::signalData)
        .watch("state", StateController::stateChanger)
        .watch("back", Signals::backFonSignal);

    double ratioWhenSplashGoes = -1;
    bool assetsInWhenSplashGoes = false;
    runtime::ScopedConnection watch = MobileStarterVusk::mobSignal.add([&](const QString& command) {
        if (command == MobileStarterVusk::REMOVE_BACKGROUND) {
            assetsInWhenSplashGoes = Rovu::assets && Rovu::assets->hasObject("errordata");
        }
    });

    // Russian and blueprint mode, stored by an earlier run; the analytics client a local one writing
    // into the temporary storage.
    StartedProgram program({}, {{"language", "ru"}, {"tile", "true"}, {"currency", "EUR"}});
    DurUvev& app = *program.app;
    EXPECT_EQ(Data::promode, "free");
    EXPECT_EQ(Data::language, "ru") << "the stored language, unchanged";
    EXPECT_EQ(Data::MONEY, "EUR");
    // The account was chosen before the language: the catalogue comes under the English code.
    EXPECT_EQ(Data::USER, QString::fromLatin1(BuildSettings::ACCOUNT_EN));
    EXPECT_TRUE(app.splashShown());

    // The first frame shows the splash picture over the stage.
    ASSERT_TRUE(runUntil([&] { return app.stage().framesDrawn() > 0; }));
    const QImage first = app.stage().grabFrame();
    ASSERT_FALSE(first.isNull());
    EXPECT_GT(qGray(first.pixel(first.width() / 2, first.height() / 4)), 60)
        << "the splash, not a black stage";

    ASSERT_TRUE(runUntil([&] { return app.starter() && app.starter()->progressBar(); }));
    ProgressBar* bar = app.starter()->progressBar();
    EXPECT_DOUBLE_EQ(bar->x(), (1024 - 175) / 2.0);
    EXPECT_DOUBLE_EQ(bar->y(), 600 * 0.7);
    runtime::ScopedConnection ratio = MobileStarterVusk::mobSignal.add([&](const QString&) {
        if (app.starter()->progressBar())
            ratioWhenSplashGoes = app.starter()->progressBar()->ratio();
    });

    ASSERT_TRUE(runUntil([&] { return !app.splashShown(); }));
    EXPECT_DOUBLE_EQ(ratioWhenSplashGoes, 1.0) << "the bar reached its end";
    EXPECT_TRUE(assetsInWhenSplashGoes) << "the root started with the loaded assets";
    EXPECT_TRUE(runUntil([&] { return app.stage().overlayRoot().numChildren() == 0; }))
        << "splash and progress bar are gone";
    EXPECT_TRUE(Data::mobileMode());
    ASSERT_NE(Rovu::toolkit, nullptr);
    ASSERT_NE(Rovu::theme, nullptr);
    EXPECT_EQ(Rovu::toolkit->theme(), Rovu::theme.get()) << "the application theme styles every control";
    EXPECT_DOUBLE_EQ(Data::STAGE_WID, 1024);
    EXPECT_EQ(Data::currentSize, "big");
    EXPECT_DOUBLE_EQ(Data::FONT_SIZE, 18);

    // The catalogue of the demo server: its first materials reach the header pickers and the price
    // model.
    ASSERT_TRUE(runUntil([&] { return program.catalogue.settled(); }));
    ASSERT_FALSE(Data::dspData.empty());
    EXPECT_EQ(Data::dspData.front().title, "Wood decors");
    EXPECT_EQ(names, (QStringList{"change_dsp_name: Light oak", "change dvp name: White hardboard",
                                  "CHANGE_PROFILE_NAME: Silver", "CHANGE_DOOR_NAME: Silver mirror"}));
    EXPECT_EQ(prices, (QStringList{"set dsp price: 620", "set profile price: 350"}));
    // The root's first commands: the plinth, the first carcass, then the stored blueprint mode to
    // the 3D view, the layer stack and the background.
    EXPECT_EQ(recorder.of("data").mid(0, 1), QStringList{"data: new cocol hei"});
    EXPECT_TRUE(recorder.of("data").contains("data: draw new rovu"));
    EXPECT_EQ(recorder.of("state"), (QStringList{"state: invisible space", "state: change sheme"}));
    EXPECT_EQ(recorder.of("back"), (QStringList{"back: set start fonsss", "back: set sheme"}));
    EXPECT_EQ(Data::REAL_WIDHT, Data::DEFAULT_WIDHT);
    EXPECT_EQ(Data::REAL_HEIGHT, Data::DEFAULT_HEIGHT);
    VisualizerSpace* view = app.starter()->visualizer();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->schemeMode()) << "the 3D view is in blueprint mode";
    EXPECT_FALSE(view->container()->visible()) << "the model hidden until 3D mode";
    auto* back = dynamic_cast<RovuBack*>(app.stage().backgroundRoot().getChildAt(0));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(runUntil([&] { return back->shown() == RovuBack::Shown::Tile; }))
        << "the background shows the blueprint tile from its next frame";

    // Going to the background stops the front tree and analytics; coming back starts both again.
    runtime::Device::activation().dispatch(false);
    EXPECT_FALSE(app.stage().isActive());
    EXPECT_FALSE(MobileStarterVusk::analytics().isStarted());
    runtime::Device::activation().dispatch(true);
    EXPECT_TRUE(app.stage().isActive());
    EXPECT_TRUE(MobileStarterVusk::analytics().isStarted());

    QFile log(program.storage.filePath("analytics.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray lines = log.readAll();
    EXPECT_TRUE(lines.contains("\"type\":\"start\""));
    EXPECT_TRUE(lines.contains("LANGUAGE START "));
    EXPECT_TRUE(lines.contains("LANGUAGE RESULT "));
    EXPECT_TRUE(lines.contains("START AFTER DEACTIVE"));
    EXPECT_FALSE(lines.contains("QRTP48KLWVN2ZCX7JBNA")) << "the key is never logged";
    qunsetenv("ROVU_SERVER_BASE");
}
