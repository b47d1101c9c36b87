// The free edition's banner on the running program: started by the start class, sized at start,
// drawn on the front tree under its pop-ups (an alert dims it), and timed by the front clock,
// which stands still while the application is inactive. The frame with the banner is written to
// ROVU_BUILD/screenshots/banner.png.
#include "DurUvev.h"
#include "RovuStarter.h"
#include "rovu/controller/AdController.h"
#include "rovu/main/Rovu.h"
#include "runtime/device/Device.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/Stage.h"
#include "runtime/services/LocalAdClient.h"
#include "runtime/ui/Alert.h"
#include "runtime/ui/Toolkit.h"

#include "support/EventLoop.h"
#include "support/StartedProgram.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

TEST(AdBanner, TheFreeEditionShowsTheBannerOverTheProgramForItsTimeOfActiveUse) {
    StartedProgram program(runtime::DeviceOptions(), {{"tips", "false"}});
    DurUvev& app = *program.app;
    ASSERT_NE(app.ads(), nullptr);
    ASSERT_TRUE(program.start());
    EXPECT_EQ(app.ads()->sizeCode(), 1) << "a 6.4-inch screen gets the ordinary banner at start";

    runtime::Stage& stage = app.stage();
    stage.setFrameTimerEnabled(false);
    auto& client = static_cast<runtime::LocalAdClient&>(*app.ads()->client());
    AdControllerBase::adSignal.dispatch(AdControllerBase::SHOW_BANNER);
    ASSERT_NE(client.banner(), nullptr);
    EXPECT_EQ(client.banner()->getBounds(nullptr), QRectF(352, 550, 320, 50)) << "bottom centre";

    const QImage frame = nextFrame(stage);
    ASSERT_FALSE(frame.isNull());
    const QString dir = qEnvironmentVariable("ROVU_BUILD", QDir::tempPath()) + "/screenshots";
    QDir().mkpath(dir);
    EXPECT_TRUE(frame.save(dir + "/banner.png"));
    const double px = frame.width() / stage.stageWidth();
    const QPoint onBanner(int(370 * px), int(560 * px));
    EXPECT_EQ(frame.pixelColor(onBanner), QColor(0x30, 0x30, 0x30)) << "the banner is drawn";
    // An alert dims the banner with the rest of the screen.
    runtime::ui::Alert* alert =
        runtime::ui::Alert::show(*Rovu::toolkit, QStringLiteral("Title"), QStringLiteral("Message"), {"OK"});
    EXPECT_LT(qGray(nextFrame(stage).pixel(onBanner)), 0x30) << "dimmed under the alert's overlay";
    alert->close();

    // In the background the clock stands still: 100 s there do not count.
    runtime::Device::activation().dispatch(false);
    for (int i = 0; i < 10; ++i) {
        stage.advanceFrame(10);
    }
    EXPECT_NE(client.banner(), nullptr);
    runtime::Device::activation().dispatch(true);
    stage.advanceFrame(59.5);
    EXPECT_NE(client.banner(), nullptr);
    stage.advanceFrame(0.5);
    EXPECT_EQ(client.banner(), nullptr) << "60 s of active use after the show";

    QFile log(program.storage.filePath("analytics.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray lines = log.readAll();
    EXPECT_TRUE(lines.contains(R"("name":"BELKAN_AD","parameters":{"event":"INIT_OK"})"));
    EXPECT_TRUE(lines.contains(R"("name":"BELKAN_AD","parameters":{"event":"BANNER_SHOW_OK"})"));
}
