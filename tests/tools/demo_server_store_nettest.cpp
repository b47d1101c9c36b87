// What the demo server keeps is true or told: a body that did not arrive whole changes nothing, a
// change the disk cannot take leaves the store as it was and the reply says why, and the store of
// an older server is taken over once.
#include "runtime/net/FormVariables.h"
#include "support/DemoServerCalls.h"
#include "support/SmallDisk.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using demo::logIn;
using runtime::net::FormVariables;

namespace {

// Builds the form-encoded body of a gallery upload for the given user. The picture is drawn and
// written as PNG in memory, so no fixture file is needed, and both it and the design travel as
// base64 text. That makes the body about a third larger than the bytes it carries.
QByteArray uploadBody(int userId, const QByteArray& design) {
    QImage picture(400, 200, QImage::Format_RGB32);
    picture.fill(QColor(30, 90, 160));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    FormVariables form;
    form.set("user", QString::number(userId));
    form.set("fileZarvik", QString::fromLatin1(design.toBase64()));
    form.set("fileImage", QString::fromLatin1(png.toBase64()));
    form.set("wid", "1500");
    form.set("hei", "2000");
    form.set("glub", "600");
    return form.encode();
}

// Bytes computed from their index alone: the same length gives the same design each time, so an
// upload can be repeated exactly. The low byte of i * 131 repeats every 256 bytes; the XOR with i
// >> 7 breaks that up. Byte 1 is 131, byte 128 is 0x80 ^ 1 = 0x81.
QByteArray someDesign(int bytes) {
    QByteArray design(bytes, Qt::Uninitialized);
    for (int i = 0; i < bytes; ++i) {
        design[i] = char((i * 131) ^ (i >> 7));
    }
    return design;
}

// The names come sorted, which lets the full-disk test compare them directly with the ascending
// keys of a QMap.
QStringList designFiles(const DemoServer& server) {
    return QDir(server.dataPath("gallery/files")).entryList(QDir::Files, QDir::Name);
}

}  // namespace

TEST(DemoServerStoreTest, AnUploadCutShortStoresNothing) {
    // A short idle time, so the stalled upload below is cut off soon.
    DemoServer server(DemoServer::Options{{}, {}, {"--idle", "500"}});
    ASSERT_TRUE(server.isRunning());
    const QByteArray cookie = logIn(server, "Boris", "boris-demo").cookie;
    ASSERT_FALSE(cookie.isEmpty());
    const QByteArray upload = RawHttp::form("swf_act/gallery/save_to_gallery.php",
                                            uploadBody(102, someDesign(60000)), {"Cookie: " + cookie});
    // The multiplication comes first, since 6 / 10 alone is 0 in integers. The 60000-byte design
    // is 80000 characters of base64, so the cut falls well inside the body, past the headers.
    const QByteArray cut = upload.left(upload.size() * 6 / 10);
    // The server starts with designs of its own, so the checks below compare with this count and
    // not with zero.
    const int before = server.designs().size();

    // The connection drops at 60%.
    {
        RawHttp client(server.base());
        ASSERT_TRUE(client.open());
        client.send(cut);
        client.socket().disconnectFromHost();
    }
    // The client stalls at 60%: the server gives up on it and says nothing of success.
    RawHttp stalled(server.base());
    ASSERT_TRUE(stalled.open());
    stalled.send(cut);
    // The wait is far longer than the 500 given to --idle, so the server's own time limit ends the
    // connection, not the test's.
    ASSERT_TRUE(stalled.closedByServer(10000));
    EXPECT_FALSE(stalled.unread().contains("complete=1")) << stalled.unread().constData();

    // Records and files are counted separately: a file without a record, or a record without its
    // file, fails one of the two checks.
    EXPECT_EQ(server.designs().size(), before);
    EXPECT_EQ(designFiles(server).size(), before);

    // The same upload whole is stored.
    const RawHttp::Reply whole = RawHttp::exchange(server.base(), upload);
    // Shows that the request itself is acceptable, so the two attempts above failed only because
    // they were cut.
    EXPECT_EQ(demo::formOf(whole).valueOr("complete"), "1") << whole.body.constData();
    EXPECT_EQ(server.designs().size(), before + 1);
}

// The data folder lies on a small file system that the test fills up; every change then either
// fails, saying so, or is truly kept: after a restart the store shows exactly what was told.
TEST(DemoServerStoreTest, AFullDiskLeavesTheStoreAsItWasAndSaysSo) {
    // Declared before the server, so it is destroyed after it and the data folder outlives the
    // process using it.
    SmallDisk disk(1024);
    if (!disk.mounted()) {
        GTEST_SKIP() << disk.why().toStdString();
    }
    DemoServer server(DemoServer::Options{{}, disk.filePath("data"), {}});
    ASSERT_TRUE(server.isRunning());
    const QByteArray cookie = logIn(server, "Anna", "anna-demo").cookie;
    ASSERT_FALSE(cookie.isEmpty());
    const QList<QVariantMap> designsBefore = server.designs();
    // Stops the test here if the count differs, because the rows are indexed from 0 to 2 further
    // down.
    ASSERT_EQ(designsBefore.size(), 3);
    // Whole contents are kept, not just names, so a file that was truncated or overwritten in
    // place is noticed too.
    QMap<QString, QByteArray> filesBefore;
    for (const QString& name : designFiles(server)) {
        filesBefore[name] = server.dataFile("gallery/files/" + name);
    }
    const QString facebookId =
        server.stored("SELECT facebook_id FROM users WHERE id = 101").value(0)["facebook_id"].toString();

    // Filled only after the sign-in and the snapshots, so these still have room and show the store
    // as it was before.
    disk.fill();
    const RawHttp::Reply upload = RawHttp::exchange(
        server.base(), RawHttp::form("swf_act/gallery/save_to_gallery.php",
                                     uploadBody(101, someDesign(200000)), {"Cookie: " + cookie}));
    // This upload must fail, as 200000 bytes cannot fit. The smaller changes below may still find
    // room, so for them either outcome is accepted.
    EXPECT_EQ(demo::formOf(upload).valueOr("complete"), "0");
    EXPECT_EQ(demo::formOf(upload).valueOr("msg"),
              "The design could not be stored: the server's disk is full.");

    // Encoded by hand: each plus sign stands for a space, so a rename that succeeds is stored as
    // "Renamed on a full disk".
    const QByteArray rename =
        "id=1&nazva=Renamed+on+a+full+disk&opis=x&price=5&deleter=0&facebook_id=" + facebookId.toLatin1();
    const RawHttp::Reply update = RawHttp::exchange(
        server.base(), RawHttp::form("swf_act/gallery/updater.php", rename, {"Cookie: " + cookie}));
    const RawHttp::Reply newUser = demo::signIn(server, "Newcomer", "newcomer-secret", true);
    for (const RawHttp::Reply* reply : {&update, &newUser}) {
        const QString complete = demo::formOf(*reply).valueOr("complete");
        EXPECT_TRUE(complete == "1" || demo::formOf(*reply).valueOr("msg").contains("disk is full"))
            << reply->body.constData();
    }

    // The disk is still full here. Restarting makes the checks read what reached the disk, not
    // what the old process held in memory.
    server.restart();
    ASSERT_TRUE(server.isRunning()) << "the server starts on a full disk";
    const QList<QVariantMap> designsAfter = server.designs();
    ASSERT_EQ(designsAfter.size(), 3);
    // The reply decides what is expected: the new name if the server reported success, the old one
    // otherwise. The new user's row is checked the same way.
    const bool renamed = demo::formOf(update).valueOr("complete") == "1";
    EXPECT_EQ(designsAfter[0]["nazva"].toString(),
              renamed ? "Renamed on a full disk" : designsBefore[0]["nazva"].toString());
    EXPECT_EQ(designsAfter[1], designsBefore[1]);
    EXPECT_EQ(designsAfter[2], designsBefore[2]);
    EXPECT_EQ(server.stored("SELECT id FROM users WHERE name = 'Newcomer'").size(),
              demo::formOf(newUser).valueOr("complete") == "1" ? 1 : 0);
    for (auto it = filesBefore.begin(); it != filesBefore.end(); ++it) {
        EXPECT_EQ(server.dataFile("gallery/files/" + it.key()), it.value()) << it.key().toStdString();
    }
    // The loop above finds lost or altered files; this finds extra ones, such as a partly written
    // design left by the failed upload.
    EXPECT_EQ(designFiles(server), filesBefore.keys());

    // With room again, the same upload is kept.
    disk.empty();
    const QByteArray again = logIn(server, "Anna", "anna-demo").cookie;
    const RawHttp::Reply retried = RawHttp::exchange(
        server.base(), RawHttp::form("swf_act/gallery/save_to_gallery.php",
                                     uploadBody(101, someDesign(200000)), {"Cookie: " + again}));
    EXPECT_EQ(demo::formOf(retried).valueOr("complete"), "1") << retried.body.constData();
}

TEST(DemoServerStoreTest, TakesOverTheGalleryOfAnOlderServerOnce) {
    QTemporaryDir data;
    ASSERT_TRUE(QDir().mkpath(data.filePath("gallery/files")) &&
                QDir().mkpath(data.filePath("gallery/thumbs")));
    const QByteArray design = someDesign(5000);
    for (const QString& file :
         {QStringLiteral("gallery/files/7.zvk"), QStringLiteral("gallery/thumbs/7.png")}) {
        QFile out(data.filePath(file));
        // Both files get the same bytes, so the thumbnail is not a real PNG; design 7 must be
        // taken over all the same. Each file is closed at the end of its turn, before the server
        // starts.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(design) == design.size());
    }
    const QJsonObject legacy{
        {"users", QJsonArray{QJsonObject{{"userid", 301},
                                         {"user_name", "Олена"},
                                         {"currency", "244"},
                                         {"use_price", "0"},
                                         {"facebook_id", "fb-old"}}}},
        // The second design's files were lost: it is not taken over.
        {"items", QJsonArray{QJsonObject{{"itemid", 7},
                                         {"userID", 301},
                                         {"nazva", "Kept"},
                                         {"opis", ""},
                                         {"price", "100"},
                                         {"wid", "1"},
                                         {"hei", "2"},
                                         {"glub", "3"}},
                             QJsonObject{{"itemid", 8}, {"userID", 301}, {"nazva", "Lost"}}}},
        {"nextItemId", 9}};
    QFile store(data.filePath("gallery.json"));
    ASSERT_TRUE(store.open(QIODevice::WriteOnly));
    store.write(QJsonDocument(legacy).toJson());
    // Closing writes out what is still buffered; the object itself lives to the end of the test,
    // too late for the server's start.
    store.close();

    DemoServer server(DemoServer::Options{{}, data.path(), {}});
    ASSERT_TRUE(server.isRunning());
    const QList<QVariantMap> designs = server.designs();
    ASSERT_EQ(designs.size(), 1);
    EXPECT_EQ(designs[0]["id"].toInt(), 7);
    EXPECT_EQ(designs[0]["nazva"].toString(), "Kept");
    EXPECT_EQ(server.stored("SELECT name, facebook_id FROM users WHERE id = 301").value(0),
              (QVariantMap{{"name", "Олена"}, {"facebook_id", "fb-old"}}));
    // The old file is kept under a new name, so the next start no longer finds it under the old
    // one.
    EXPECT_FALSE(QFile::exists(data.filePath("gallery.json")));
    EXPECT_TRUE(QFile::exists(data.filePath("gallery.json.imported")));

    // New designs never take the id of one the old server had given out.
    const demo::Session greta = logIn(server, "Greta", "greta-secret", true);
    const RawHttp::Reply upload = RawHttp::exchange(
        server.base(), RawHttp::form("swf_act/gallery/save_to_gallery.php", uploadBody(greta.userId, design),
                                     {"Cookie: " + greta.cookie}));
    ASSERT_EQ(demo::formOf(upload).valueOr("complete"), "1") << upload.body.constData();
    // Counting on from the highest design kept, 7, would give 8, the id of the lost design. The
    // old store's nextItemId makes it 9.
    EXPECT_EQ(server.designs().last()["id"].toInt(), 9);

    // A restart reads the store, not the old file again.
    server.restart();
    // The two are design 7, taken over, and Greta's design 9.
    EXPECT_EQ(server.designs().size(), 2);
}
