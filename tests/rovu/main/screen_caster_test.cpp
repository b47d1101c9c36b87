/*
 * Checks how the four drawing layers are turned into pictures: drawAll() receives the layers, and
 * the image accessors then give the results. Pixels are read back through
 * RenderTexture::snapshot() to judge tint, opacity and outlines. The layers themselves are
 * examined too, since a capture may make them visible but must leave their opacity and text format
 * as they were.
 */
#include "rovu/main/ScreenCaster.h"

#include "iface/QevContainer.h"
#include "runtime/display/Image.h"
#include "runtime/display/Quad.h"
#include "runtime/display/RenderTexture.h"
#include "runtime/display/TextField.h"

#include <algorithm>

#include <gtest/gtest.h>

TEST(ScreenCaster, CapturesLayersDarkenedAtFullStrengthAndReplacesTheLastCapture) {
    QevContainer content("content"), outline("outLine"), doors("doors"), doorsOutline("outLinedoors");
    content.setAlpha(0);  // interior mode
    content.setVisible(false);
    auto* board = content.addNew<runtime::Quad>(40, 20, QColor(255, 255, 255));
    board->setPosition(10, 5);
    outline.addNew<runtime::Quad>(60, 30, QColor(255, 0, 0));

    ScreenCaster caster;
    // The content layer goes in with opacity 0 and hidden, so a capture that honoured either would
    // come out blank.
    caster.drawAll(&content, &outline, &doors, &doorsOutline);
    EXPECT_TRUE(content.visible()) << "the captured layers are left visible";
    ASSERT_NE(caster.contentImage(), nullptr);
    EXPECT_EQ(caster.contentImage()->width(), 40) << "bounds of the drawing, from its top-left corner";
    const QImage tinted = runtime::RenderTexture::snapshot(*caster.contentImage());
    // The white board shows the tint itself: 255 scaled by 0x33 / 255 gives 0x33 per channel. The
    // red outline keeps only its red part.
    EXPECT_EQ(tinted.pixelColor(5, 5), QColor(0x33, 0x33, 0x33)) << "full strength, multiplied by the tint";
    EXPECT_EQ(runtime::RenderTexture::snapshot(*caster.outlineImage()).pixelColor(1, 1), QColor(0x33, 0, 0));
    EXPECT_EQ(caster.doorImage()->width(), 1) << "an empty layer gives a 1 x 1 picture";
    EXPECT_EQ(caster.doorImage()->height(), 1);
    EXPECT_EQ(runtime::RenderTexture::snapshot(*caster.doorImage()).pixelColor(0, 0).alpha(), 0)
        << "transparent stays transparent under the tint";

    // The pictures are placed in another container to show that a new capture also takes them out
    // of wherever they were put.
    QevContainer finalLayer("final");
    finalLayer.addItem(caster.contentImage());
    finalLayer.addItem(caster.outlineImage());
    caster.drawAll(&content, &outline, &doors, &doorsOutline);
    EXPECT_EQ(finalLayer.numChildren(), 0) << "the pictures of the last capture are gone";
    EXPECT_EQ(content.alpha(), 0) << "the layer's own opacity is untouched";
}

TEST(ScreenCaster, TextsRingedForTheScreenAreCapturedPlainAndKeepTheirRing) {
    QevContainer content("content"), outline("outLine"), doors("doors"), doorsOutline("outLinedoors");
    runtime::TextFormat ringed;
    ringed.size = 20;
    ringed.color = Qt::white;
    ringed.outline = Qt::black;
    ringed.outlineWidth = 2;
    auto* number = outline.addNew<runtime::TextField>(80, 30, QStringLiteral("1500"), ringed);

    ScreenCaster caster;
    caster.drawAll(&content, &outline, &doors, &doorsOutline);
    const QImage captured = runtime::RenderTexture::snapshot(*caster.outlineImage());
    int darkest = 255;
    for (int y = 0; y < captured.height(); ++y) {
        for (int x = 0; x < captured.width(); ++x) {
            // Only nearly opaque pixels count, which leaves out the soft edges of the digits.
            if (qAlpha(captured.pixel(x, y)) > 200) {
                darkest = std::min(darkest, qGray(captured.pixel(x, y)));
            }
        }
    }
    // Tinted white has grey 0x33, or 51, and the limit 0x28, or 40, leaves room for rounding. A
    // black ring would bring the value down to about 0.
    EXPECT_GE(darkest, 0x28) << "the white digits darkened by the tint, no black ring round them";
    EXPECT_EQ(number->format().outlineWidth, 2) << "on the screen the ring stays";
}
