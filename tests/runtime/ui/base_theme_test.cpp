/*
 * Checks the built-in theme: its embedded atlas pictures, its metrics, and the font and colour it
 * gives to text. The theme is set on the toolkit before a control is added, and add() validates at
 * once, so the sizes read back are those the theme gave. The density tests vary the content scale
 * while the expected sizes in points stay the same.
 */
#include "UiFixture.h"

#include "runtime/ui/BaseTheme.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Header.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/TextInput.h"
#include "runtime/ui/ToggleSwitch.h"

#include <QFile>
#include <QFontDatabase>

using namespace runtime;
using namespace runtime::ui;

namespace {

struct DensityCase {
    // A scale between two atlases takes the larger one: 1.5 gives 2, so pictures are shrunk rather
    // than enlarged.
    double contentScale;
    double expectedAtlasScale;
};

class Densities : public UiFixture, public ::testing::WithParamInterface<DensityCase> {};

}  // namespace

TEST(BaseThemeAtlas, IsEmbeddedInTheLibraryAtEveryDensity) {
    for (const char* name :
         {":/runtime/ui/uitheme-1x.png", ":/runtime/ui/uitheme-2x.xml", ":/runtime/ui/uitheme-3x.png"}) {
        EXPECT_TRUE(QFile::exists(name)) << name;
    }
}

TEST_P(Densities, PicksTheAtlasForTheDensityAndKeepsEveryControlsSizeInPoints) {
    const DensityCase& c = GetParam();
    BaseTheme::Options options;
    options.contentScale = c.contentScale;
    auto base = std::make_shared<BaseTheme>(options);
    ASSERT_TRUE(base->hasAtlas());
    EXPECT_DOUBLE_EQ(base->atlasScale(), c.expectedAtlasScale);
    EXPECT_FALSE(base->texture("button-up")->isPlaceholder());
    toolkit.setTheme(base);

    auto* button = add(new Button("OK"));
    EXPECT_DOUBLE_EQ(button->height(), base->metrics().controlSize);
    auto* header = add(new Header);
    header->setTitle("Title");
    // add() validated before the title was set, so a second pass is needed before the height is
    // read.
    toolkit.validate();
    EXPECT_DOUBLE_EQ(header->height(), base->metrics().gridUnit + 4);
    auto* sw = add(new ToggleSwitch);
    EXPECT_DOUBLE_EQ(sw->width(), 52);
    EXPECT_DOUBLE_EQ(sw->height(), 32);
    auto* slider = add(new Slider);
    EXPECT_DOUBLE_EQ(slider->width(), base->metrics().wideControlSize);
    auto* input = add(new TextInput);
    EXPECT_DOUBLE_EQ(input->height(), base->metrics().controlSize);
}

INSTANTIATE_TEST_SUITE_P(Cases, Densities,
                         ::testing::Values(DensityCase{1, 1}, DensityCase{1.5, 2}, DensityCase{2, 2},
                                           DensityCase{3, 3}));

TEST(BaseThemeMetrics, ScaleEveryMetricButKeepHairlines) {
    const ThemeMetrics m = ThemeMetrics::scaled(2);
    EXPECT_DOUBLE_EQ(m.gridUnit, 88);
    EXPECT_DOUBLE_EQ(m.fontRegular, 30);
    EXPECT_DOUBLE_EQ(m.borderWidth, 2);
    // The border does not follow the scale exactly: 2 gives 2, but 1.5 gives 1 rather than 1.5.
    EXPECT_DOUBLE_EQ(ThemeMetrics::scaled(1.5).borderWidth, 1);
    // A negative scale counts as 1: 44 is half of the 88 that scale 2 gives.
    EXPECT_DOUBLE_EQ(ThemeMetrics::scaled(-1).gridUnit, 44);
}

TEST_F(UiFixture, BaseThemeUsesRobotoWhenThereIsOneAndTheDefaultFontOtherwise) {
    BaseTheme::Options options;
    // Compares two booleans, so the test holds on machines with and without the font installed.
    EXPECT_EQ(BaseTheme(options).fontFamily() == "Roboto", QFontDatabase::hasFamily("Roboto"));
    options.fontFamily = "No Such Family";
    auto base = std::make_shared<BaseTheme>(options);
    EXPECT_EQ(base->fontFamily(), QFont().family());
    toolkit.setTheme(base);
    auto* label = add(new Label("x"));
    EXPECT_EQ(label->textFormat().font, QFont().family());
    EXPECT_EQ(label->textFormat().color, BaseTheme::kTextColor);
}
