/*
 * Loads a small mixed queue of pictures, an atlas and JSON files, and checks what can be looked up
 * afterwards. queueFixture writes the files and queues them; loading then goes either through
 * loadQueue, which reports by callbacks from the Qt event loop, or through repeated loadNext
 * calls, which need no event loop. Lookups come after loading has reached 1.0. Half of the queued
 * entries are bad on purpose, so the tests also show that a failed asset neither stops the queue
 * nor gives a null texture.
 */
#include "runtime/assets/AssetManager.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

using runtime::AssetEntry;
using runtime::AssetManager;

namespace {

class AssetManagerTest : public ::testing::Test {
  protected:
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // QImage::save picks the format from the file name's suffix, so name has to end in one that Qt
    // can write, such as .png.
    QString writePicture(const QString& name, QSize size, QColor colour) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(colour);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }
    // A 4x2 atlas: left half red ("loader02"), right half blue ("loader01"), plus "razmer".
    void queueFixture(AssetManager& assets) {
        QImage atlas(4, 2, QImage::Format_ARGB32);
        atlas.fill(Qt::red);
        for (int y = 0; y < 2; ++y)
            for (int x = 2; x < 4; ++x)
                atlas.setPixelColor(x, y, Qt::blue);
        atlas.save(dir.filePath("atlas.png"));
        write("atlas.xml",
              "<TextureAtlas imagePath='atlas.png'>"
              "<SubTexture name='loader02' x='0' y='0' width='2' height='2'/>"
              "<SubTexture name='loader01' x='2' y='0' width='2' height='2'/>"
              "<SubTexture name='razmer' x='0' y='0' width='4' height='1' frameX='-1' frameY='0' "
              "frameWidth='6' "
              "frameHeight='1'/>"
              "</TextureAtlas>");
        // Six entries: three that load, then an undecodable picture, a file that does not exist
        // and JSON that is cut short. The progress test counts on this number.
        assets.enqueue(
            {AssetEntry::picture("pattern", writePicture("pattern.png", {3, 5}, Qt::green)),
             AssetEntry::atlas("export", dir.filePath("atlas.png"), dir.filePath("atlas.xml")),
             AssetEntry::json("errordata", write("errordata.json", R"({"strings":{"a":{"en":"A"}}})")),
             AssetEntry::picture("broken", write("broken.png", "not a picture")),
             AssetEntry::picture("missing", dir.filePath("nowhere.png")),
             AssetEntry::json("badjson", write("bad.json", "[1,2"))});
    }
    QTemporaryDir dir;
};

}  // namespace

TEST_F(AssetManagerTest, LoadsPicturesAtlasesAndJsonWithProgressAndSkipsBrokenOnes) {
    AssetManager assets;
    queueFixture(assets);
    std::vector<double> progress;
    bool complete = false;
    assets.loadQueue([&](double r) { progress.push_back(r); }, [&] { complete = true; });
    EXPECT_TRUE(progress.empty()) << "loading runs from the event loop, not inside loadQueue";
    QElapsedTimer guard;
    guard.start();
    // The callbacks arrive while events are processed. The five second limit turns a load that
    // does not finish into a failed assertion and not an endless loop.
    while (!complete && guard.elapsed() < 5000)
        QCoreApplication::processEvents();
    ASSERT_TRUE(complete);
    // One report per entry, with the three failing ones included; otherwise progress could not end
    // at 1.0.
    ASSERT_EQ(progress.size(), 6u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_DOUBLE_EQ(progress.back(), 1.0);

    EXPECT_EQ(assets.getTexture("pattern")->width(), 3);
    EXPECT_EQ(assets.getTexture("pattern")->height(), 5);
    EXPECT_EQ(assets.getTexture("loader02")->image().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(assets.getTexture("loader01")->image().pixelColor(0, 0), QColor(Qt::blue));
    // The region is 4 wide inside a frame of 6, and frameX -1 puts one empty column on its left,
    // which leaves one on its right.
    EXPECT_EQ(assets.getTexture("razmer")->width(), 6) << "a trimmed frame keeps its untrimmed size";
    EXPECT_EQ(assets.getObject("errordata")["strings"].toObject()["a"].toObject()["en"].toString(), "A");

    for (const char* failed : {"broken", "missing", "badjson"}) {
        EXPECT_EQ(assets.failures().count(failed), 1u) << failed;
    }
    EXPECT_FALSE(assets.hasObject("badjson"));
}

TEST_F(AssetManagerTest, MissingAssetsGivePlaceholdersNotNulls) {
    AssetManager assets;
    queueFixture(assets);
    // loadNext handles the queue step by step in the calling thread and returns the progress so
    // far, so the loop ends when nothing is left.
    while (assets.loadNext() < 1.0) {
    }
    // The two lookups differ on purpose: findTexture tells that a texture is absent, while
    // getTexture gives something that can be drawn at once.
    EXPECT_EQ(assets.findTexture("broken"), nullptr);
    auto placeholder = assets.getTexture("broken");
    ASSERT_NE(placeholder, nullptr);
    EXPECT_TRUE(placeholder->isPlaceholder());
    EXPECT_GT(placeholder->width(), 0);
    EXPECT_TRUE(assets.getObject("missing").isEmpty());
    // An unknown atlas name gives an atlas that can still be asked; the null comes only from the
    // texture lookup in it.
    EXPECT_EQ(assets.getTextureAtlas("nothing")->texture("x"), nullptr);
}

TEST_F(AssetManagerTest, PrefixLookupIsInNameOrderAcrossAtlases) {
    AssetManager assets;
    queueFixture(assets);
    while (assets.loadNext() < 1.0) {
    }
    // The atlas lists loader02 before loader01, so this order cannot come from the file.
    EXPECT_EQ(assets.getTextureNames("loader"), (QStringList{"loader01", "loader02"}));
    auto frames = assets.getTextures("loader");
    ASSERT_EQ(frames.size(), 2u);
    // Blue is the picture of loader01, so the textures come in the same order as the names.
    EXPECT_EQ(frames[0]->image().pixelColor(0, 0), QColor(Qt::blue));
}

TEST(AssetManagerEmpty, AnEmptyQueueCompletesAtFullProgress) {
    AssetManager assets;
    bool complete = false;
    // Starts outside the range of progress, so a callback that is not called cannot pass for a
    // finished one.
    double last = -1;
    assets.loadQueue([&](double r) { last = r; }, [&] { complete = true; });
    QElapsedTimer guard;
    guard.start();
    while (!complete && guard.elapsed() < 5000)
        QCoreApplication::processEvents();
    EXPECT_TRUE(complete);
    EXPECT_DOUBLE_EQ(last, 1.0);
}
