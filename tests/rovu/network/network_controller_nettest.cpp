// The server client against the demo server: the catalogue and its defaults, stale replies,
// pictures, the gallery, login, upload and the identity the server checks.
#include "rovu/network/NetworkController.h"

#include "Signals.h"
#include "rovu/controller/HeaderController.h"
#include "rovu/controller/LocalParserController.h"
#include "rovu/controller/TipController.h"
#include "rovu/items/ListItem.h"
#include "rovu/items/MessageItem.h"
#include "rovu/main/Data.h"
#include "rovu/signals/CostSignals.h"
#include "rovu/signals/IfaceSingnals.h"
#include "rovu/signals/MessageSignal.h"
#include "rovu/signals/NetworkSignals.h"
#include "rovu/signals/SpaceSignals.h"
#include "runtime/ui/Alert.h"
#include "runtime/ui/UiFixture.h"
#include "support/AppTextTable.h"
#include "support/BusRecorder.h"
#include "support/DemoServer.h"
#include "support/EventLoop.h"
#include "support/ProgramSignIn.h"

#include <gtest/gtest.h>
#include <QDomDocument>
#include <QTemporaryDir>

namespace {

// The first of the two folders the demo server is given; the generated pictures are the second.
QString fixtures() {
    return qEnvironmentVariable("ROVU_FIXTURES") + "/net";
}

// Pictures around the 2040 limit, served beside the demo's own.
QString bigPictures(const QTemporaryDir& dir) {
    // QImage::save creates no folders, so the path must exist before the first save.
    QDir().mkpath(dir.filePath("server/1/big"));
    // One pixel over the limit in width alone, while the square below is exactly on it. The
    // picture test expects the first to be resized and the second to be left as it is.
    QImage wide(2041, 8, QImage::Format_RGB32);
    wide.fill(Qt::red);
    wide.save(dir.filePath("server/1/big/wide.png"));
    QImage square(2040, 2040, QImage::Format_RGB32);
    square.fill(Qt::blue);
    square.save(dir.filePath("server/1/big/square.png"));
    return dir.path();
}

// Keeps the order of the sets, so comparisons also check which set came first.
QStringList titles(const std::vector<CatalogueSet>& sets) {
    QStringList result;
    for (const auto& set : sets) {
        result << set.title;
    }
    return result;
}

// One dispatch of networkSignal as heard by the fixture. Requests and replies travel on the same
// signal, so the commands a test sends through network() are recorded here as well, under their
// own command names.
struct Reply {
    QString command;
    QList<QDomElement> list;
    QImage picture;
    QString first;
    QString second;
};

class NetworkControllerTest : public UiFixture {
  protected:
    NetworkControllerTest() {
        useApplicationTextTable();
        Data::language = "en";
        Data::promode = "free";
        // The server base comes first, then the mode, and the controller last, so it is created
        // with both in place. That is why the controller is made here and not in its member
        // initialiser.
        server.setAsServerBase();
        Data::setMode(Data::WEB);
        controller = std::make_unique<NetworkController>(&toolkit);
        connections += MessageSignal::messageSignal.add(
            [this](const QString&, const std::shared_ptr<MessageItem>& notice) {
                notices << notice->itemCode;
            });
        connections +=
            CostSignals::countSignal.add([this](const QString& command, double value, std::uint32_t) {
                // A line reads "command=value" with the number in its shortest form, for example
                // "set dvp price=150.5".
                prices << command + "=" + QString::number(value);
            });
        connections += NetworkSignals::networkSignal.add(
            [this](const QString& command, const QList<QDomElement>& list, const QImage& picture,
                   const QString& first, const QString& second) {
                replies.push_back({command, list, picture, first, second});
            });
        connections +=
            Signals::visualCustom.add([this](const QString& command, const std::shared_ptr<ListItem>& row) {
                materials.push_back({command, row});
            });
        connections += NetworkSignals::netoworGallerySignal.add(
            [this](const QString& command, const QByteArray& bytes, const QImage&, const QImage&) {
                // Uploads use this signal too, so only finished downloads are kept.
                if (command == NetworkSignals::LOADED_ONE_FILE_COMPLETE) {
                    downloaded << bytes;
                }
            });
        bus.watch("tip", TipController::gettipSignal)
            .watch("picker", HeaderController::pickerSignal)
            .watch("iface", IfaceSingnals::ifaceSignal)
            .watch("space", SpaceSignals::visualizer3DSignal);
    }
    ~NetworkControllerTest() override {
        // The controller goes before the state it works on is cleared. Data and
        // LocalParserController hold static state that outlives a test, so whatever a test here
        // may have filled is emptied for the next one: login, order address, the four catalogue
        // lists and their row lists.
        controller.reset();
        LocalParserController::localMode = false;
        Data::LOGGED_IN = false;
        Data::USER_ID = -1;
        Data::FACEBOOK_ID.clear();
        Data::ORDER_MAIL.clear();
        for (auto* sets : {&Data::dspData, &Data::dvpData, &Data::doorsData, &Data::profilesData}) {
            sets->clear();
        }
        for (auto* rows : {&Data::dspDataVector, &Data::dvpDataVector, &Data::doorsDataVector,
                           &Data::profilesDataVector}) {
            rows->clear();
        }
        // The variable is removed before the mode is set again, so the mode is not set with this
        // test's server still in the environment.
        qunsetenv("ROVU_SERVER_BASE");
        Data::setMode(Data::WEB);
        Rovu::assets.reset();
    }

    // Sends a command over the same signal the controller listens to. What first, second and list
    // mean depends on the command; for LOAD_IMAGE, first is the command to reply under and second
    // the address.
    void network(const QString& command, const QString& first = QString(), const QString& second = QString(),
                 const QList<QDomElement>& list = {}) {
        NetworkSignals::networkSignal.dispatch(command, list, QImage(), first, second);
    }
    // The account name decides which catalogue the server returns. The wait ends when loading
    // stops, whether it succeeded or failed, so the caller has to check notices or Data to learn
    // which.
    void loadCatalogue(const QString& account) {
        Data::USER = account;
        network(NetworkSignals::LOAD_MAIN_DATA);
        ASSERT_TRUE(runUntil([&] { return !controller->isLoadingCatalogue(); }));
    }
    // Finds the earliest reply under that command, or null. The pointer leads into the replies
    // vector and is invalid once another dispatch makes the vector grow, so use it before sending
    // anything more.
    const Reply* reply(const QString& command) const {
        for (const Reply& r : replies) {
            if (r.command == command) {
                return &r;
            }
        }
        return nullptr;
    }
    // Counts from the start of the test, since replies is not cleared in between.
    int count(const QString& command) const {
        return int(std::count_if(replies.begin(), replies.end(),
                                 [&](const Reply& r) { return r.command == command; }));
    }
    // times is a total and not a number of further replies: after one gallery list has come,
    // waiting for the next takes times = 2.
    bool waitFor(const QString& command, int times = 1) {
        return runUntil([&] { return count(command) >= times; });
    }
    // Signs in as the demo user of that id (the server's proof is for that user alone), then logs in
    // with the text given.
    void login(int userId, const QString& json) {
        // 101 signs in as Anna and any other id as Boris; the last check below stops a test whose
        // id does not fit the account.
        const QString name = userId == 101 ? QStringLiteral("Anna") : QStringLiteral("Boris");
        ASSERT_TRUE(signInThroughProgram(name, name.toLower() + QStringLiteral("-demo")));
        // The login text goes in the second argument, and the wait is on the connector, which is
        // busy until the server has answered.
        network(NetworkSignals::LOGIN_SUER, QString(), json);
        ASSERT_TRUE(runUntil([&] { return !controller->userConnector.isBusy.isBussy(); }));
        ASSERT_EQ(Data::USER_ID, userId);
    }
    // The gallery item of that id in the latest gallery list.
    QDomElement galleryItem(const QString& id) {
        // Searches from the back, because a test may have loaded several lists. With no list yet,
        // or no such id in it, the result is a null element, which callers test with isNull().
        const auto list = std::find_if(replies.rbegin(), replies.rend(), [](const Reply& r) {
            return r.command == NetworkSignals::UPDATE_GALLERY_DATA;
        });
        if (list == replies.rend()) {
            return {};
        }
        for (const QDomElement& item : list->list) {
            if (item.attribute("itemid") == id) {
                return item;
            }
        }
        return {};
    }

    // Must stay above server: members are initialised in declaration order, and the server's
    // initialiser writes the big pictures into this folder. It is also destroyed after the server,
    // so the files last as long as they are served.
    QTemporaryDir pictures;
    DemoServer server{{fixtures(), bigPictures(pictures)}};
    std::unique_ptr<NetworkController> controller;
    runtime::ConnectionList connections;
    QList<int> notices;
    QStringList prices;
    std::vector<Reply> replies;
    std::vector<std::pair<QString, std::shared_ptr<ListItem>>> materials;
    QList<QByteArray> downloaded;
    BusRecorder bus;
};

}  // namespace

TEST_F(NetworkControllerTest, TheCatalogueFillsEveryKindAndMakesEachFirstRowCurrent) {
    ASSERT_TRUE(server.isRunning());
    loadCatalogue("edges");

    // The empty first chipboard set raises notice 3 and gives no chipboard default; the set of
    // another kind is skipped.
    EXPECT_EQ(titles(Data::dspData), (QStringList{"Empty decors", "Woods"}));
    // Unlike the chipboard sets, this kind has a filled first set, so it does supply a default.
    EXPECT_EQ(titles(Data::dvpData), QStringList{"Backs"});
    EXPECT_EQ(notices, QList<int>{3});
    // The first profile set is the design's: its add-ons too.
    EXPECT_EQ(prices, (QStringList{"set dvp price=150.5", "set profile price=390", "set door multy=900",
                                   "set rovu mylty=0.4", "set consta addd=0", "set const price=1500",
                                   "set percent price=0", "set boxx price=0"}));
    // The price lines above follow from this set and the other defaults. There is none for
    // chipboard, as its first set is empty. The texts become numbers on the way: the door_multy
    // "900" checked below arrives as 900, the empty consta_add as 0.
    EXPECT_EQ(Data::PROFILE_SET, Data::profilesData.at(0).title);
    // Three and not four, again because chipboard has no default row. The size is asserted since
    // the elements are read right after.
    ASSERT_EQ(materials.size(), 3u);
    EXPECT_EQ(materials[0].first, "change dvp material");
    EXPECT_EQ(materials[1].first, "change profile material");
    EXPECT_EQ(materials[2].first, "change mat of door");
    // The recorder keeps one order across all watched signals, so this also checks that "update
    // mat" comes last, after every picker has its name.
    EXPECT_EQ(bus.lines(), (QStringList{"picker: change dvp name", "picker: CHANGE_PROFILE_NAME",
                                        "picker: CHANGE_DOOR_NAME", "tip: update mat"}));

    // Rows: addresses under the base, the thumbnail rule on the first "server/1" only.
    const auto& nested = Data::dvpDataVector.at(0).at(1);
    EXPECT_EQ(nested->url, server.base() + "server/1/a/server/1/b.jpg");
    // The path holds "server/1" twice. Only the first gets "/th" behind it:
    // server/1/a/server/1/b.jpg becomes server/1/th/a/server/1/b.jpg, and the inner folder keeps
    // its name.
    EXPECT_EQ(nested->thumbURL, server.base() + "server/1/th/a/server/1/b.jpg");
    EXPECT_EQ(nested->special, "");
    // The default infill is a mirror; a door row without a tag gets "---".
    const auto& doors = Data::doorsDataVector.at(0);
    EXPECT_EQ(materials[2].second, doors.at(0));
    EXPECT_EQ(doors.at(0)->special, "mirror");
    EXPECT_EQ(doors.at(1)->special, "---");
    EXPECT_EQ(Data::tempDoorName, "Bronze mirror");
    EXPECT_DOUBLE_EQ(Data::tempDoorPrice, 2300);
    EXPECT_EQ(Data::profilesData.at(0).door_multy, "900");
    EXPECT_EQ(Data::profilesData.at(0).consta_add, "");
    // The order address arrives with the catalogue and is replaced by each one that is applied;
    // the "bare" account in the next test leaves it empty.
    EXPECT_EQ(Data::ORDER_MAIL, "shop@example.test");
}

TEST_F(NetworkControllerTest, CataloguesThatFallShortRaiseTheirNotices) {
    // The rows depend on their order. "broken" fills nothing, so the "Backs" and the empty address
    // it expects are what "bare" left behind; moved up behind the first row it would find "Back
    // panels" instead.
    const struct {
        const char* account;
        QList<int> notices;
        QStringList fibreboard;
        QString orderMail;
    } cases[] = {
        // The demo catalogue under any unknown account: every kind present.
        {"hmpa7cu", {}, {"Back panels"}, "orders@zarvik-demo.test"},
        {"bare", {3, 3, 3}, {"Backs"}, ""},
        // Not XML: nothing is filled, the previous catalogue stays.
        {"broken", {3}, {"Backs"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.account);
        notices.clear();
        bus.clear();
        loadCatalogue(c.account);
        EXPECT_EQ(notices, c.notices);
        EXPECT_EQ(titles(Data::dvpData), c.fibreboard);
        EXPECT_EQ(Data::ORDER_MAIL, c.orderMail);
        // A reply that is not XML still ends with the tip, because the server did answer. The
        // unreachable server below gives no tip at all.
        EXPECT_EQ(bus.of("tip"), QStringList{"tip: update mat"});
    }

    // A server that cannot be reached: notice 1 only.
    notices.clear();
    bus.clear();
    // Overwrites the address after the mode has set it, so the next request goes to a local port
    // where no server is expected to listen.
    Data::xmlGet = "http://127.0.0.1:1/swf_act/get_list_local.php";
    loadCatalogue("edges");
    EXPECT_EQ(notices, QList<int>{1});
    EXPECT_TRUE(bus.of("tip").isEmpty());
    EXPECT_EQ(titles(Data::dvpData), QStringList{"Backs"});
}

TEST_F(NetworkControllerTest, OnlyTheLatestCatalogueRequestIsAppliedAndNoneInLocalMode) {
    // Sent without waiting, so this request is still open when the one for "edges" replaces it.
    Data::USER = "bare";
    network(NetworkSignals::LOAD_MAIN_DATA);
    loadCatalogue("edges");
    EXPECT_EQ(titles(Data::dvpData), QStringList{"Backs"});
    EXPECT_EQ(titles(Data::dspData), (QStringList{"Empty decors", "Woods"}));
    // Both accounts have a "Backs" set, so the chipboard titles show which catalogue was applied,
    // and the single tip shows that only one was.
    EXPECT_EQ(bus.of("tip").size(), 1);

    // Local mode switched on while the reply is on its way: the reply is dropped.
    Data::dspData.clear();
    // Emptied so that a late reply filling it would be noticed.
    bus.clear();
    Data::USER = "hmpa7cu";
    network(NetworkSignals::LOAD_MAIN_DATA);
    LocalParserController::localMode = true;
    // The dropped request must still count as finished, or the controller would appear to be
    // loading for good.
    ASSERT_TRUE(runUntil([&] { return !controller->isLoadingCatalogue(); }));
    EXPECT_TRUE(Data::dspData.empty());
    EXPECT_TRUE(bus.lines().isEmpty());
    // These are the lines of the first load; prices is not cleared in this test.
    EXPECT_TRUE(prices.size() > 0);

    // In local mode no request goes out at all.
    network(NetworkSignals::LOAD_MAIN_DATA);
    // Checked straight after the dispatch, with no event loop pass in between, so a request that
    // had gone out would still be open here.
    EXPECT_FALSE(controller->isLoadingCatalogue());
}

TEST_F(NetworkControllerTest, PicturesArriveUnderTheirReplyCommandWithTheSizeRule) {
    const QString big = server.base() + "server/1/big/";
    network(NetworkSignals::LOAD_IMAGE, NetworkSignals::DSP_LOADED, big + "wide.png");
    network(NetworkSignals::LOAD_IMAGE, NetworkSignals::DVP_LOADED, big + "square.png");
    // A second request under one reply command supersedes the first.
    network(NetworkSignals::LOAD_IMAGE, NetworkSignals::DOOR_IMAGE_LOADED,
            server.base() + "server/1/doors/frosted.jpg");
    network(NetworkSignals::LOAD_IMAGE, NetworkSignals::DOOR_IMAGE_LOADED,
            server.base() + "server/1/th/doors/frosted.jpg");
    // Waits for all three at once, since the replies may come in any order.
    ASSERT_TRUE(runUntil([&] {
        return reply(NetworkSignals::DSP_LOADED) && reply(NetworkSignals::DVP_LOADED) &&
               reply(NetworkSignals::DOOR_IMAGE_LOADED);
    }));
    // 2041 is one over the limit, so the picture becomes a 1024 x 1024 square whatever its
    // proportions were: here 2041 x 8.
    EXPECT_EQ(reply(NetworkSignals::DSP_LOADED)->picture.size(), QSize(1024, 1024));
    EXPECT_EQ(reply(NetworkSignals::DSP_LOADED)->picture.pixelColor(512, 512), QColor(Qt::red));
    EXPECT_FALSE(reply(NetworkSignals::DSP_LOADED)->picture.hasAlphaChannel());
    // Exactly 2040 is still within the limit and stays unscaled.
    EXPECT_EQ(reply(NetworkSignals::DVP_LOADED)->picture.size(), QSize(2040, 2040));
    // 128 x 128 is the thumbnail asked for second, so the full-size picture did not take its
    // place.
    EXPECT_EQ(reply(NetworkSignals::DOOR_IMAGE_LOADED)->picture.size(), QSize(128, 128));

    // A failed download answers nothing and hides the progress line.
    QStringList bar;
    // Scoped because the listener captures the local bar by reference and must be gone before it
    // is.
    runtime::ScopedConnection progress =
        Signals::signalData.add([&](const QString& command, double value, double) {
            if (command == Signals::UPDATE_BAR) {
                bar << QString::number(value);
            }
        });
    network(NetworkSignals::LOAD_IMAGE, NetworkSignals::FON_LOADED, server.base() + "server/interior/9.jpg");
    // A failed picture sends no reply to wait for; the progress value is the only sign that the
    // request has ended.
    ASSERT_TRUE(runUntil([&] { return !bar.isEmpty(); }));
    EXPECT_EQ(bar, QStringList{"1"});
    EXPECT_EQ(count(NetworkSignals::FON_LOADED), 0);
    bar.clear();
    network(NetworkSignals::LOAD_IMAGE, NetworkSignals::FON_LOADED, server.base() + "server/interior/1.jpg");
    ASSERT_TRUE(waitFor(NetworkSignals::FON_LOADED));
    // A picture that arrives ends its progress on the same value 1, so the value alone does not
    // tell success from failure.
    EXPECT_EQ(bar.last(), "1");
}

TEST_F(NetworkControllerTest, GalleryListsUsersAndADesignDownload) {
    network(NetworkSignals::LOAD_GALLERY_DATA_RANDOM);
    // A newer list while the first runs supersedes it: only the newer one is answered.
    network(NetworkSignals::LOAD_GALLERY_DATA_BY_NAME, QString(), "Boris");
    ASSERT_TRUE(waitFor(NetworkSignals::UPDATE_GALLERY_DATA));
    network(NetworkSignals::GALLERY_GET_USER_LIST, QString(), "one_gallery");
    ASSERT_TRUE(waitFor(NetworkSignals::UPDATE_USERS_LIST_DATA));
    // Checked only after the user list has made a further round trip, which gives an answer to the
    // replaced first request time to show up and be counted.
    EXPECT_EQ(count(NetworkSignals::UPDATE_GALLERY_DATA), 1);
    const Reply* list = reply(NetworkSignals::UPDATE_GALLERY_DATA);
    EXPECT_EQ(list->list.size(), 1);
    EXPECT_EQ(list->first, "244");
    EXPECT_EQ(list->second, "1");
    QStringList users;
    for (const QDomElement& user : reply(NetworkSignals::UPDATE_USERS_LIST_DATA)->list) {
        users << user.attribute("user_name");
    }
    EXPECT_EQ(users, (QStringList{"Anna", "Boris"}));

    network(NetworkSignals::LOAD_GALLERY_DATA_RANDOM);
    // The second list of this test, so the total is 2.
    ASSERT_TRUE(waitFor(NetworkSignals::UPDATE_GALLERY_DATA, 2));
    // back() is this list, as nothing was sent after it. The demo server starts with three
    // designs.
    EXPECT_EQ(replies.back().list.size(), 3);
    EXPECT_EQ(replies.back().first, "") << "the random list has no owner";

    // The design download opens the file and closes the gallery.
    const QString file = galleryItem("3").attribute("file");
    bus.clear();
    network(NetworkSignals::OPEN_SLECTED_FILE, QString(), file);
    // The loader alert is up as soon as the dispatch returns, before any event loop pass, and must
    // be gone once the file has arrived.
    EXPECT_TRUE(controller->loadOneFile.isBusy.loaderAlert());
    ASSERT_TRUE(runUntil([&] { return !downloaded.isEmpty(); }));
    // Compared with the server's own copy, so the bytes must come through unchanged.
    EXPECT_EQ(downloaded.front(), server.dataFile(file));
    EXPECT_EQ(bus.of("iface"), QStringList{"iface: remove gall panel"});
    EXPECT_FALSE(controller->loadOneFile.isBusy.loaderAlert());
}

TEST_F(NetworkControllerTest, TheServerActsOnlyForTheLoggedInOwner) {
    // Without a login the server refuses, and says so.
    network(NetworkSignals::LOAD_GALLERY_SETINGS);
    // A refusal shows in the getter's result alert, so the wait is on its busy state and not on a
    // reply command.
    ASSERT_TRUE(runUntil([&] { return !controller->settingsGetter.isBusy.isBussy(); }));
    ASSERT_TRUE(controller->settingsGetter.isBusy.resultAlert());
    EXPECT_EQ(controller->settingsGetter.isBusy.resultAlert()->title(), "Error");
    EXPECT_EQ(controller->settingsGetter.isBusy.resultAlert()->message(), "Please log in first.");

    login(101, R"({"userid": 101, "name1": "Anna", "name2": "K"})");
    EXPECT_TRUE(Data::LOGGED_IN);
    EXPECT_FALSE(Data::FACEBOOK_ID.isEmpty());
    // Logging in raises this once by itself, which is why the delete checks below count from a
    // base and not from zero.
    EXPECT_EQ(count(NetworkSignals::UPDATE_MY_GALLERY_DATA), 1);

    network(NetworkSignals::LOAD_GALLERY_SETINGS);
    ASSERT_TRUE(waitFor(NetworkSignals::GOT_UPDATE_SETTINGS));
    const QDomElement settings = reply(NetworkSignals::GOT_UPDATE_SETTINGS)->list.at(0);
    EXPECT_EQ(settings.tagName(), "item");
    EXPECT_EQ(settings.attribute("currency"), "240");
    EXPECT_EQ(settings.attribute("user_name"), "Anna");

    // Own gallery, then a change of one's own design and a delete of someone else's.
    network(NetworkSignals::LOAD_GALLERY_DATA_BY_ADMIN, "101", "101");
    ASSERT_TRUE(waitFor(NetworkSignals::UPDATE_GALLERY_DATA));
    QDomElement own = galleryItem("1");
    ASSERT_FALSE(own.isNull());
    // "&" and "=" separate fields in form data, so the name survives only if it is escaped on the
    // way out and read back correctly by the server.
    own.setAttribute("nazva", "Hall & porch = 2/3");
    // The edited element itself is the request: it travels in the list, and both text arguments
    // stay empty.
    network(NetworkSignals::UPDATE_USER_FILE, QString(), QString(), {own});
    ASSERT_TRUE(runUntil([&] { return !controller->updateFile.isBusy.isBussy(); }));
    ASSERT_TRUE(controller->updateFile.isBusy.resultAlert());
    EXPECT_EQ(controller->updateFile.isBusy.resultAlert()->title(), "Done");
    EXPECT_EQ(controller->updateFile.isBusy.resultAlert()->message(), "Changes saved.");
    // Read from the server's store and not from a reply, so it proves the change was saved.
    EXPECT_EQ(server.designs().value(0).value("nazva").toString(), "Hall & porch = 2/3");

    // galleryItem() looks in the latest list only, so a list that includes other people's designs
    // has to be loaded before number 3 can be found.
    network(NetworkSignals::LOAD_GALLERY_DATA_RANDOM);
    ASSERT_TRUE(waitFor(NetworkSignals::UPDATE_GALLERY_DATA, 2));
    const QDomElement foreign = galleryItem("3");
    // The login has already raised this command, so the two deletes wait for one and two more than
    // the count now.
    const int reloads = count(NetworkSignals::UPDATE_MY_GALLERY_DATA);
    network(NetworkSignals::DELETE_USER_FILE, QString(), QString(), {foreign});
    // The reload after a delete follows an error reply too.
    ASSERT_TRUE(waitFor(NetworkSignals::UPDATE_MY_GALLERY_DATA, reloads + 1));
    EXPECT_EQ(controller->updateFile.isBusy.resultAlert()->message(), "No such design of yours.");
    // The error text alone would not show that the design survived; the file must still be there.
    EXPECT_TRUE(QFile::exists(server.dataPath("gallery/files/3.zvk")));

    // Still found in the random list: the reload after the first delete comes under a different
    // command and does not replace it.
    ASSERT_FALSE(galleryItem("1").isNull());
    network(NetworkSignals::DELETE_USER_FILE, QString(), QString(), {galleryItem("1")});
    ASSERT_TRUE(waitFor(NetworkSignals::UPDATE_MY_GALLERY_DATA, reloads + 2));
    EXPECT_FALSE(QFile::exists(server.dataPath("gallery/files/1.zvk")));
}

TEST_F(NetworkControllerTest, AnUploadReachesTheServerByteForByteOnce) {
    // The user id is a string here and a number in the owner test above; the login has to take
    // both forms.
    login(102, R"({"userid": "102", "name1": "Boris"})");
    QByteArray design;
    // 7 is odd, so i * 7 runs through all 256 byte values in every 256 steps. 3000 bytes hold 11
    // full rounds and 184 bytes more.
    for (int i = 0; i < 3000; ++i) {
        design += char(i * 7);  // every byte value, "+", "/", "=" and "&" among them
    }
    // The width is taken from Data and must reach the stored design as "1700".
    Data::REAL_WIDHT = 1700;
    bus.clear();
    // An upload takes two steps. This one hands over the design and makes the controller ask for a
    // snapshot on the space signal; the picture that answers it starts the sending. No 3D view
    // runs here, so the test sends the picture itself.
    NetworkSignals::netoworGallerySignal.dispatch(NetworkSignals::SEND_TO_GALLERY_GET_IMAGE, design, QImage(),
                                                  QImage());
    EXPECT_EQ(bus.of("space"), QStringList{"space: make snap for gallery"});

    QImage picture(400, 200, QImage::Format_ARGB32);
    picture.fill(QColor(10, 200, 30));
    NetworkSignals::netoworGallerySignal.dispatch(NetworkSignals::SEND_TO_GALLERY_IMAGES, QByteArray(),
                                                  picture, QImage());
    // A second picture while the upload runs is dropped.
    NetworkSignals::netoworGallerySignal.dispatch(NetworkSignals::SEND_TO_GALLERY_IMAGES, QByteArray(),
                                                  picture, QImage());
    // Unlike a design download, an upload shows no loader alert.
    EXPECT_FALSE(controller->sendOneFile.isBusy.loaderAlert());
    ASSERT_TRUE(waitFor(NetworkSignals::DONE_SENDING_FILE));
    EXPECT_EQ(count(NetworkSignals::ERROR_SENDING_FILE), 0);

    const QList<QVariantMap> items = server.designs();
    // Three demo designs and this one. Had the second picture started an upload too, there would
    // be five.
    ASSERT_EQ(items.size(), 4);
    const QVariantMap stored = items.last();
    EXPECT_EQ(stored["owner"].toInt(), 102);
    EXPECT_EQ(stored["wid"].toString(), "1700");
    const int id = stored["id"].toInt();
    EXPECT_EQ(server.dataFile(QString("gallery/files/%1.zvk").arg(id)), design);
    // The thumbnail is a PNG and the picture a single colour, so the pixel must match exactly even
    // if the picture was resized.
    EXPECT_EQ(QImage::fromData(server.dataFile(QString("gallery/thumbs/%1.png").arg(id))).pixelColor(5, 5),
              QColor(10, 200, 30));
    // Put back by hand, because the fixture's destructor does not reset the width.
    Data::REAL_WIDHT = Data::DEFAULT_WIDHT;

    // Another user's id is refused, and the refusal is reported.
    Data::USER_ID = 101;
    // The session still belongs to Boris while the id now says 101, so the server has to compare
    // the two and not rely on the id sent.
    NetworkSignals::netoworGallerySignal.dispatch(NetworkSignals::SEND_TO_GALLERY_IMAGES, QByteArray(),
                                                  picture, QImage());
    ASSERT_TRUE(waitFor(NetworkSignals::ERROR_SENDING_FILE));
    // The server's own text is passed on to the listener, the same one the settings request gets
    // without a login.
    EXPECT_EQ(reply(NetworkSignals::ERROR_SENDING_FILE)->first, "Please log in first.");
}
