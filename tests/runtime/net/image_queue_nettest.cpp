// The picture queue: pictures by key, only the latest request of a key answered, bounded decoding,
// progress only for known sizes, file addresses.
#include "runtime/net/ImageQueue.h"

#include "support/EventLoop.h"
#include "support/ScriptedHttpServer.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QTemporaryDir>

#include <map>

using runtime::net::ImageQueue;

namespace {

// PNG is lossless and the format has no alpha, so a test can compare the decoded pixels with the
// colour exactly.
QByteArray png(int width, int height, QColor colour) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// Serves /WxH/colour as a PNG, /junk as text.
ScriptedHttpServer::Reply picture(const ScriptedHttpServer::Request& request, bool sendLength = true) {
    // The leading slash makes the first part empty: /8x8/red splits into "", "8x8" and "red".
    // value() gives an empty default where a part is absent, so a short path does not read out of
    // range.
    const QList<QByteArray> parts = request.path.split('/');
    ScriptedHttpServer::Reply reply;
    reply.sendLength = sendLength;
    if (parts.value(1) == "junk") {
        reply.body = "<html>not a picture</html>";
        return reply;
    }
    const QList<QByteArray> size = parts.value(1).split('x');
    reply.contentType = "image/png";
    reply.body =
        png(size.value(0).toInt(), size.value(1).toInt(), QColor(QString::fromLatin1(parts.value(2))));
    return reply;
}

// Sorts what the queue reports by kind, so a test can load, wait for settled() and then compare.
class ImageQueueTest : public ::testing::Test {
  protected:
    ImageQueueTest() {
        queue.onArrived([this](const QString& key, const QImage& image) { arrived.push_back({key, image}); });
        queue.onFailed([this](const QString& key, const QString&) { failed << key; });
        queue.onProgress([this](const QString& key, double ratio) { progress[key] << ratio; });
    }
    // Failed requests have to leave the pending count too, or a wait on this would not end.
    bool settled() const { return queue.pending() == 0; }

    ScriptedHttpServer server{[](const ScriptedHttpServer::Request& request) { return picture(request); }};
    ImageQueue queue;
    std::vector<std::pair<QString, QImage>> arrived;
    QStringList failed;
    std::map<QString, QList<double>> progress;
};

}  // namespace

// The third load supersedes the first under the same key, so three loads give two arrivals, and
// the superseded one is not reported as failed.
TEST_F(ImageQueueTest, EachKeyAnswersOnceWithItsLatestRequest) {
    queue.load("carcass", server.url("/8x8/red"));
    queue.load("door", server.url("/4x2/blue"));
    queue.load("carcass", server.url("/16x16/green"));
    ASSERT_TRUE(runUntil([&] { return settled(); }));

    ASSERT_EQ(arrived.size(), 2u);
    // Downloads may finish in any order, so the pictures are compared by key and not by position.
    std::map<QString, QImage> byKey(arrived.begin(), arrived.end());
    EXPECT_EQ(byKey["carcass"].size(), QSize(16, 16));
    EXPECT_EQ(byKey["carcass"].pixelColor(0, 0), QColor("green"));
    EXPECT_EQ(byKey["door"].size(), QSize(4, 2));
    EXPECT_TRUE(failed.isEmpty());
}

// The first address answers normally and fails only at decoding; the second fails at the
// connection. Both must come through the same callback.
TEST_F(ImageQueueTest, BytesThatAreNoPictureAndUnreachableAddressesFail) {
    queue.load("a", server.url("/junk"));
    queue.load("b", QUrl("http://127.0.0.1:1/none.png"));
    ASSERT_TRUE(runUntil([&] { return settled(); }));
    EXPECT_TRUE(arrived.empty());
    // The two failures may come in either order.
    failed.sort();
    EXPECT_EQ(failed, (QStringList{"a", "b"}));
}

TEST_F(ImageQueueTest, ProgressIsReportedOnlyForDownloadsOfKnownSize) {
    queue.load("known", server.url("/64x64/red"));
    ASSERT_TRUE(runUntil([&] { return settled(); }));
    ASSERT_FALSE(progress["known"].isEmpty());
    EXPECT_DOUBLE_EQ(progress["known"].last(), 1.0);

    server.setScript([](const ScriptedHttpServer::Request& request) { return picture(request, false); });
    queue.load("unknown", server.url("/64x64/red"));
    ASSERT_TRUE(runUntil([&] { return settled(); }));
    EXPECT_EQ(arrived.size(), 2u);
    // Uses count() because operator[] would insert the key it is asked about.
    EXPECT_EQ(progress.count("unknown"), 0u);
}

// The cap bounds the longer side and keeps the proportions: 300 x 100 within 150 is halved to 150
// x 50, while 150 x 100 sits exactly on the cap and keeps its size.
TEST_F(ImageQueueTest, APictureOverTheSizeCapIsDecodedScaledDown) {
    EXPECT_EQ(ImageQueue::decode(png(300, 100, Qt::red), 150).size(), QSize(150, 50));
    EXPECT_EQ(ImageQueue::decode(png(150, 100, Qt::red), 150).size(), QSize(150, 100));
    EXPECT_TRUE(ImageQueue::decode("GIF89a garbage", 150).isNull());
}

TEST_F(ImageQueueTest, LoadsFileAddresses) {
    QTemporaryDir dir;
    const QString path = dir.filePath("oak.png");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(png(5, 3, Qt::yellow));
    // Closing flushes the buffered bytes, so the queue reads a complete file. The temporary
    // directory must outlive the load, as its destructor deletes the file.
    file.close();
    queue.load("local", QUrl::fromLocalFile(path));
    ASSERT_TRUE(runUntil([&] { return settled(); }));
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_EQ(arrived.front().second.size(), QSize(5, 3));
}
