// Door profiles on their own: the panel picture and its mirror state, the marker outside every door,
// a panel too small for its picture, the persisted record, and disposal from the real 2D layer stack
// and 3D view.

#include "rovu/data/elements/DoorProfileElement.h"

#include "iface/QevContainer.h"
#include "quarlend/vizulizator/VisualizerSpace.h"
#include "rovu/data/DoorMaterialElement.h"
#include "rovu/data/elements/RovuElementData.h"
#include "rovu/main/Data.h"
#include "rovu/main/Visualizator.h"
#include "rovu/signals/SpaceSignals.h"
#include "runtime/display/Image.h"
#include "runtime/gl3d/BoxGeometry.h"
#include "runtime/gl3d/ColorMaterial.h"
#include "runtime/gl3d/ImageTexture.h"
#include "runtime/gl3d/Mesh.h"
#include "runtime/gl3d/TextureMaterial.h"
#include "runtime/ui/UiFixture.h"
#include "scheme/BoardTestKit.h"
#include "support/BusRecorder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A picture of one opaque colour, so a single pixel tells which picture a texture or record holds.
QImage picture(int width, int height, QRgb colour) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Builds a real 3D view and a real 2D layer stack, so the tests can follow a profile's parts into
// the containers that hold them. The sizes and the infill tag are static in Data; the destructor
// puts the thickness back and empties the tag.
class DoorProfileElementTest : public UiFixture {
  protected:
    DoorProfileElementTest() {
        Data::KOEF = 0.25;
        Data::POLKA_SIZE_3D = 6;
        Data::DOOR_IMAGE_SPECIAL = QString();
        space = std::make_unique<VisualizerSpace>(toolkit);
        layers = add(new Visualizator);
        recorder.watch("3d", SpaceSignals::visualizer3DSignal);
    }
    ~DoorProfileElementTest() override {
        Data::DOOR_IMAGE_SPECIAL = QString();
        Data::POLKA_SIZE_3D = savedThickness_;
    }

    // A horizontal profile across a door of 100 points from y 20.
    std::shared_ptr<DoorProfileElement> horizontal() {
        auto profile =
            std::make_shared<DoorProfileElement>(20, 0, 100, nullptr, nullptr, SchemeElement::HORYZONTAL);
        profile->updateVisual();
        return profile;
    }

    std::unique_ptr<VisualizerSpace> space;
    Visualizator* layers = nullptr;
    BusRecorder recorder;

  private:
    board_test::DataGuard guard_;
    // Initialised before the constructor body runs, so it holds the thickness from before the 6
    // was set.
    double savedThickness_ = Data::POLKA_SIZE_3D;
};

TEST_F(DoorProfileElementTest, APictureIsAMirrorByItsFlagOrByTheInfillTagUnlessItComesFromAFile) {
    struct Case {
        bool mirror;
        QString special;
        bool fromSaved;
        bool isMirror;
    };
    const QString m = DoorProfileElement::MIRROR;
    // The third and fourth rows differ in fromSaved alone and show the tag being ignored for a
    // stored picture; in the fifth the flag still makes a stored one a mirror.
    const Case cases[] = {
        {false, "", false, false}, {true, "", false, true}, {false, m, false, true},
        {false, m, true, false},   {true, m, true, true},   {true, "", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.mirror << " '" << c.special.toStdString() << "' " << c.fromSaved);
        auto profile = horizontal();
        Data::DOOR_IMAGE_SPECIAL = c.special;
        // Drops whatever building the profile sent, so the signal checked below comes from
        // setTexture.
        recorder.clear();
        profile->setTexture(picture(64, 64, qRgb(10, 20, 30)), c.mirror, c.fromSaved);
        EXPECT_EQ(profile->isMirror(), c.isMirror);
        EXPECT_TRUE(profile->haveTexture());
        EXPECT_TRUE(profile->plane()->visible());
        EXPECT_EQ(recorder.lines().contains("3d: set door mirror"), c.isMirror);
        // A mirror panel wears the material that belongs to the 3D view; any other has a material
        // of its own, which carries its texture.
        if (c.isMirror) {
            EXPECT_EQ(profile->plane()->material(), space->mirrorMaterial()) << "the 3D view's mirror";
        } else {
            EXPECT_EQ(profile->plane()->material(), profile->textureMaterial());
        }
        profile->disposeElement();
    }
}

TEST_F(DoorProfileElementTest, ANewPictureReplacesTheOldTexturesAndAnyPictureSizeReachesThe3DView) {
    auto profile = horizontal();
    profile->setTexture(picture(64, 64, qRgb(200, 0, 0)));
    runtime::Image* shown = profile->doorTexture();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->parent(), &layers->doorContainer()) << "the picture lies in the doors layer";
    EXPECT_DOUBLE_EQ(shown->alpha(), 0) << "transparent, yet it takes the brush";
    // Taken before the replacement, so that its disposal count can be read afterwards.
    const auto first = profile->textureMaterial()->texture();
    ASSERT_TRUE(first);

    // A stored picture of any size: the 3D view gets it at a size it can take.
    profile->setTexture(picture(300, 200, qRgb(0, 200, 0)), false, true);
    EXPECT_EQ(profile->doorTexture(), shown) << "the same 2D picture, given the new texture";
    EXPECT_EQ(shown->texture()->image().pixel(0, 0), qRgb(0, 200, 0));
    EXPECT_EQ(first->disposals(), 1u) << "the replaced 3D texture is released";
    const auto second = profile->textureMaterial()->texture();
    ASSERT_TRUE(second);
    // An empty rejection means the image can be used as it is. The 300 by 200 original stays in
    // bitmapDataDoor, so fitting it for 3D must not change the panel's own picture.
    EXPECT_TRUE(runtime::gl3d::ImageTexture::rejection(second->image()).isEmpty());
    EXPECT_EQ(profile->bitmapDataDoor().size(), QSize(300, 200)) << "the panel keeps the picture itself";
}

TEST_F(DoorProfileElementTest, APanelTooSmallForItsPictureHidesIt) {
    auto profile = horizontal();
    profile->setTexture(picture(64, 64, qRgb(200, 0, 0)));
    struct Case {
        double alongEnd, acrossEnd;
        bool shown;
    };
    // The picture is 8 smaller than the panel each way, and the panel starts at y 20. So 100, 120
    // gives 92 by 92, while 8, 120 leaves a width of 0 and 100, 27 a height of 27 - 20 - 8 = -1,
    // and both hide it. One profile goes through all rows, so the last checks that a hidden
    // picture comes back.
    const Case cases[] = {
        {100, 120, true}, {6, 120, false}, {8, 120, false}, {100, 27, false}, {100, 60, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.alongEnd << " x " << c.acrossEnd);
        profile->updateTexture(c.alongEnd, c.acrossEnd);
        runtime::Image* shown = profile->doorTexture();
        EXPECT_EQ(shown->visible(), c.shown);
        EXPECT_GE(shown->width(), 0);
        EXPECT_GE(shown->height(), 0);
        // The record takes the size of the panel itself, even when the picture is hidden: for 100,
        // 27 it is 100 by 7.
        EXPECT_DOUBLE_EQ(profile->profileData()->shirina, c.alongEnd);
        EXPECT_DOUBLE_EQ(profile->profileData()->visota, c.acrossEnd - 20);
        if (c.shown) {
            EXPECT_DOUBLE_EQ(shown->width(), c.alongEnd - 8);
            EXPECT_DOUBLE_EQ(shown->height(), c.acrossEnd - 20 - 8);
        }
    }
}

TEST_F(DoorProfileElementTest, AProfileOutsideEveryDoorIsASmallMarkerIn2DAndIn3D) {
    auto profile = horizontal();
    profile->clearVisual(300, 40);
    const runtime::DisplayObject* line = profile->visual();
    // A square of side 10 centred on the point: 300 - 5 = 295 and 40 - 5 = 35.
    EXPECT_EQ(line->bounds(), QRectF(295, 35, 10, 10));
    // The cast isn't checked at run time, so the bar's geometry has to be a BoxGeometry.
    auto box = std::static_pointer_cast<runtime::gl3d::BoxGeometry>(profile->bar()->geometry());
    EXPECT_DOUBLE_EQ(box->width(), 10);
    EXPECT_DOUBLE_EQ(box->height(), 10);
    EXPECT_DOUBLE_EQ(box->depth(), 10);
    // Y points the other way in 3D, so 40 becomes -40; 5 is half the depth of 10.
    EXPECT_EQ(profile->bar()->position(), QVector3D(300, -40, 5));
}

TEST_F(DoorProfileElementTest, TheRecordCarriesThePanelAndDisposalLeavesNothingBehind) {
    auto profile = horizontal();
    profile->setTexture(picture(32, 16, qRgb(1, 2, 3)), true, true);
    profile->profileData()->nazva = "Glass";
    const auto record = profile->serializData();
    ASSERT_TRUE(record->bitmapSerilized);
    EXPECT_EQ(record->bitmapSerilized->toImage().pixel(0, 0), qRgb(1, 2, 3));
    EXPECT_EQ(record->profileData, profile->profileData()) << "the same material record, not a copy";
    EXPECT_TRUE(record->isMirror);
    EXPECT_EQ(record->element, QString());

    // Counted while the profile lives, so that the zeros below prove a removal and not parts that
    // were never added.
    EXPECT_EQ(layers->doorContainer().numChildren(), 4);  // line, handle, label, picture
    EXPECT_EQ(space->doorContainer()->numChildren(), 1);
    EXPECT_EQ(space->doorProfileContainer()->numChildren(), 1);
    profile->disposeElement();
    EXPECT_FALSE(profile->exist());
    EXPECT_EQ(layers->doorContainer().numChildren(), 0);
    EXPECT_EQ(space->doorContainer()->numChildren(), 0);
    EXPECT_EQ(space->doorProfileContainer()->numChildren(), 0);
    EXPECT_EQ(profile->doorTexture(), nullptr);
    // Disposal may be repeated, and a late setTexture must not put the parts back.
    profile->disposeElement();
    profile->setTexture(picture(8, 8, qRgb(0, 0, 0)));
    EXPECT_EQ(layers->doorContainer().numChildren(), 0) << "a disposed profile takes no new picture";
}

}  // namespace
