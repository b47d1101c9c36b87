// The first step and the doors step on every device of the layout table, held loosely against
// their pictures in tests/fixtures/devices (ROVU_UPDATE_FIXTURES=1 writes them anew, to be looked
// at). The pictures are kept at most 960 pixels wide.
#include "iface/IfaceMain.h"
#include "iface/elements/CatalogueList.h"
#include "iface/screens/DoorScreen.h"
#include "iface/theme/VuskItemRenderer.h"
#include "rovu/main/Rovu.h"
#include "rovu/signals/VisualSignals.h"
#include "runtime/display/Image.h"
#include "runtime/display/Stage.h"
#include "runtime/ui/ScreenNavigator.h"
#include "runtime/ui/TabBar.h"
#include "runtime/ui/ToggleButton.h"
#include "runtime/ui/Toolkit.h"

#include "support/DeviceTable.h"
#include "support/EventLoop.h"
#include "support/LooseReference.h"
#include "support/StartedProgram.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

constexpr int kWidest = 960;

QImage kept(const QImage& frame) {
    return frame.width() > kWidest ? frame.scaledToWidth(kWidest, Qt::SmoothTransformation) : frame;
}

QString referenceFor(const TableDevice& row, const QString& what) {
    return QDir(qEnvironmentVariable("ROVU_FIXTURES"))
        .filePath(QStringLiteral("devices/%1_%2.png").arg(row.name(), what));
}

// Every row of the door infills in view shows its thumbnail, faded in.
bool thumbnailsShown(const CatalogueList& list) {
    Rovu::toolkit->validate();
    for (int i = 0; i < list.dataProvider()->length(); ++i) {
        auto* row = dynamic_cast<VuskItemRenderer*>(list.rendererFor(i));
        if (row && !(row->thumbnail() && row->thumbnail()->texture() && row->thumbnail()->visible() &&
                     row->thumbnail()->alpha() >= 1)) {
            return false;
        }
    }
    return list.activeRendererCount() > 0;
}

}  // namespace

TEST(DeviceScreens, TheFirstStepAndTheDoorsStepOnEveryDeviceOfTheTable) {
    for (const TableDevice& row : deviceTable()) {
        SCOPED_TRACE(row.name().toStdString());
        StartedProgram program(row.options(), {{"tips", "false"}});
        ASSERT_TRUE(program.start());
        IfaceMain* frame = program.frame;
        ASSERT_NE(frame, nullptr);
        runtime::Stage& stage = program.app->stage();
        EXPECT_TRUE(looksLikeReference(kept(nextFrame(stage)), referenceFor(row, QStringLiteral("size"))));

        tap(stage, *frame->tabs().tabAt(4));
        auto* doors = dynamic_cast<DoorScreen*>(frame->navigator().activeScreen());
        ASSERT_NE(doors, nullptr);
        EXPECT_TRUE(runUntil([&] { return thumbnailsShown(doors->materialList()); }));
        EXPECT_TRUE(looksLikeReference(kept(nextFrame(stage)), referenceFor(row, QStringLiteral("doors"))));
    }
}
