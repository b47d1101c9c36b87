// The application root's start-up list as the program runs it, on a stage driven by hand: design
// storage exists only in mobile mode, is created before every other controller, and hears the
// storage buses before their later listeners.

#include "rovu/main/Rovu.h"

#include "Signals.h"
#include "rovu/controller/SaveOpenController.h"
#include "rovu/data/DesignFile.h"
#include "rovu/main/Data.h"
#include "rovu/signals/CostSignals.h"
#include "runtime/amf/Array.h"
#include "runtime/amf/Nodes.h"
#include "runtime/amf/Object.h"
#include "runtime/ui/UiFixture.h"
#include "support/AppTextTable.h"
#include "support/BusRecorder.h"
#include "support/EventLoop.h"
#include "support/RecordingAnalytics.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

using S = SaveOpenController;

class RovuStartTest : public UiFixture {
  protected:
    ~RovuStartTest() override {
        if (app) {
            app->removeFromParent(true);
        }
        Rovu::toolkit = nullptr;
        Data::setMobileMode(false);
        qunsetenv("ROVU_STORAGE_DIR");
        qunsetenv("ROVU_DOCUMENTS_DIR");
    }

    void start(bool mobile) {
        qputenv("ROVU_STORAGE_DIR", storageDir.path().toUtf8());
        qputenv("ROVU_DOCUMENTS_DIR", documentsDir.path().toUtf8());
        Data::setMobileMode(mobile);
        Data::setSizes(1024, 600, 1, 160);
        useApplicationTextTable();
        Rovu::toolkit = &toolkit;
        app = new Rovu(analytics);
        root->addChild(app);
        app->startNew(Rovu::assets);
        recorder.watch("save", S::savesingal).watch("browse", S::saveBrowseSignal);
    }

    // The design written into a slot, decoded.
    std::shared_ptr<runtime::amf::Object> slot(int n) const {
        QFile file(storageDir.filePath("save/rovu" + QString::number(n) + ".zvk"));
        return file.open(QIODevice::ReadOnly) ? DesignFile::decode(file.readAll()).design : nullptr;
    }

    QTemporaryDir storageDir;
    QTemporaryDir documentsDir;
    RecordingAnalytics analytics;
    Rovu* app = nullptr;
    BusRecorder recorder;
};

TEST_F(RovuStartTest, InMobileModeStorageComesFirstAndRecordsTheFirstDesign) {
    start(true);
    CostSignals::countSignal.dispatch(CostSignals::SET_DSP_PRICE, 1250, 0);

    // Storage answers inside the dispatch, before any listener subscribed after it.
    S::savesingal.dispatch(S::SAVE_DATA, "1", QImage());
    EXPECT_EQ(recorder.of("save"), (QStringList{"save: close apnel", "save: save data"}));

    // It was there before the carcass editor and the built-in controller: it kept the boards and
    // heard the first drawing, the 1500 x 2000 carcass with its 50 mm plinth.
    const auto design = slot(1);
    ASSERT_TRUE(design);
    EXPECT_EQ(*design->string("x"), "1500");
    EXPECT_EQ(*design->string("y"), "2000");
    EXPECT_EQ(*design->string("cocol"), QString::number(50 * Data::KOEF).toStdString());
    EXPECT_EQ(design->boolean("buildInBack"), false);
    EXPECT_EQ(design->objectVector("vert")->items.size(), 4u) << "the four frame members";
    EXPECT_EQ(*design->object("price")->string("dsp_cost"), "1250");

    // The named files: storage lists them before the frame's place on the bus.
    recorder.clear();
    S::savesingal.dispatch(S::SAVE_BROWSE_DATA, "First", QImage());
    S::saveBrowseSignal.dispatch(S::GET_OPEN_DIR, {});
    EXPECT_EQ(recorder.of("browse"),
              (QStringList{"browse: fill list files", "browse: fill list files", "browse: get open dir"}));

    // An opening reaches the carcass editor and the door editor.
    Data::doorsNum = 3;
    Signals::signalData.dispatch(Signals::DOOR_CREATE, 0, 0);
    Signals::signalData.dispatch(Signals::DATA_NEW_ROVU, 1300, 2100);
    S::savesingal.dispatch(S::SAVE_DATA, "2", QImage());
    const auto before = slot(2);
    ASSERT_TRUE(before);
    ASSERT_EQ(before->array("doors")->size(), 0u) << "a redraw drops the doors";
    Signals::signalData.dispatch(Signals::DOOR_CREATE, 0, 0);
    S::savesingal.dispatch(S::SAVE_DATA, "3", QImage());
    Signals::signalData.dispatch(Signals::DATA_NEW_ROVU, 1500, 2000);
    S::savesingal.dispatch(S::OPEN_LOAD_DIALOG, "", QImage());
    S::savesingal.dispatch(S::OPEN_DATA, "2", QImage());
    // Read and decoded off the interface thread, then replayed.
    EXPECT_TRUE(runUntil([] { return Data::REAL_WIDHT == 1300; }));
    S::savesingal.dispatch(S::SAVE_DATA, "4", QImage());
    const auto reopened = slot(4);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->objectVector("vert")->items.size(), 4u);
    EXPECT_EQ(reopened->array("doors")->size(), 3u);
}

// A desktop has its storage and documents folder too: the settings panel's favourites and named
// files work there as on a device.
TEST_F(RovuStartTest, OutsideMobileModeDesignStorageWritesAndListsAsWell) {
    start(false);
    S::savesingal.dispatch(S::SAVE_DATA, "1", QImage());
    S::savesingal.dispatch(S::SAVE_BROWSE_DATA, "Desk", QImage());
    EXPECT_EQ(recorder.of("browse"), QStringList{"browse: fill list files"});
    EXPECT_TRUE(QFile::exists(storageDir.filePath("save/rovu1.zvk")));
    EXPECT_TRUE(QFile::exists(documentsDir.filePath("Zarvik/Desk.zvk")));
}

}  // namespace
