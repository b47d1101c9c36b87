/*
 * Drives Button, ToggleButton and Check by touches and by code, and reads back their state,
 * signals, label and the child objects they draw. Touches go through the fixture's dispatcher and
 * change the state at once, while sizes, skins, icons and label fitting are read after
 * toolkit.validate() has laid the control out. Skins and icons are checked by looking through the
 * control's children for visible quads and images.
 */
#include "UiFixture.h"

#include "runtime/display/Image.h"
#include "runtime/display/Quad.h"
#include "runtime/display/TextField.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Check.h"
#include "runtime/ui/ToggleButton.h"

#include <QFontMetricsF>

#include <vector>

using namespace runtime;
using namespace runtime::ui;

namespace {

class ButtonTest : public UiFixture {
  protected:
    // Makes a laid-out button whose signals feed the two counters. At the default place it covers
    // x 100 to 220 and y 100 to 140, so the tests can use (10, 10) as a point outside it.
    Button* button(double x = 100, double y = 100) {
        auto* b = new Button("OK");
        b->setSize(120, 40);
        b->setPosition(x, y);
        add(b);
        b->triggered().add([this] { ++triggers; });
        b->pressed().add([this] { ++presses; });
        return b;
    }
    int triggers = 0;
    int presses = 0;
};

}  // namespace

TEST_F(ButtonTest, TapTriggersOnReleaseInsideAndPressAnnouncesTheBeginning) {
    Button* b = button();
    // The touch is sent by hand and not with tap(), so the state can be read while the finger is
    // down.
    dispatcher.touchBegan(centreOf(*b), 0);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(triggers, 0);
    EXPECT_EQ(b->currentState(), ButtonState::Down);
    dispatcher.touchEnded(centreOf(*b), 10);
    EXPECT_EQ(triggers, 1);
    EXPECT_EQ(b->currentState(), ButtonState::Up);
}

TEST_F(ButtonTest, ReleaseOutsideDoesNotTriggerAndMovingOutShowsUp) {
    Button* b = button();
    dispatcher.touchBegan(centreOf(*b), 0);
    dispatcher.touchMoved(QPointF(10, 10), 10);
    EXPECT_EQ(b->currentState(), ButtonState::Up);
    // The touch still belongs to the button after leaving it, so coming back shows Down again.
    dispatcher.touchMoved(centreOf(*b), 20);
    EXPECT_EQ(b->currentState(), ButtonState::Down);
    dispatcher.touchEnded(QPointF(10, 10), 30);
    EXPECT_EQ(triggers, 0);
}

TEST_F(ButtonTest, DisabledButtonTakesNoTapAndShowsItsDisabledSkinWithoutGreying) {
    Button* b = button();
    b->setEnabled(false);
    tap(*b);
    EXPECT_EQ(triggers, 0);
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(b->currentState(), ButtonState::Disabled);
    EXPECT_DOUBLE_EQ(b->alpha(), 1.0);
}

TEST_F(ButtonTest, MeasuresLabelPaddingsAndSkinAndKeepsExplicitSize) {
    auto* b = new Button("A rather long label");
    b->setPaddings(4, 10, 4, 10);
    b->setDefaultSkin(Skin::flat(Qt::gray, 40, 44));
    add(b);
    EXPECT_GT(b->width(), 60);
    // The skin's 44 is more than the label's height with its 4 + 4 of paddings, and the larger one
    // wins.
    EXPECT_DOUBLE_EQ(b->height(), 44);
    // An explicit width beats the measured one, even where the label and paddings do not fit into
    // it.
    b->setWidth(30);
    toolkit.validate();
    EXPECT_DOUBLE_EQ(b->width(), 30);
}

TEST_F(ButtonTest, ALabelTooWideGivesWayByPaddingsSmallerTypeTwoLinesAndOnlyThenAnEllipsis) {
    const QString text = QStringLiteral("Back panel fibreboard");
    auto* b = new Button(text);
    b->setPaddings(4, 16, 4, 16);
    TextFormat format;
    format.size = 15;
    b->setLabelFormat(format);
    add(b);
    // Measured before any explicit width is set: the width at which the label fits with full
    // paddings and type, and the height of one full-size line. The cases below are fractions of
    // these, so they hold for whatever font is installed.
    const double whole = b->width();
    const double lineH = b->labelField().height();
    // The order matters: the steps run from the mildest to the last resort, and the check on the
    // type size compares with >=.
    enum Fit { Whole, Squeezed, Smaller, TwoLines, Ellipsis };
    struct Case {
        double width;
        double height;  // NaN: measured
        Fit fit;
    };
    const double measured = std::nan("");
    // The side paddings are 32 in all, so a button 12 too narrow can take that from them alone. In
    // the fifth case lineH + 8 is one line with its upper and lower paddings. The last case
    // repeats the first on the same button, so full type and the whole text must come back after
    // an ellipsis.
    const Case cases[] = {
        {whole, measured, Whole},           {whole - 12, measured, Squeezed},
        {whole * 0.85, measured, Smaller},  {whole * 0.5, measured, TwoLines},
        {whole * 0.5, lineH + 8, Ellipsis},  // no room for two lines
        {whole * 0.2, measured, Ellipsis},  {whole, measured, Whole},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        b->setWidth(c.width);
        // NaN is unequal even to itself, so the mark has to be tested with isnan.
        if (std::isnan(c.height)) {
            // The button is shared by the cases, and an explicit height from an earlier one would
            // otherwise stay.
            b->clearExplicitHeight();
        } else {
            b->setHeight(c.height);
        }
        toolkit.validate();
        const TextField& label = b->labelField();
        EXPECT_EQ(b->label(), text) << "the button keeps its whole label";
        EXPECT_EQ(label.shownText() != text, c.fit == Ellipsis) << label.shownText().toStdString();
        EXPECT_EQ(label.isShortened(), c.fit == Ellipsis);
        EXPECT_EQ(label.format().size < 15, c.fit >= Smaller);
        EXPECT_GE(label.format().size, 15 * Button::kSmallestLabelScale);
        // Two lines stand taller than 1.5 full-size lines even in the smaller type. A shortened
        // label also uses two lines when the height is free, but stays on one when the height is
        // fixed.
        EXPECT_EQ(label.height() > 1.5 * lineH,
                  c.fit == TwoLines || (c.fit == Ellipsis && std::isnan(c.height)));
        // Half a point is allowed for rounding.
        EXPECT_LE(label.x() + label.width(), c.width + 0.5) << "inside the button";
        EXPECT_GE(label.x(), -0.5);
        if (c.fit == Ellipsis) {
            EXPECT_TRUE(label.shownText().endsWith(QChar(0x2026)));
        }
    }
}

TEST_F(ButtonTest, StateSkinsFallBackFromPressedSelectedToSelectedToDefault) {
    auto* t = new ToggleButton("T");
    t->setSize(50, 30);
    const Skin up = Skin::flat(Qt::white);
    const Skin selected = Skin::flat(Qt::blue);
    t->setDefaultSkin(up);
    // DownSelected gets no skin of its own, so pressing the selected toggle has to fall back to
    // this one and not to the white default.
    t->setSkinForState(ButtonState::UpSelected, selected);
    add(t);
    t->setSelected(true);
    dispatcher.touchBegan(centreOf(*t), 0);
    toolkit.validate();
    EXPECT_EQ(t->currentState(), ButtonState::DownSelected);
    // The shown skin is the selected one: its object is the visible quad coloured blue.
    bool blueShown = false;
    for (DisplayObject* child : t->children()) {
        if (auto* quad = dynamic_cast<Quad*>(child); quad && quad->visible()) {
            // Assigns and does not accumulate, so the last visible quad in child order decides: a
            // white one above the blue would fail the test.
            blueShown = quad->color() == QColor(Qt::blue);
        }
    }
    EXPECT_TRUE(blueShown);
    dispatcher.touchEnded(QPointF(0, 0), 5);
}

// A button whose icon picture is replaced (a recycled row's thumbnail, a dialog's preview) keeps
// only what it shows: the earlier picture is let go, and the new one is drawn.
TEST_F(ButtonTest, AReplacedIconPictureIsLetGo) {
    auto* b = button();
    // Builds a new texture at each call, so the two pictures are distinct objects.
    auto picture = [] { return Texture::fromImage(QImage(8, 8, QImage::Format_ARGB32_Premultiplied)); };
    TexturePtr first = picture();
    b->setDefaultIcon(Skin::stretched(first));
    toolkit.validate();
    // The weak pointer watches the texture without owning it. Once the test resets its own
    // pointer, the texture lives only as long as the button holds it.
    std::weak_ptr<Texture> firstShown = first;
    first.reset();
    ASSERT_FALSE(firstShown.expired()) << "the icon shown keeps its picture";

    TexturePtr second = picture();
    b->setDefaultIcon(Skin::stretched(second));
    // The earlier picture need not go when the icon is set, but it must be gone after this layout
    // pass.
    toolkit.validate();
    EXPECT_TRUE(firstShown.expired());
    int shown = 0;
    for (DisplayObject* child : b->children()) {
        if (auto* image = dynamic_cast<Image*>(child); image && image->visible()) {
            EXPECT_EQ(image->texture(), second);
            ++shown;
        }
    }
    EXPECT_EQ(shown, 1);

    std::weak_ptr<Texture> secondShown = second;
    second.reset();
    b->setDefaultIcon(Skin());
    toolkit.validate();
    EXPECT_TRUE(secondShown.expired()) << "no icon holds no picture";
}

// One run of actions on a toggle. Announcements counts the changed() signals, which come for
// changes of the value and not for each action.
struct ToggleCase {
    const char* name;
    bool start;
    std::vector<int> actions;  // 0: tap, 1: set true in code, 2: set false in code
    int announcements;
    bool end;
};

// UiFixture already derives from ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ToggleAnnouncements : public UiFixture, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(ToggleAnnouncements, AnnounceOnlyRealChangesByTapOrCode) {
    const ToggleCase& c = GetParam();
    // Check must behave as ToggleButton does, so each case runs on both. The first control stays
    // in the tree, and the second stands at x 300, clear of its 60 width, so a tap reaches the
    // right one.
    for (bool check : {false, true}) {
        ToggleButton* t = check ? new Check("c") : new ToggleButton("t");
        t->setSize(60, 30);
        t->setPosition(check ? 300 : 100, 100);
        // Set before the listener is connected, so the starting value is not counted.
        t->setSelected(c.start);
        add(t);
        int heard = 0;
        t->changed().add([&heard] { ++heard; });
        for (int action : c.actions) {
            if (action == 0) {
                tap(*t);
            } else {
                t->setSelected(action == 1);
            }
        }
        EXPECT_EQ(heard, c.announcements) << (check ? "check" : "toggle");
        EXPECT_EQ(t->isSelected(), c.end);
    }
}

// "code off then on" starts true, goes false and then true: two announcements, ending where it
// began. "code off twice" changes on its first action alone, so it announces once.
INSTANTIATE_TEST_SUITE_P(Cases, ToggleAnnouncements,
                         ::testing::Values(ToggleCase{"tap", false, {0}, 1, true},
                                           ToggleCase{"two taps", false, {0, 0}, 2, false},
                                           ToggleCase{"code to same", true, {1}, 0, true},
                                           ToggleCase{"code off then on", true, {2, 1}, 2, true},
                                           ToggleCase{"code off twice", true, {2, 2}, 1, false},
                                           ToggleCase{"tap then code back", false, {0, 2}, 2, false}),
                         [](const auto& info) {
                             // Test names may not hold spaces, so "two taps" becomes "two_taps".
                             // The cast is needed because isalnum is undefined for negative char
                             // values.
                             std::string n = info.param.name;
                             for (char& ch : n) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) {
                                     ch = '_';
                                 }
                             }
                             return n;
                         });

TEST_F(ButtonTest, AnIconWiderThanItsButtonTakesMostOfThePaddingsThenIsDrawnSmallerAndWhole) {
    struct Case {
        QSizeF icon;
        double width;
        QSizeF drawn;
    };
    // The side paddings are 2 x 16 = 32, and a quarter of them, 8, is kept. A width of 54 leaves
    // 54 - 8 = 46, just enough for the second icon. A width of 200 leaves 192, so the 400 x 200
    // icon is scaled by 0.48 to 192 x 96, keeping its shape.
    const Case cases[] = {
        {{30, 30}, 100, {30, 30}},     // room enough
        {{46, 46}, 54, {46, 46}},      // into the paddings: 54 less a quarter of 2 x 16
        {{400, 200}, 200, {192, 96}},  // a 2:1 thumbnail in a narrower row, whole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        QImage picture(c.icon.toSize(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::red);
        auto* b = new Button;
        b->setPaddings(4, 16, 4, 16);
        b->setIconPosition(IconPosition::Top);
        b->setDefaultIcon(Skin::stretched(Texture::fromImage(picture)));
        b->setWidth(c.width);
        add(b);
        const Image* shown = nullptr;
        for (DisplayObject* child : b->children()) {
            if (auto* image = dynamic_cast<Image*>(child); image && image->visible()) {
                shown = image;
            }
        }
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->bounds().size(), c.drawn);
        EXPECT_GE(shown->bounds().left(), -0.5);
        EXPECT_LE(shown->bounds().right(), c.width + 0.5) << "inside the button";
        // Takes the button out of the tree, so the next case is laid out and drawn without it.
        b->removeFromParent(true);
    }
}
