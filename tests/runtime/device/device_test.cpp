/*
 * Checks how device settings are derived: the language code from a locale name, folders from
 * environment variables, start options from the argument list, and the layout scale from a
 * screen's pixels and density. Most cases are plain input and output pairs with no shared state.
 * The folder test changes the process environment and the back key test needs a real window that
 * can become active, so these two depend on their order of steps.
 */
#include "runtime/device/Device.h"
#include "runtime/device/DeviceOptions.h"
#include "runtime/device/ScreenDensity.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QWidget>

using runtime::Device;
using runtime::DeviceOptions;
using runtime::ScreenDensity;

TEST(Device, BareLanguageCode) {
    // Either separator ends the code, an encoding suffix goes with the region, and case is
    // lowered: "EN_us" gives "en". An empty locale, "C" and "POSIX" name no language and fall back
    // to "en".
    const std::vector<std::pair<QString, QString>> cases = {
        {"ru_RU", "ru"}, {"ru-RU", "ru"}, {"kk_KZ.UTF-8", "kk"}, {"EN_us", "en"},
        {"uk", "uk"},    {"", "en"},      {"C", "en"},           {"POSIX", "en"},
    };
    for (const auto& [locale, code] : cases) {
        EXPECT_EQ(Device::bareLanguageCode(locale), code) << locale.toStdString();
    }
}

TEST(Device, FoldersFollowTheEnvironmentOverrides) {
    qputenv("ROVU_STORAGE_DIR", "/tmp/rovu-storage-test");
    qputenv("ROVU_DOCUMENTS_DIR", "/tmp/rovu-docs-test");
    EXPECT_EQ(Device::storageDirectory(), "/tmp/rovu-storage-test");
    EXPECT_EQ(Device::documentsDirectory(), "/tmp/rovu-docs-test");
    // The environment belongs to the whole process, so the overrides must go before other tests
    // run; the last check also needs them gone to reach the default folder.
    qunsetenv("ROVU_STORAGE_DIR");
    qunsetenv("ROVU_DOCUMENTS_DIR");
    EXPECT_FALSE(Device::storageDirectory().isEmpty());
}

TEST(DeviceOptions, ParsesSizeDpiScreenshotStatsAndDesktopAndRejectsMalformedOnes) {
    auto defaults = DeviceOptions::parse({});
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->size, QSize(1024, 600));
    EXPECT_EQ(defaults->dpi, 160);
    EXPECT_FALSE(defaults->showStatistics);
    EXPECT_FALSE(defaults->desktop);

    // Flags without a value stand between options that take one, so a parser that swallowed the
    // next argument after "--stats" would lose "--dpi".
    auto set = DeviceOptions::parse(
        {"--size", "800x1280", "--stats", "--dpi", "320", "--screenshot", "a.png", "--desktop"});
    ASSERT_TRUE(set);
    EXPECT_EQ(set->size, QSize(800, 1280));
    EXPECT_EQ(set->dpi, 320);
    EXPECT_EQ(set->screenshotPath, "a.png");
    EXPECT_TRUE(set->showStatistics);
    EXPECT_TRUE(set->desktop);

    for (const QStringList& bad : std::vector<QStringList>{{"--size"},
                                                           {"--size", "800"},
                                                           {"--size", "0x600"},
                                                           {"--size", "99999x600"},
                                                           {"--dpi", "abc"},
                                                           {"--dpi", "0"},
                                                           {"--screenshot"},
                                                           {"--bogus"}}) {
        // Declared inside the loop so that a message from an earlier case cannot satisfy the check
        // for this one.
        QString error;
        EXPECT_FALSE(DeviceOptions::parse(bad, &error)) << bad.join(' ').toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(DeviceOptions, APortraitSizeIsTurnedToLandscape) {
    auto portrait = DeviceOptions::parse({"--size", "800x1280", "--check-layout"});
    ASSERT_TRUE(portrait);
    EXPECT_TRUE(portrait->checkLayout);
    EXPECT_TRUE(portrait->turnToLandscape());
    EXPECT_EQ(portrait->size, QSize(1280, 800));
    EXPECT_FALSE(portrait->turnToLandscape()) << "landscape already";
    EXPECT_EQ(portrait->size, QSize(1280, 800));
}

TEST(ScreenDensity, APointIsAHundredSixtiethOfAnInchInTheHandAndANinetySixthOnAMonitor) {
    struct Case {
        QSize pixels;
        int dpi;
        double contentScale;
    };
    // Density alone cannot pick the divisor: 160 and 163 are nearly equal, yet 1024 / 160 is 6.4
    // inches across and 3840 / 163 about 23.6. The latter gives 163 / 96 = 1.698, rounded to 1.7,
    // and a layout density of 272.
    const Case cases[] = {
        {{1920, 1080}, 440, 2.75},  // a phone
        {{1024, 600}, 160, 1},      // a tablet
        {{2560, 1600}, 320, 2},     // a dense tablet
        {{1366, 768}, 96, 1},       // a 16-inch monitor
        {{3840, 2160}, 163, 1.7},   // a 27-inch one: 163 / 96, to a twentieth
        {{800, 480}, 0, 1},         // no density: as 160
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        const ScreenDensity density = ScreenDensity::of(c.pixels, c.dpi);
        EXPECT_DOUBLE_EQ(density.contentScale, c.contentScale);
        EXPECT_DOUBLE_EQ(density.layoutDpi, c.contentScale * 160) << "160 points to the layout's inch";
    }
}

TEST(Device, TheBackKeyAndEscapeOfAWatchedWindowAreAnnouncedOncePerPress) {
    QWidget window;
    auto* field = new QLineEdit(&window);
    int presses = 0;
    runtime::ScopedConnection heard = Device::backKey().add([&] { ++presses; });
    Device::watchBackKey(window);
    Device::watchBackKey(window);
    window.show();
    window.activateWindow();
    // A widget gets keyboard focus only in an active window, so the setFocus step below relies on
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(presses, 1) << "watched twice, announced once";
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Back);
    // An ordinary key must not count: Escape and Back make two, and this adds nothing.
    QTest::keyClick(field, Qt::Key_A);
    EXPECT_EQ(presses, 2) << "also while a text field has the focus";
}
