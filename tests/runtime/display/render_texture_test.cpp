// Pictures drawn off the stage: snapshots of subtrees, and the pixels of the image kinds.
#include "runtime/display/Image.h"
#include "runtime/display/NineSliceImage.h"
#include "runtime/display/Quad.h"
#include "runtime/display/RenderTexture.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TiledImage.h"

#include <gtest/gtest.h>
#include <QPainter>

#include <array>

using namespace runtime;

namespace {

QRgb at(const QImage& image, int x, int y) {
    return image.pixel(x, y);
}

// A 6x6 picture whose nine 2x2 cells each have their own colour, row by row.
const std::array<QRgb, 9> kCells = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF,
                                    0xFFFF00FF, 0xFF800000, 0xFF008000, 0xFF000080};

TexturePtr cellsTexture() {
    QImage picture(6, 6, QImage::Format_ARGB32);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            // Integer division turns a pixel into its cell: x = 5, y = 2 gives 1 * 3 + 2 = 5, the
            // last cell of the middle row.
            picture.setPixel(x, y, kCells[(y / 2) * 3 + x / 2]);
        }
    }
    return Texture::fromImage(picture);
}

// Red left half, blue right half, 4 by 2.
TexturePtr stripesTexture() {
    QImage picture(4, 2, QImage::Format_ARGB32);
    picture.fill(0xFFFF0000);
    // Only columns 2 and 3 need painting over; the fill has made the rest red.
    for (int y = 0; y < 2; ++y) {
        picture.setPixel(2, y, 0xFF0000FF);
        picture.setPixel(3, y, 0xFF0000FF);
    }
    return Texture::fromImage(picture);
}

}  // namespace

TEST(RenderTexture, SnapshotDrawsAHiddenTransparentSubtreeOverItsBounds) {
    Sprite stage;
    auto* subtree = stage.addNew<Sprite>();
    subtree->setPosition(100, 50);
    // Hidden and fully clear at the root of the snapshot, whose own visibility and alpha are to be
    // ignored, while those of its children below still count.
    subtree->setVisible(false);
    subtree->setAlpha(0);
    subtree->addNew<Quad>(10, 10, QColor(255, 0, 0));
    auto* hiddenChild = subtree->addNew<Quad>(10, 10, QColor(0, 255, 0));
    hiddenChild->setX(10);
    hiddenChild->setVisible(false);
    auto* halfChild = subtree->addNew<Quad>(10, 10, QColor(0, 0, 255));
    halfChild->setY(10);
    halfChild->setAlpha(0.5);

    const QImage picture = RenderTexture::snapshot(*subtree, 2);
    // The bounds hold every child, drawn or not: 20 by 20 points at 2 pixels a point.
    ASSERT_EQ(picture.size(), QSize(40, 40));
    // Pixels are twice the points here: pixel (5, 5) is point (2.5, 2.5) in the red quad, (30, 5)
    // is in the hidden one to its right, and (5, 30) is in the half clear one below, where 0.5 *
    // 255 is about 128.
    EXPECT_EQ(at(picture, 5, 5), 0xFFFF0000u);        // drawn although the subtree is hidden and clear
    EXPECT_EQ(qAlpha(at(picture, 30, 5)), 0);         // the hidden child stays hidden
    EXPECT_NEAR(qAlpha(at(picture, 5, 30)), 128, 2);  // the child's own alpha stays
    EXPECT_TRUE(subtree->visible() == false && subtree->alpha() == 0);  // nothing was changed to draw it
}

TEST(RenderTexture, SnapshotAppliesTheObjectsOwnTransform) {
    Sprite stage;
    auto* quad = stage.addNew<Quad>(10, 4, QColor(255, 0, 0));
    quad->setPosition(7, 9);
    quad->setScaleX(3);
    quad->setRotation(M_PI / 2);
    // Scaling makes the quad 30 by 4, and the quarter turn swaps the sides to 4 by 30. The
    // position moves the bounds without changing their size, and the picture starts at their
    // corner, so (2, 15) is the middle.
    const QImage picture = RenderTexture::snapshot(*quad);
    EXPECT_EQ(picture.size(), QSize(4, 30));
    EXPECT_EQ(at(picture, 2, 15), 0xFFFF0000u);
    EXPECT_TRUE(RenderTexture::snapshot(Sprite()).isNull());  // empty bounds
}

TEST(RenderTexture, DrawsAtAGivenPlaceAndClears) {
    Quad quad(2, 2, QColor(0, 0, 255));
    RenderTexture canvas(8, 8);
    // The transform places the 2 by 2 quad on pixels 4 and 5 in each direction, so (5, 5) is its
    // last pixel and (1, 1) is still the canvas's transparent ground.
    canvas.draw(quad, QTransform::fromTranslate(4, 4));
    EXPECT_EQ(at(canvas.image(), 5, 5), 0xFF0000FFu);
    EXPECT_EQ(qAlpha(at(canvas.image(), 1, 1)), 0);
    // Clearing replaces what was drawn earlier, not just the transparent part.
    canvas.clear(Qt::white);
    EXPECT_EQ(at(canvas.image(), 5, 5), 0xFFFFFFFFu);
    EXPECT_EQ(canvas.toTexture()->width(), 8);
}

TEST(NineSliceImage, CornersKeepTheirSizeWhileEdgesAndCentreStretch) {
    // The centre rectangle leaves a border of 2 pixels on each side, so the cuts fall exactly
    // between the coloured cells.
    NineSliceImage image(cellsTexture(), QRectF(2, 2, 2, 2));
    // Smoothing would mix neighbouring cells at the cuts, and the exact colour comparisons below
    // would fail.
    image.setSmoothing(false);
    image.setSize(20, 12);
    const QImage picture = RenderTexture::snapshot(image);
    ASSERT_EQ(picture.size(), QSize(20, 12));
    struct Sample {
        int x, y, cell;
    };
    // At 20 by 12 the columns are 0-1, 2-17 and 18-19 and the rows 0-1, 2-9 and 10-11. The samples
    // sit on both sides of the cuts, so a cut that is off by one pixel shows up.
    const Sample samples[] = {
        {0, 0, 0},  {1, 1, 0},  {2, 0, 1},  {17, 1, 1},  {18, 0, 2},  {19, 1, 2},   // top row
        {0, 2, 3},  {1, 9, 3},  {2, 2, 4},  {10, 6, 4},  {17, 9, 4},  {19, 6, 5},   // middle row
        {0, 10, 6}, {1, 11, 6}, {2, 10, 7}, {17, 11, 7}, {18, 10, 8}, {19, 11, 8},  // bottom row
    };
    for (const Sample& s : samples) {
        EXPECT_EQ(at(picture, s.x, s.y), kCells[s.cell]) << "at " << s.x << "," << s.y;
    }
}

TEST(NineSliceImage, CornersShrinkWhenTheSizeIsSmallerThanThey) {
    NineSliceImage image(cellsTexture(), QRectF(2, 2, 2, 2));
    image.setSmoothing(false);
    // Two corners of 2 pixels need 4 in each direction but have only 2, so each shrinks to 1
    // pixel. Nothing remains for the edges and the centre, and the four pixels are the four corner
    // cells.
    image.setSize(2, 2);
    const QImage picture = RenderTexture::snapshot(image);
    ASSERT_EQ(picture.size(), QSize(2, 2));
    EXPECT_EQ(at(picture, 0, 0), kCells[0]);
    EXPECT_EQ(at(picture, 1, 0), kCells[2]);
    EXPECT_EQ(at(picture, 0, 1), kCells[6]);
    EXPECT_EQ(at(picture, 1, 1), kCells[8]);
}

TEST(NineSliceImage, WidthResizesTheAreaRatherThanScaling) {
    NineSliceImage image(cellsTexture(), QRectF(2, 2, 2, 2));
    image.setScale(2);
    // The width is measured after scaling, so the area becomes 40 / 2 = 20 and the scale stays at
    // 2.
    image.setWidth(40);
    EXPECT_EQ(image.scaleX(), 2);
    EXPECT_EQ(image.boundingRect().width(), 20);
    EXPECT_EQ(image.width(), 40);
}

TEST(TiledImage, RepeatsTheTextureFromItsOwnOrigin) {
    // Neither side is a multiple of the 4 by 2 texture: two and a half tiles fit across and one
    // and a half down, so cut-off tiles are covered as well.
    TiledImage tiles(stripesTexture(), 10, 3);
    tiles.setSmoothing(false);
    QImage picture = RenderTexture::snapshot(tiles);
    ASSERT_EQ(picture.size(), QSize(10, 3));
    const QRgb red = 0xFFFF0000, blue = 0xFF0000FF;
    const std::array<QRgb, 10> row = {red, red, blue, blue, red, red, blue, blue, red, red};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 10; ++x) {
            EXPECT_EQ(at(picture, x, y), row[x]) << "at " << x << "," << y;
        }
    }

    // Placed elsewhere, the pattern moves with the object.
    RenderTexture canvas(16, 3);
    canvas.draw(tiles, QTransform::fromTranslate(5, 0));
    // The object's left edge is now at 5, so red covers 5 and 6, blue 7 and 8, and red starts
    // again at 9. A pattern fixed to the canvas would have blue at 7 but red at 5 only by chance
    // of its phase.
    EXPECT_EQ(at(canvas.image(), 5, 0), red);
    EXPECT_EQ(at(canvas.image(), 7, 0), blue);
    EXPECT_EQ(at(canvas.image(), 9, 0), red);

    // Each stripe is now 4 pixels wide: red 0-3, blue 4-7, then red from 8. The samples are the
    // pixels on either side of those borders.
    tiles.setTileScale(2);
    picture = RenderTexture::snapshot(tiles);
    EXPECT_EQ(at(picture, 3, 0), red);
    EXPECT_EQ(at(picture, 4, 0), blue);
    EXPECT_EQ(at(picture, 7, 2), blue);
    EXPECT_EQ(at(picture, 8, 0), red);
}

TEST(Image, DrawsATrimmedFrameAtItsUntrimmedSize) {
    QImage atlas(4, 4, QImage::Format_ARGB32);
    atlas.fill(0xFF00FF00);
    // Region (1,1,2,2) of the atlas, trimmed from a 4x4 frame.
    auto frame = Texture::fromRegion(Texture::fromImage(atlas), QRect(1, 1, 2, 2), QRectF(-1, -1, 4, 4));
    Image image(frame);
    image.setSmoothing(false);
    // The size comes from the 4 by 4 frame, not from the 2 by 2 region that holds pixels. The
    // frame's offset of -1 puts the region at (1, 1), leaving a clear border one pixel wide.
    EXPECT_EQ(image.width(), 4);
    const QImage picture = RenderTexture::snapshot(image);
    ASSERT_EQ(picture.size(), QSize(4, 4));
    EXPECT_EQ(qAlpha(at(picture, 0, 0)), 0);
    EXPECT_EQ(at(picture, 1, 1), 0xFF00FF00u);
    EXPECT_EQ(at(picture, 2, 2), 0xFF00FF00u);
    EXPECT_EQ(qAlpha(at(picture, 3, 3)), 0);
}

TEST(Image, ColourTintsByMultiplyingAndKeepsTransparency) {
    QImage picture(2, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, 0xFF808080);
    picture.setPixel(1, 0, 0x00000000);
    Image image(Texture::fromImage(picture));
    // Each channel is multiplied by the tint's share: red 128 * 255 / 255 stays 128, green 128 * 0
    // becomes 0. The clear pixel must not pick up any colour from the tint.
    image.setColor(QColor(255, 0, 0));
    const QImage tinted = RenderTexture::snapshot(image);
    EXPECT_NEAR(qRed(at(tinted, 0, 0)), 128, 1);
    EXPECT_EQ(qGreen(at(tinted, 0, 0)), 0);
    EXPECT_EQ(qAlpha(at(tinted, 1, 0)), 0);
    // White multiplies by one, so the original pixel comes back exactly; the tint has not altered
    // the texture.
    image.setColor(Qt::white);
    EXPECT_EQ(at(RenderTexture::snapshot(image), 0, 0), 0xFF808080u);
}

TEST(Image, ANewTextureKeepsTheSizeUntilReadjusted) {
    Image image(Texture::placeholder(32, 32));
    // The image took 32 by 32 from its first texture. A new one is fitted into that size, and only
    // readjustSize takes over the texture's own.
    image.setTexture(Texture::fromImage(QImage(100, 50, QImage::Format_ARGB32)));
    EXPECT_EQ(image.width(), 32);
    image.readjustSize();
    EXPECT_EQ(image.width(), 100);
    EXPECT_EQ(image.height(), 50);
}
