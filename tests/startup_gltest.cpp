// The whole start-up chain in a real window: splash, progress bar, asset load, root start, splash
// removal, as the program runs it.
#include "DurUvev.h"
#include "RovuStarter.h"
#include "iface/newtheme/NewTheme.h"
#include "rovu/main/Data.h"
#include "rovu/main/Rovu.h"
#include "runtime/assets/AssetManager.h"
#include "runtime/device/Device.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/services/LocalAnalytics.h"
#include "runtime/ui/Toolkit.h"
#include "utils/ProgressBar.h"

#include "support/EventLoop.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

TEST(Startup, SplashAndProgressBarShowUntilTheRootHasStartedThenGo) {
    QTemporaryDir storage;
    qputenv("ROVU_STORAGE_DIR", storage.path().toUtf8());
    MobileStarterVusk::setAnalytics(nullptr);  // a local client writing into the temporary storage
    RovuStarter::splashDelayMs = 0;

    double ratioWhenSplashGoes = -1;
    bool assetsInWhenSplashGoes = false;
    runtime::ScopedConnection watch = MobileStarterVusk::mobSignal.add([&](const QString& command) {
        if (command == MobileStarterVusk::REMOVE_BACKGROUND) {
            assetsInWhenSplashGoes = Rovu::assets && Rovu::assets->hasObject("errordata");
        }
    });

    runtime::DeviceOptions options;
    DurUvev app(options);
    EXPECT_EQ(Data::promode, "free");
    EXPECT_FALSE(Data::USER.isEmpty());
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

    // Going to the background stops the front tree and analytics; coming back starts both again.
    runtime::Device::activation().dispatch(false);
    EXPECT_FALSE(app.stage().isActive());
    EXPECT_FALSE(MobileStarterVusk::analytics().isStarted());
    runtime::Device::activation().dispatch(true);
    EXPECT_TRUE(app.stage().isActive());
    EXPECT_TRUE(MobileStarterVusk::analytics().isStarted());

    QFile log(storage.filePath("analytics.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray lines = log.readAll();
    EXPECT_TRUE(lines.contains("\"type\":\"start\""));
    EXPECT_TRUE(lines.contains("LANGUAGE START "));
    EXPECT_TRUE(lines.contains("LANGUAGE RESULT "));
    EXPECT_TRUE(lines.contains("START AFTER DEACTIVE"));
    EXPECT_FALSE(lines.contains("QRTP48KLWVN2ZCX7JBNA")) << "the key is never logged";
    qunsetenv("ROVU_STORAGE_DIR");
}
