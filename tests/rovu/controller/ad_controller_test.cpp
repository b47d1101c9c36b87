/*
 * Drives an AdController with commands on the static adSignal bus and checks the banner held by a
 * local client, the lines in the analytics log and whether a hide is still pending. Edition, width
 * and density come from the global Data, the screen from the fixture. Hides run on a Juggler that
 * the tests advance by hand, so minutes pass without real waiting. A controller has no client
 * before initlize(), and the cases that build their own controllers leave the fixture's one
 * uninitialised.
 */
#include "rovu/controller/AdController.h"

#include "rovu/main/Data.h"
#include "runtime/display/Juggler.h"
#include "runtime/display/Sprite.h"
#include "runtime/services/LocalAdClient.h"
#include "runtime/services/LocalAnalytics.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTemporaryDir>

namespace {

class AdControllerTest : public ::testing::Test {
  protected:
    // Data is global and outlives a test, so the starting values are written anew each time. 1024
    // / 160 is 6.4 inches, just under the 6.5 above which the large banner is chosen.
    AdControllerTest() {
        Data::promode = "free";
        Data::STAGE_WID = 1024;
        Data::DPI = 160;
        analytics.start("key", "1", true);
    }
    ~AdControllerTest() override { Data::promode.clear(); }

    void send(const QString& command) { AdControllerBase::adSignal.dispatch(command); }
    // The front clock runs on by that many seconds, a frame at a time.
    void advance(double seconds) {
        // The last step is cut to what remains: 0.6 s runs as 0.25, 0.25 and 0.1. The small
        // tolerance keeps a rounding remainder from adding another frame.
        for (double done = 0; done < seconds - 1e-9; done += 0.25) {
            clock.advanceTime(std::min(0.25, seconds - done));
        }
    }
    // Valid only after ads.initlize(), because the pointer is dereferenced unchecked; banner()
    // depends on this too. The cast holds since the fixture's factory makes a LocalAdClient.
    runtime::LocalAdClient& client() { return static_cast<runtime::LocalAdClient&>(*ads.client()); }
    // "none", or the banner's size.
    QString banner() {
        runtime::DisplayObject* b = client().banner();
        return b ? QStringLiteral("%1x%2").arg(b->width()).arg(b->height()) : QStringLiteral("none");
    }
    // Analytics lines as "event NAME value" and "error GROUP text".
    QStringList logged() {
        QFile f(log.filePath("analytics.log"));
        QStringList lines;
        if (!f.open(QIODevice::ReadOnly)) {
            return lines;
        }
        // The whole log is read again on each call, so lines add up over a test. An empty piece,
        // as after a final newline, parses to an empty object and matches neither type.
        for (const QByteArray& raw : f.readAll().split('\n')) {
            const QJsonObject line = QJsonDocument::fromJson(raw).object();
            if (line["type"] == "event") {
                lines << "event " + line["name"].toString() + " " +
                             line["parameters"].toObject()["event"].toString();
            } else if (line["type"] == "error") {
                lines << "error " + line["group"].toString() + " " + line["text"].toString();
            }
        }
        return lines;
    }

    // Order matters from here on: analytics takes its path from log, and ads is built from the
    // clock, host, screen, analytics and unit above it. Being last, ads is also destroyed first,
    // while those still exist.
    QTemporaryDir log;
    runtime::LocalAnalytics analytics{log.filePath("analytics.log")};
    runtime::Juggler clock;
    runtime::Sprite host;
    QSizeF screen{1024, 600};
    QString unit = "unit-1";
    AdController ads{clock,
                     [this] {
                         // The inner lambda reads screen when it is called, so a test can resize
                         // the screen after the client has been made.
                         return std::make_unique<runtime::LocalAdClient>(host, [this] {
                             return runtime::LocalAdClient::Screen{screen, 1};
                         });
                     },
                     analytics, unit};
};

}  // namespace

TEST_F(AdControllerTest, EveryClientEventIsLoggedAndARefusedBannerIsAnAdError) {
    unit.clear();
    AdController noUnit{clock,
                        [this] {
                            return std::make_unique<runtime::LocalAdClient>(host, [this] {
                                return runtime::LocalAdClient::Screen{screen, 1};
                            });
                        },
                        analytics, unit};
    noUnit.initlize();
    EXPECT_EQ(logged(), QStringList{"event BELKAN_AD INIT_OK"});
    send(AdControllerBase::SET_SIZES);
    send(AdControllerBase::SHOW_BANNER);
    EXPECT_EQ(logged().last(), "error AD BLEKAN ERROR2no banner unit");
    EXPECT_FALSE(noUnit.hidePending()) << "a refused banner schedules no hide";
}

TEST_F(AdControllerTest, TheBannerSizeFollowsTheScreenWidthInInches) {
    ads.initlize();
    struct Case {
        double width, dpi;
        int code;
        QString banner;
    };
    const std::vector<Case> cases = {
        {1056, 160, 3, "728x90"},  // 6.6 inches: the large banner
        {1040, 160, 1, "320x50"},  // exactly 6.5: the ordinary one
        {1024, 160, 1, "320x50"},
    };
    // The screen stays 1056 wide for all three cases, so the change of size has to come from
    // Data's width and density. No hide is sent between cases: each show must replace the banner
    // before it.
    screen = QSizeF(1056, 600);
    for (const Case& c : cases) {
        Data::STAGE_WID = c.width;
        Data::DPI = c.dpi;
        send(AdControllerBase::SET_SIZES);
        EXPECT_EQ(ads.sizeCode(), c.code) << c.width;
        send(AdControllerBase::SHOW_BANNER);
        EXPECT_EQ(banner(), c.banner) << c.width;
    }
}

TEST_F(AdControllerTest, TheBannersRoomIsTheTallestBannerTheScreenShows) {
    EXPECT_EQ(ads.bannerRoom(1024, 160), 0) << "no client yet";
    ads.initlize();
    struct Case {
        bool mobile;
        QSizeF screen;
        double room;
    };
    const Case cases[] = {
        // The ordinary banner (50) and the smart one (50 on a screen up to 720 high).
        {true, {1024, 600}, 50},
        // A wide screen's leaderboard is 90 high.
        {true, {1280, 700}, 90},
        // Mobile mode off shows only the smart banner: 32 high on a screen up to 400 high.
        {false, {800, 390}, 32},
    };
    // Width and density are passed in here. 1280 / 160 is 8 inches, so the leaderboard's 90 beats
    // the smart banner's 50; 800 wide with mobile mode off leaves out the ordinary 50, hence 32.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.width());
        Data::setMobileMode(c.mobile);
        screen = c.screen;
        EXPECT_EQ(ads.bannerRoom(c.screen.width(), 160), c.room);
    }
    // Mobile mode goes back on so that the 0 below is due to the edition alone, and because the
    // fixture does not reset it for later tests.
    Data::setMobileMode(true);
    Data::promode = "pro";
    EXPECT_EQ(ads.bannerRoom(1024, 160), 0) << "the paid edition shows none";
    Data::promode = "free";
}

TEST_F(AdControllerTest, TimedBannersHideAfterTheirTimeCountedFromTheLastShow) {
    ads.initlize();
    send(AdControllerBase::SET_SIZES);
    struct Case {
        QString command;
        double seconds;
        QString banner;
    };
    const std::vector<Case> cases = {
        {AdControllerBase::SHOW_BANNER, 60, "320x50"},
        {AdControllerBase::SHOW_SMART, 70, "1024x50"},
    };
    for (const Case& c : cases) {
        send(c.command);
        EXPECT_EQ(banner(), c.banner);
        advance(30);
        // Asked again 30 s later: the first hide is dropped, the banner stays its full time again.
        send(c.command);
        // For the 60 s banner this is 89.75 s after the first show. Had the first hide survived,
        // it would have fired at 60 and the banner would be gone by now.
        advance(c.seconds - 0.25);
        EXPECT_EQ(banner(), c.banner) << qPrintable(c.command) << " at " << 30 + c.seconds - 0.25;
        advance(0.25);
        EXPECT_EQ(banner(), "none") << qPrintable(c.command) << " at " << 30 + c.seconds;
        EXPECT_FALSE(ads.hidePending());
    }
    const QStringList lines = logged();
    // Two commands, each shown twice, make four; a repeated show is logged like a first one.
    EXPECT_EQ(lines.count("event BELKAN_AD BANNER_SHOW_OK"), 4);
    EXPECT_TRUE(lines.filter("error").isEmpty());
}

TEST_F(AdControllerTest, TheGalleryBannerStaysWhileItIsOpenAndGoes50SecondsAfterTheClose) {
    ads.initlize();
    send(AdControllerBase::SHOW_FOREVER_SMART);
    // Far beyond the 60 and 70 s of the timed banners, so a hide scheduled by mistake would show
    // up here.
    advance(300);
    EXPECT_EQ(banner(), "1024x50") << "no time limit while the gallery is open";

    send(AdControllerBase::HIDE_FOREVER_SMART);
    advance(30);
    EXPECT_EQ(banner(), "1024x50");
    // Opened again within the 50 s: the hide of the close stays pending.
    send(AdControllerBase::SHOW_FOREVER_SMART);
    // 30 + 19.75 is 49.75 s since the close: reopening neither cancels the countdown nor starts it
    // again.
    advance(19.75);
    EXPECT_EQ(banner(), "1024x50");
    advance(0.25);
    EXPECT_EQ(banner(), "none") << "50 s after the close";

    // A timed banner's hide is kept by the gallery's show too, and replaced by its close.
    send(AdControllerBase::SHOW_BANNER);
    send(AdControllerBase::SHOW_FOREVER_SMART);
    send(AdControllerBase::HIDE_FOREVER_SMART);
    // The timed banner's own hide would come at 60 s; a banner gone at 50 shows that the close put
    // its shorter delay in place of it.
    advance(49.75);
    EXPECT_EQ(banner(), "1024x50");
    advance(0.25);
    EXPECT_EQ(banner(), "none");
}

TEST_F(AdControllerTest, ThePaidEditionShowsAndLogsNothing) {
    ads.initlize();
    const QStringList before = logged();
    // Switched after initlize(), so a working client exists: the silence below comes from the
    // edition, and banner() has a client to ask.
    Data::promode = "pro";
    for (const QString& command :
         {AdControllerBase::SET_SIZES, AdControllerBase::SHOW_BANNER, AdControllerBase::SHOW_SMART,
          AdControllerBase::SHOW_FOREVER_SMART, AdControllerBase::HIDE_FOREVER_SMART}) {
        send(command);
        EXPECT_EQ(banner(), "none") << qPrintable(command);
    }
    // Longer than any of the delays, so a hide left running would have come due.
    advance(100);
    EXPECT_FALSE(ads.hidePending());
    EXPECT_EQ(logged(), before);
}

namespace {

// A platform client that will not start.
class RefusingClient : public runtime::AdClient {
  public:
    // The count lives with the caller because the controller owns the client; the int must outlive
    // that controller.
    explicit RefusingClient(int* shows) : shows_(shows) {}
    std::optional<runtime::AdError> initialise() override {
        // Failure is reported twice, by event and by return value, yet the test expects a single
        // log line, the event's.
        events_.dispatch(INIT_FAIL);
        return runtime::AdError{7, "no service"};
    }
    std::optional<runtime::AdError> show(const QString&, int, int, int) override {
        ++*shows_;
        return std::nullopt;
    }
    std::optional<runtime::AdError> hide() override { return std::nullopt; }

  private:
    int* shows_;
};

}  // namespace

TEST_F(AdControllerTest, WithoutAStartedClientNoBannerIsAskedFor) {
    // Declared before the controller whose client points to it, so it is destroyed after it.
    int shows = 0;
    AdController refused(
        clock, [&] { return std::make_unique<RefusingClient>(&shows); }, analytics, "unit");
    refused.initlize();
    // A factory may also yield no client at all; initlize() has to cope with that and leave
    // client() null.
    AdController none(
        clock, [] { return std::unique_ptr<runtime::AdClient>(); }, analytics, "unit");
    none.initlize();
    EXPECT_EQ(none.client(), nullptr);

    send(AdControllerBase::SHOW_BANNER);
    send(AdControllerBase::SHOW_FOREVER_SMART);
    EXPECT_EQ(shows, 0) << "a client that did not start is not heard from the bus";
    EXPECT_EQ(logged(), QStringList{"event BELKAN_AD INIT_FAIL"}) << "its failure event is only logged";
}
