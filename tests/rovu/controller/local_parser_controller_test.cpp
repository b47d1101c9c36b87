// The local catalogue: folder layouts as the catalogue they give, and the mode switch with its
// settings write and catalogue reload.
#include "rovu/controller/LocalParserController.h"

#include "rovu/controller/SaveOpenController.h"
#include "rovu/controller/TipController.h"
#include "rovu/items/ListItem.h"
#include "rovu/items/MessageItem.h"
#include "rovu/main/Data.h"
#include "rovu/signals/MessageSignal.h"
#include "rovu/signals/NetworkSignals.h"
#include "runtime/services/Analytics.h"
#include "support/AppTextTable.h"
#include "support/BusRecorder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>

namespace {

// Keeps the logged events and their parameters in memory. Parameters pile up over events, and
// isStarted answers true so that a caller asking first still logs.
class RecordingAnalytics : public runtime::Analytics {
  public:
    void start(const QString&, const QString&, bool) override {}
    void logEvent(const QString& name, const Parameters& parameters) override {
        events << name;
        params += parameters;
    }
    void logError(const QString&, const QString&) override {}
    void stop() override {}
    bool isStarted() const override { return true; }
    QStringList events;
    Parameters params;
};

// The set titles in catalogue order, so a comparison checks the order as well as the names.
QStringList titles(const std::vector<CatalogueSet>& sets) {
    QStringList result;
    for (const auto& set : sets) {
        result << set.title;
    }
    return result;
}

// One string per set, its row titles joined by commas. A set without rows gives an empty string,
// which tells one empty set, {""}, from no sets at all, {}.
QStringList rowTitles(const std::vector<CatalogueRows>& sets) {
    QStringList result;
    for (const auto& rows : sets) {
        QStringList names;
        for (const auto& row : rows) {
            names << row->title;
        }
        result << names.join(",");
    }
    return result;
}

// Points the documents folder at a temporary directory and records notices and bus traffic. The
// catalogue under test lands in the static Data vectors, where the tests read it.
class LocalParserControllerTest : public ::testing::Test {
  public:  // the layout table's steps use the helpers
    LocalParserControllerTest() {
        useApplicationTextTable();
        Data::language = "en";
        // Members are built before this body runs, so the controller already exists when the
        // variable is set.
        qputenv("ROVU_DOCUMENTS_DIR", documents.path().toUtf8());
        notices += MessageSignal::messageSignal.add(
            [this](const QString&, const std::shared_ptr<MessageItem>& notice) { raised.push_back(notice); });
        // One recorder for three buses, so bus.lines() gives their commands in a single sequence
        // and the order between buses can be checked.
        bus.watch("tip", TipController::gettipSignal)
            .watch("network", NetworkSignals::networkSignal)
            .watch("save", SaveOpenController::savesingal);
    }
    // The mode, the environment variable and the assets are process-wide and would otherwise carry
    // over into later tests.
    ~LocalParserControllerTest() override {
        LocalParserController::localMode = false;
        qunsetenv("ROVU_DOCUMENTS_DIR");
        Rovu::assets.reset();
    }

    QString root() const { return LocalParserController::materialsRoot(); }
    // Creates missing parent folders first, as opening a file does not. The default content is no
    // real picture, so the catalogue has to be listed from file names. The assertion needs a void
    // function and, on failure, leaves only this helper.
    void makeFile(const QString& relative, const QByteArray& bytes = "x") {
        const QString path = QDir(root()).filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The mode is set first because UPDATE_MATERIALS asks the network for the catalogue when the
    // local mode is off.
    void reload() {
        LocalParserController::localMode = true;
        LocalParserController::parserSingal.dispatch(LocalParserController::UPDATE_MATERIALS);
    }

    QTemporaryDir documents;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    // Initialised from the object above, so analytics must stay declared before it.
    LocalParserController controller{*analytics};
    runtime::ConnectionList notices;
    std::vector<std::shared_ptr<MessageItem>> raised;
    BusRecorder bus;
};

}  // namespace

TEST_F(LocalParserControllerTest, FolderLayoutsGiveTheirCatalogue) {
    struct Case {
        const char* name;
        std::function<void(LocalParserControllerTest&)> layout;
        QStringList carcassSets;  // the same under chipboard, fibreboard and profiles
        QStringList carcassRows;
        QStringList doorSets;
        bool notice;
    };
    // Only a missing root raises the notice and leaves even the door sets empty. Once the root
    // exists, the doors get the mirror set in front of the user's sets, while the other kinds
    // never list the mirror folder.
    const Case cases[] = {
        {"first start", [](auto&) {}, {}, {}, {}, true},
        {"only the mirror folder",
         [](auto& t) { QDir().mkpath(QDir(t.root()).filePath("mirror")); },
         {},
         {},
         {"Mirror"},
         false},
        {"a set with upper-case extensions, other files and a sub-folder",
         [](auto& t) {
             // Not expected in the rows: extensions are matched in lower case only, so of the
             // three Oak pictures just grey.jpeg and light.jpg are listed.
             t.makeFile("Oak/Dark.JPG");
             t.makeFile("Oak/light.jpg");
             t.makeFile("Oak/grey.jpeg");
             t.makeFile("Oak/notes.txt");
             // Folders are read one level deep, so this picture appears neither in Oak nor as a
             // set of its own.
             t.makeFile("Oak/old/hidden.png");
             // Made after Oak but expected before it, as sets and rows come in name order.
             t.makeFile("Ash/ash.bmp");
             t.makeFile("Ash/ash.png");
         },
         {"Ash", "Oak"},
         {"ash.bmp,ash.png", "grey.jpeg,light.jpg"},
         {"Mirror", "Ash", "Oak"},
         false},
        {"an empty set",
         [](auto& t) { QDir().mkpath(QDir(t.root()).filePath("Empty")); },
         {"Empty"},
         {""},
         {"Mirror", "Empty"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases run in one fixture, so the tree left by the previous case has to go first.
        QDir(root()).removeRecursively();
        // A previous catalogue is replaced, not extended.
        Data::dspData = {{"stale", {}, {}, {}}};
        // Without this the notice of the first start would be counted again in the later cases.
        raised.clear();
        c.layout(*this);
        reload();

        // For the first start the folder was absent until now, so it is the reload that creates
        // it.
        EXPECT_TRUE(QFileInfo(root()).isDir());
        EXPECT_EQ(titles(Data::dspData), c.carcassSets);
        EXPECT_EQ(titles(Data::dvpData), c.carcassSets);
        EXPECT_EQ(titles(Data::profilesData), c.carcassSets);
        EXPECT_EQ(rowTitles(Data::dspDataVector), c.carcassRows);
        EXPECT_EQ(rowTitles(Data::profilesDataVector), c.carcassRows);
        EXPECT_EQ(titles(Data::doorsData), c.doorSets);
        // An assertion, not an expectation, because front() below needs an element.
        ASSERT_EQ(raised.size(), c.notice ? 1u : 0u);
        if (c.notice) {
            EXPECT_EQ(raised.front()->itemCode, 8);
            EXPECT_TRUE(raised.front()->popUpFlag);
        }
        // The tip follows the reload in each case, the first start without any sets included.
        EXPECT_EQ(bus.of("tip").last(), "tip: update mat");
    }
}

TEST_F(LocalParserControllerTest, RowsPointAtTheFilesAndShareOneCollectionAcrossKinds) {
    makeFile("Oak/light.jpg");
    reload();

    // The mirror set at index 0 and Oak at index 1; the same Oak set has index 0 in the other
    // kinds.
    ASSERT_EQ(Data::doorsDataVector.size(), 2u);
    const auto& mirror = Data::doorsDataVector[0].at(0);
    EXPECT_EQ(mirror->special, "mirror");
    EXPECT_EQ(mirror->price, "100");
    // Rows hold file URLs, which have to be turned back into paths before QImage can open them.
    const QString mirrorPath = QUrl(mirror->url).toLocalFile();
    EXPECT_EQ(mirror->thumbURL, mirror->url);
    EXPECT_FALSE(QImage(mirrorPath).isNull()) << "the embedded mirror is written as a picture";

    const auto& oak = Data::dspDataVector.at(0).at(0);
    // A subfolder picture's URL leads to the user's own file, not to a copy elsewhere.
    EXPECT_EQ(QUrl(oak->url).toLocalFile(), QDir(root()).filePath("Oak/light.jpg"));
    EXPECT_EQ(oak->special, "---");
    EXPECT_EQ(oak->price, "100");
    // Compares the row handles, not their fields: doors and chipboard hold the same row, so a
    // change made through one list shows in the other.
    EXPECT_EQ(Data::doorsDataVector[1].at(0), oak);
    EXPECT_EQ(Data::profilesData.at(0).door_multy, "1");
    EXPECT_EQ(Data::profilesData.at(0).rovu_multy, "1");
    EXPECT_EQ(Data::profilesData.at(0).consta_add, "0");
}

TEST_F(LocalParserControllerTest, AMirrorThatCannotBeWrittenIsLoggedAndStillListed) {
    // A file where the mirror folder belongs.
    makeFile("mirror");
    // A plain file named mirror prevents a folder of that name, so the picture cannot be stored.
    // The file itself is not taken for a set, which leaves the mirror as the one door set.
    reload();
    EXPECT_EQ(analytics->events, QStringList{"SCREENSHOT"});
    EXPECT_EQ(analytics->params, (runtime::Analytics::Parameters{{"event", "mirror error"}}));
    ASSERT_EQ(Data::doorsDataVector.size(), 1u);
    EXPECT_EQ(Data::doorsDataVector[0].at(0)->title, "mirror.jpg");

    // A picture the user put there is kept.
    analytics->events.clear();
    // Removes the blocking file, so that the next makeFile can create the folder in its place.
    QDir(root()).removeRecursively();
    // The content is not a valid picture, so keeping it shows that an existing file is left alone
    // whatever it holds.
    makeFile("mirror/mirror.jpg", "mine");
    reload();
    QFile kept(QDir(root()).filePath("mirror/mirror.jpg"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "mine");
    EXPECT_TRUE(analytics->events.isEmpty());
}

// Alternates mode commands and reloads so that each reload meets a different mode: the first is
// answered locally, the second goes to the network.
TEST_F(LocalParserControllerTest, ModeCommandsWriteTheSettingsAndTheReloadGoesToTheSourceInForce) {
    LocalParserController::parserSingal.dispatch(LocalParserController::ENABLE_MODE);
    EXPECT_TRUE(LocalParserController::localMode);
    LocalParserController::parserSingal.dispatch(LocalParserController::UPDATE_MATERIALS);
    LocalParserController::parserSingal.dispatch(LocalParserController::CHANGE_MODE);
    EXPECT_FALSE(LocalParserController::localMode);
    LocalParserController::parserSingal.dispatch(LocalParserController::UPDATE_MATERIALS);
    LocalParserController::parserSingal.dispatch(LocalParserController::CHANGE_MODE);
    EXPECT_TRUE(LocalParserController::localMode);
    LocalParserController::parserSingal.dispatch(LocalParserController::DISABLE_MODE);
    EXPECT_FALSE(LocalParserController::localMode);

    // Six commands give six lines. Each of the four mode commands saves the settings, CHANGE_MODE
    // in both directions; the local reload ends in a tip and the other one in a network request.
    EXPECT_EQ(bus.lines(),
              (QStringList{"save:  save settnigs", "tip: update mat", "save:  save settnigs",
                           "network: load data main", "save:  save settnigs", "save:  save settnigs"}));
}
