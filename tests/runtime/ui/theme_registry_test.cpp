/*
 * Checks which of a theme's looks a control gets, and when. The fixture registers looks that only
 * write a line to a shared log; each control test adds a control to the stage and compares the
 * log, so both the choice of looks and their order show. Style names have to be set before the
 * control is first added, since that is when the looks run. The last test covers the list of style
 * names by itself.
 */
#include "UiFixture.h"

#include "runtime/ui/Button.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/ToggleButton.h"

#include <QStringList>

#include <string>
#include <vector>

using namespace runtime;
using namespace runtime::ui;

namespace {

// A theme whose looks write down what they were applied to.
class RegistryTest : public UiFixture {
  protected:
    RegistryTest() {
        theme->setDefaultStyle<Button>([this](Button&) { log.push_back("button default"); });
        theme->setStyle<Button>("blue", [this](Button&) { log.push_back("button blue"); });
        theme->setStyle<Button>("big", [this](Button&) { log.push_back("button big"); });
        theme->setDefaultStyle<ToggleButton>([this](ToggleButton&) { log.push_back("toggle default"); });
        theme->setStyle<Button>("with default", [this](Button& b) {
            // The default runs first, so its line comes before this look's own in the log.
            theme->applyDefault(b);
            log.push_back("button with default");
        });
    }
    std::vector<std::string> log;
};

struct ResolutionCase {
    const char* name;
    bool toggle;
    QStringList styleNames;
    std::vector<std::string> expected;
};

class Resolution : public RegistryTest, public ::testing::WithParamInterface<ResolutionCase> {};

}  // namespace

TEST_P(Resolution, AppliesNamedLooksInOrderOrElseTheKindsDefault) {
    const ResolutionCase& c = GetParam();
    // Held as a Button either way: the look must follow the object's real kind, not the pointer's
    // type.
    Button* button = c.toggle ? new ToggleButton : new Button;
    for (const QString& name : c.styleNames) {
        button->addStyleName(name);
    }
    add(button);
    EXPECT_EQ(log, c.expected);
}

// With big, other and blue, the unregistered other is skipped and the rest run in that order. A
// ToggleButton named blue gets its own default, because blue is registered for Button alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, Resolution,
    ::testing::Values(
        ResolutionCase{"unnamed", false, {}, {"button default"}},
        ResolutionCase{"unregistered name looks unnamed", false, {"3d button"}, {"button default"}},
        ResolutionCase{"registered name replaces default", false, {"blue"}, {"button blue"}},
        ResolutionCase{
            "names in their order", false, {"big", "other", "blue"}, {"button big", "button blue"}},
        ResolutionCase{"a look may call the default itself",
                       false,
                       {"with default"},
                       {"button default", "button with default"}},
        ResolutionCase{"a subclass kind is not its base", true, {"blue"}, {"toggle default"}}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name) {
            // Test names may hold only letters, digits and underscores. The cast is needed because
            // isalnum is undefined for negative char values.
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return name;
    });

TEST_F(RegistryTest, LookIsAppliedOnceOnFirstAdditionAndNamesSetLaterChangeNothing) {
    auto* button = new Button;
    EXPECT_TRUE(log.empty()) << "no look off the stage";
    add(button);
    button->removeFromParent();
    button->addStyleName("blue");
    // The second addition applies nothing, neither the default again nor the blue look named in
    // between.
    add(button);
    EXPECT_EQ(log, std::vector<std::string>{"button default"});
}

TEST_F(RegistryTest, AControlKindWithoutLooksGetsNone) {
    auto* label = add(new Label("text"));
    EXPECT_TRUE(label->isInitialized());
    EXPECT_TRUE(log.empty());
}

TEST_F(RegistryTest, ALaterRegistrationUnderTheSameNameReplacesTheEarlier) {
    theme->setStyle<Button>("blue", [this](Button&) { log.push_back("second blue"); });
    auto* button = new Button;
    button->addStyleName("blue");
    add(button);
    EXPECT_EQ(log, std::vector<std::string>{"second blue"});
}

TEST_F(RegistryTest, AReplacingLookCanBuildOnTheLookItReplaces) {
    // Both looks are fetched before the new default is registered; a later lookup of the default
    // would give the new look itself.
    const Theme::Style before = theme->defaultStyle(styleKindOf<Button>());
    const Theme::Style blue = theme->style(styleKindOf<Button>(), "blue");
    ASSERT_TRUE(before && blue);
    EXPECT_FALSE(theme->style(styleKindOf<ToggleButton>(), "blue")) << "kinds are exact";
    // Captures the two local looks by reference, so it may run only while this test body does.
    theme->setDefaultStyle<Button>([&](Button& b) {
        before(b);
        blue(b);
        log.push_back("new default");
    });
    add(new Button);
    // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(log, (std::vector<std::string>{"button default", "button blue", "new default"}));
    EXPECT_TRUE(theme->hasStyleNamed("big"));
    // This text is only a log line, never a registered name.
    EXPECT_FALSE(theme->hasStyleNamed("toggle default"));
}

TEST(StyleNameList, AddHasRemove) {
    StyleNameList names;
    names.add("a");
    names.add("b");
    names.add("a");
    // Neither the repeated a nor the empty name enters the list.
    names.add("");
    EXPECT_EQ(names.names(), QStringList({"a", "b"}));
    EXPECT_TRUE(names.has("b"));
    names.remove("a");
    EXPECT_FALSE(names.has("a"));
    EXPECT_EQ(names.names(), QStringList({"b"}));
}
