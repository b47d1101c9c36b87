// Thumbnails over web requests: a file delivers its bytes, a failed one nothing, an address that
// names no place nothing at once, an oversized file nothing, and a loader that goes delivers
// nothing later.
#include "iface/theme/NetworkThumbnailLoader.h"

#include "support/EventLoop.h"
#include "support/ScriptedHttpServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Answer = std::optional<QByteArray>;

struct Answers {
    std::vector<Answer> received;
    ThumbnailLoader::Delivery collect() {
        return [this](Answer bytes) { received.push_back(std::move(bytes)); };
    }
};

}  // namespace

TEST(NetworkThumbnailLoader, DeliversTheFileOrNothingOnceForEachLoad) {
    ScriptedHttpServer server([](const ScriptedHttpServer::Request& request) {
        if (request.path == "/th/oak.jpg") {
            return ScriptedHttpServer::text("picture bytes");
        }
        if (request.path == "/th/huge.jpg") {
            return ScriptedHttpServer::text(QByteArray(NetworkThumbnailLoader::kMaxThumbnailBytes + 1, 'x'));
        }
        return ScriptedHttpServer::text("missing", 404);
    });
    NetworkThumbnailLoader loader;
    Answers oak, missing, huge, nowhere;
    loader.load(server.url("/th/oak.jpg").toString(), oak.collect());
    loader.load(server.url("/th/gone.jpg").toString(), missing.collect());
    loader.load(server.url("/th/huge.jpg").toString(), huge.collect());
    loader.load(QString(), nowhere.collect());
    loader.load(QStringLiteral("th/relative.jpg"), nowhere.collect());
    EXPECT_EQ(nowhere.received, std::vector<Answer>({std::nullopt, std::nullopt})) << "at once";

    ASSERT_TRUE(runUntil([&] { return loader.pending() == 0; }));
    EXPECT_EQ(oak.received, std::vector<Answer>({QByteArray("picture bytes")}));
    EXPECT_EQ(missing.received, std::vector<Answer>({std::nullopt}));
    EXPECT_EQ(huge.received, std::vector<Answer>({std::nullopt}));
}

TEST(NetworkThumbnailLoader, LoadsStillRunningWhenTheLoaderGoesDeliverNothing) {
    ScriptedHttpServer server(
        [](const ScriptedHttpServer::Request&) { return ScriptedHttpServer::text("bytes"); });
    Answers dropped, kept;
    auto leaving = std::make_unique<NetworkThumbnailLoader>();
    NetworkThumbnailLoader staying;
    leaving->load(server.url("/th/a.jpg").toString(), dropped.collect());
    staying.load(server.url("/th/a.jpg").toString(), kept.collect());
    leaving.reset();
    // The same file for the loader that stays: once it is in, the other's would have been too.
    ASSERT_TRUE(runUntil([&] { return !kept.received.empty(); }));
    EXPECT_TRUE(dropped.received.empty());
}
