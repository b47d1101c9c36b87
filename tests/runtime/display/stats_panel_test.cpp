// The frame statistics panel, driven by hand: frames counted by its owner, time by its juggler.
#include "runtime/display/Juggler.h"
#include "runtime/display/StatsPanel.h"

#include <gtest/gtest.h>

#include <memory>

using namespace runtime;

TEST(StatsPanel, FramesPerSecondOverEachHalfSecondThenTheSourcesLines) {
    Juggler juggler;
    quint64 frames = 0;
    int triangles = 12;
    auto panel = std::make_unique<StatsPanel>(
        juggler, [&] { return frames; },
        [&] { return QStringList{QStringLiteral("TRI %1").arg(triangles)}; });
    EXPECT_EQ(panel->text(), "FPS 0\nTRI 12");
    EXPECT_FALSE(panel->touchable());

    frames = 20;
    triangles = 36;
    juggler.advanceTime(0.3);
    EXPECT_EQ(panel->text(), "FPS 0\nTRI 12") << "not refreshed before half a second";
    juggler.advanceTime(0.2);
    EXPECT_DOUBLE_EQ(panel->framesPerSecond(), 40);
    EXPECT_EQ(panel->text(), "FPS 40\nTRI 36");
    // An idle half second: nothing drawn.
    juggler.advanceTime(0.5);
    EXPECT_EQ(panel->text(), "FPS 0\nTRI 36");

    // The juggler outlives the panel without calling into it.
    panel.reset();
    juggler.advanceTime(1);
}
