// What the renderer hands its shaders, worked out without GL: the lights of a material packed into
// the shader's arrays, and the shader variant chosen for a material in a pass.
#include "runtime/gl3d/ColorMaterial.h"
#include "runtime/gl3d/DirectionalLight.h"
#include "runtime/gl3d/LightPicker.h"
#include "runtime/gl3d/ObjectContainer3D.h"
#include "runtime/gl3d/PackedLights.h"
#include "runtime/gl3d/PointLight.h"
#include "runtime/gl3d/ShaderVariant.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace runtime::gl3d;

namespace {

// Builds the expected slice as a vector so that it can be compared with ==. That comparison is
// exact, which suits inputs such as 0.5 and 0.25 that a float holds without rounding.
std::vector<float> xyz(float x, float y, float z) {
    return {x, y, z};
}

std::shared_ptr<DirectionalLight> directional(QVector3D direction, double diffuse = 1) {
    auto light = std::make_shared<DirectionalLight>(direction);
    light->setDiffuse(diffuse);
    return light;
}

std::shared_ptr<PointLight> point(QVector3D at) {
    auto light = std::make_shared<PointLight>();
    light->setPosition(at.x(), at.y(), at.z());
    return light;
}

// The order of the vector becomes the picker's order, which the packing tests rely on.
std::shared_ptr<ColorMaterial> litBy(std::vector<std::shared_ptr<Light>> lights) {
    auto material = std::make_shared<ColorMaterial>(0xFFFFFF);
    material->setLightPicker(std::make_shared<LightPicker>(std::move(lights)));
    return material;
}

}  // namespace

TEST(PackedLights, EachKindInTheShadersArraysInThePickersOrderAndSceneFrame) {
    auto red = directional(QVector3D(0, 0, 1), 0.5);
    red->setColor(0xFF0000);
    red->setAmbient(0.2);
    red->setSpecular(0.25);
    auto lamp = point(QVector3D(10, 20, 30));
    lamp->setRadius(100);
    lamp->setFallOff(300);
    lamp->setAmbient(0.1);
    // A light in a turned container shines the way the container turns it, from where it puts it.
    auto turned = std::make_shared<ObjectContainer3D>();
    turned->setRotationY(90);
    turned->setPosition(5, 0, 0);
    auto sideways = directional(QVector3D(0, 0, 1));
    auto inside = point(QVector3D(0, 0, 0));
    // The container stays in a local until the lights are packed, because a child loses its parent
    // link when the parent is destroyed, and the turn and offset would be lost with it.
    turned->addChild(sideways);
    turned->addChild(inside);

    // The kinds are interleaved here on purpose: each goes to its own arrays and keeps its
    // relative order, so red and sideways fill the directional slots 0 and 1, lamp and inside the
    // point slots 0 and 1.
    const PackedLights packed = PackedLights::of(*litBy({red, lamp, sideways, inside}));

    // Fatal checks, because the lines below read fixed offsets up to index 5. Two directional
    // lights at three floats each make 6.
    ASSERT_EQ(packed.directionalCount, 2);
    ASSERT_EQ(packed.toLight.size(), 6u);
    EXPECT_EQ(std::vector<float>(packed.toLight.begin(), packed.toLight.begin() + 3), xyz(0, 0, -1))
        << "towards the light: against its direction";
    // The quarter turn about y takes +z to +x, so the direction towards the light lies along x.
    // The absolute value accepts either sign, and the tolerance absorbs rounding from the turn.
    EXPECT_NEAR(std::abs(packed.toLight[3]), 1, 1e-5) << "the turned light shines along x";
    EXPECT_NEAR(packed.toLight[5], 0, 1e-5);
    EXPECT_EQ(std::vector<float>(packed.directionalDiffuse.begin(), packed.directionalDiffuse.begin() + 3),
              xyz(0.5f, 0, 0))
        << "colour times diffuse";
    EXPECT_EQ(std::vector<float>(packed.directionalSpecular.begin(), packed.directionalSpecular.begin() + 3),
              xyz(0.25f, 0, 0));

    ASSERT_EQ(packed.pointCount, 2);
    EXPECT_EQ(std::vector<float>(packed.pointPosition.begin(), packed.pointPosition.begin() + 3),
              xyz(10, 20, 30));
    // The light sits at its container's origin, so only the container's position shows. Reading to
    // the end also proves that nothing follows the second light's three floats.
    EXPECT_EQ(std::vector<float>(packed.pointPosition.begin() + 3, packed.pointPosition.end()), xyz(5, 0, 0));
    // The expected pair comes from the light itself, so this checks where the values are packed
    // and not how radius and falloff distance turn into them.
    const PointLight::Falloff falloff = lamp->falloff();
    EXPECT_EQ(std::vector<float>(packed.pointFalloff.begin(), packed.pointFalloff.begin() + 2),
              (std::vector<float>{falloff.start, falloff.inverseRange}));
    // Two floats for each of the two point lights.
    EXPECT_EQ(packed.pointFalloff.size(), 4u);

    // Every light's ambient colour adds up (white lights default to no ambient).
    EXPECT_NEAR(packed.ambient.x(), 0.2f + 0.1f, 1e-6);
    // Red's ambient of 0.2 is tinted by 0xFF0000 and adds nothing to green, so only the lamp's 0.1
    // remains, while x gets 0.2 + 0.1.
    EXPECT_NEAR(packed.ambient.y(), 0.1f, 1e-6);
}

TEST(PackedLights, LightsBeyondTheShadersLimitAreLeftOutAndAnUnlitMaterialHasNone) {
    std::vector<std::shared_ptr<Light>> lights;
    for (int i = 0; i < ShaderVariant::kMaxDirectionalLights + 2; ++i) {
        lights.push_back(directional(QVector3D(0, 0, 1)));
    }
    // Each light's x is its index, so a packed position tells which light it came from.
    for (int i = 0; i < ShaderVariant::kMaxPointLights + 1; ++i) {
        lights.push_back(point(QVector3D(i, 0, 0)));
    }
    const PackedLights packed = PackedLights::of(*litBy(lights));
    EXPECT_EQ(packed.directionalCount, ShaderVariant::kMaxDirectionalLights);
    EXPECT_EQ(packed.toLight.size(), std::size_t(3 * ShaderVariant::kMaxDirectionalLights));
    EXPECT_EQ(packed.pointCount, ShaderVariant::kMaxPointLights);
    // This is the x of the last slot kept. It must equal the limit minus one; had the first light
    // been dropped in place of the last, it would equal the limit.
    EXPECT_EQ(packed.pointPosition[3 * (ShaderVariant::kMaxPointLights - 1)],
              ShaderVariant::kMaxPointLights - 1)
        << "the first ones in the picker's order stay";

    // A material without a picker gives zero counts, empty arrays and a black ambient, so the
    // packed result needs no special case to be read.
    const PackedLights none = PackedLights::of(ColorMaterial(0xFFFFFF));
    EXPECT_EQ(none.directionalCount + none.pointCount, 0);
    EXPECT_TRUE(none.toLight.empty());
    EXPECT_EQ(none.ambient, QVector3D());
}

TEST(ShaderVariant, ChosenFromTheMaterialItsLightsAndThePass) {
    auto lit = litBy({directional(QVector3D(0, 0, 1)), point(QVector3D())});
    // Packed once and reused for the later choices on this material, since changing its sides or
    // alpha does not alter its lights.
    const PackedLights lights = PackedLights::of(*lit);
    const PackedLights none;

    ShaderVariant v = ShaderVariant::choose(*lit, lights, true, true, true);
    EXPECT_TRUE(v.textured && v.reflective && v.clipped);
    EXPECT_EQ(v.directionalLights, 1);
    EXPECT_EQ(v.pointLights, 1);
    EXPECT_FALSE(v.twoSided) << "culled faces need no back lighting";
    EXPECT_FALSE(v.blended);

    // The same lit material now shows both faces and is half transparent. With the three flags
    // off, only the features drawn from the material and its lights remain.
    lit->setBothSides(true);
    lit->setAlpha(0.5);
    v = ShaderVariant::choose(*lit, lights, false, false, false);
    EXPECT_TRUE(v.twoSided) << "lit and drawn from both sides";
    EXPECT_TRUE(v.blended);
    EXPECT_FALSE(v.textured || v.reflective || v.clipped);

    // Unlit from both sides: nothing to light on the back, so the plain variant.
    ColorMaterial flat(0xFF0000);
    flat.setBothSides(true);
    v = ShaderVariant::choose(flat, none, false, false, false);
    EXPECT_FALSE(v.lit());
    EXPECT_FALSE(v.twoSided);
    // Equal to a default variant, so showing both sides leaves no trace in the choice when there
    // is no lighting.
    EXPECT_EQ(v, ShaderVariant());

    // Distinct variants are distinct programs.
    EXPECT_NE(ShaderVariant::choose(*lit, lights, true, false, false).key(),
              ShaderVariant::choose(*lit, lights, false, false, false).key());
}
