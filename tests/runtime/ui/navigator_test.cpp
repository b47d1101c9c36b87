/*
 * Checks screen navigation and tab bars by tapping, dispatching events and advancing time, then
 * reading back state. In the navigator tests, factories build screens that count themselves in a
 * shared counter and listen on a shared bus, so a test can tell whether a left screen is deleted
 * and whether it is disconnected. The navigator's two signals append to one log, which fixes their
 * order. Deletions are checked after a validation pass or after time has been advanced.
 */
#include "UiFixture.h"

#include "runtime/display/ObjectRef.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Screen.h"
#include "runtime/ui/ScreenNavigator.h"
#include "runtime/ui/TabBar.h"
#include "runtime/ui/ToggleButton.h"

#include <map>
#include <string>
#include <vector>

using namespace runtime;
using namespace runtime::ui;

namespace {

// A screen that subscribes to a bus while it exists and counts what it hears.
class BusScreen : public Screen {
  public:
    // The counters are held by reference, so they must outlive the screen. The bus connection is
    // handed to subscriptions(), which ties it to the screen; the button turns its tap into the
    // screen event "next".
    BusScreen(Signal<>& bus, int& heard, int& alive) : alive_(alive) {
        ++alive_;
        subscriptions() += bus.add([&heard] { ++heard; });
        next_ = new Button("next");
        next_->setSize(80, 40);
        next_->triggered().add([this] { dispatchScreenEvent("next"); });
        addChild(next_);
    }
    ~BusScreen() override { --alive_; }
    Button* next_;

  private:
    int& alive_;
};

class NavigatorTest : public UiFixture {
  protected:
    NavigatorTest() {
        navigator = add(new ScreenNavigator);
        // The ids are string literals, so the factory lambda may keep the bare pointer after the
        // loop has ended.
        for (const char* id : {"a", "b", "c"}) {
            ScreenEntry entry;
            entry.factory = [this, id] {
                ++built[id];
                return new BusScreen(bus, heard, alive);
            };
            // The id is compared as a std::string because comparing two char pointers would
            // compare addresses. "next" leads a to b, b to c and c to itself; "back" leads to a
            // from each screen.
            entry.routes = {{"next", id == std::string("a") ? "b" : "c"}, {"back", "a"}};
            entry.handlers = {{"custom", [this] { ++customs; }}};
            navigator->addScreen(id, entry);
        }
        // Both signals write to the same log, so a test can check their order as well as their
        // number.
        navigator->changed().add([this](const QString& id) { log.push_back("changed " + id.toStdString()); });
        navigator->transitionComplete().add(
            [this](const QString& id) { log.push_back("complete " + id.toStdString()); });
    }
    ScreenNavigator* navigator;
    Signal<> bus;
    std::map<std::string, int> built;
    std::vector<std::string> log;
    int heard = 0;
    int alive = 0;
    int customs = 0;
};

}  // namespace

TEST_F(NavigatorTest, BuildsAScreenEachTimeItIsShownAndDisposesTheOneLeft) {
    navigator->showScreen("a");
    navigator->showScreen("b");
    navigator->showScreen("a");
    // Three screens were built by now; after this pass two are gone and one is left alive.
    toolkit.validate();
    EXPECT_EQ(built["a"], 2);
    EXPECT_EQ(built["b"], 1);
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(navigator->activeScreenId(), "a");
    EXPECT_EQ(navigator->activeScreen()->screenId(), "a");
    // With no transition set, each "complete" follows its own "changed" before the next screen is
    // shown.
    EXPECT_EQ(log, (std::vector<std::string>{"changed a", "complete a", "changed b", "complete b",
                                             "changed a", "complete a"}));
    // An unregistered id yields null and leaves the current screen in place.
    EXPECT_EQ(navigator->showScreen("unknown"), nullptr);
    EXPECT_EQ(navigator->activeScreenId(), "a");
}

TEST_F(NavigatorTest, RoutesScreenEventsByTheEntryOfTheScreenOnShow) {
    auto* first = static_cast<BusScreen*>(navigator->showScreen("a"));
    toolkit.validate();
    // The tap runs the whole path: button, triggered signal, screen event, route of entry a. The
    // pointer to the first screen is not used after this, since leaving a screen leads to its
    // deletion.
    tap(*first->next_);
    EXPECT_EQ(navigator->activeScreenId(), "b");
    navigator->activeScreen()->dispatchScreenEvent("next");
    EXPECT_EQ(navigator->activeScreenId(), "c");
    // "custom" has a handler and no route, so it counts without navigating. "nothing" has neither
    // and is ignored.
    navigator->activeScreen()->dispatchScreenEvent("custom");
    navigator->activeScreen()->dispatchScreenEvent("nothing");
    EXPECT_EQ(customs, 1);
    EXPECT_EQ(navigator->activeScreenId(), "c");
    navigator->activeScreen()->dispatchScreenEvent("back");
    EXPECT_EQ(navigator->activeScreenId(), "a");
}

TEST_F(NavigatorTest, ASubscriptionOfADisposedScreenIsGone) {
    navigator->showScreen("a");
    bus.dispatch();
    EXPECT_EQ(heard, 1);
    navigator->showScreen("b");
    // Before the old screen is deleted, it already hears nothing.
    bus.dispatch();
    // One more than before, from screen b alone; if a were still connected the count would be 3.
    EXPECT_EQ(heard, 2);
    toolkit.validate();
    navigator->clearScreen();
    toolkit.validate();
    bus.dispatch();
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(alive, 0);
}

TEST_F(NavigatorTest, TransitionEndsOnTheJugglerAndThenDisposesTheOldScreen) {
    navigator->setTransition(ScreenNavigator::Transition::Slide, 0.3);
    navigator->showScreen("a");
    // The reference turns false once the screen is deleted, which a raw pointer could not show.
    ObjectRef<Screen> old(navigator->activeScreen());
    navigator->showScreen("b");
    EXPECT_TRUE(navigator->isTransitioning());
    EXPECT_EQ(log.back(), "changed b");
    // 0.2 of the 0.3 seconds have passed, so the old screen still exists. The second step reaches
    // 0.4, past the end.
    advance(0.2);
    EXPECT_TRUE(old);
    advance(0.2);
    EXPECT_FALSE(navigator->isTransitioning());
    EXPECT_EQ(log.back(), "complete b");
    EXPECT_FALSE(old);
    EXPECT_DOUBLE_EQ(navigator->activeScreen()->x(), 0);
}

TEST_F(UiFixture, TabBarSelectsByTapAndInCodeAnnouncesOnlyWhenAsked) {
    auto* bar = new TabBar;
    bar->setTabs({{"One", nullptr, "1"}, {"Two", nullptr, "2"}, {"Three", nullptr, "3"}});
    bar->setSize(300, 50);
    add(bar);
    int changes = 0;
    // Connected after the tabs are set, so the initial selection of tab 0 is not counted.
    bar->changed().add([&changes] { ++changes; });
    EXPECT_EQ(bar->selectedIndex(), 0);
    // Three tabs share 300 points, 100 each, so the second starts at 100.
    EXPECT_DOUBLE_EQ(bar->tabAt(1)->x(), 100);
    tap(*bar->tabAt(2));
    EXPECT_EQ(bar->selectedIndex(), 2);
    EXPECT_EQ(changes, 1);
    tap(*bar->tabAt(2));
    EXPECT_TRUE(bar->tabAt(2)->isSelected()) << "a tap never deselects";
    EXPECT_EQ(changes, 1);
    // Without the second argument a selection made in code moves the selected state silently;
    // passing true below announces it.
    bar->setSelectedIndex(0);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(bar->tabAt(0)->isSelected());
    EXPECT_FALSE(bar->tabAt(2)->isSelected());
    bar->setSelectedIndex(1, true);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(bar->selectedItem()->id, "2");
}

TEST_F(UiFixture, VerticalTabBarStacksItsTabs) {
    auto* bar = new TabBar;
    bar->setDirection(Direction::Vertical);
    bar->setTabs({{"A", nullptr, "a"}, {"B", nullptr, "b"}});
    bar->setSize(60, 200);
    add(bar);
    // Two tabs share the height of 200, and each takes the full width of 60.
    EXPECT_DOUBLE_EQ(bar->tabAt(1)->y(), 100);
    EXPECT_DOUBLE_EQ(bar->tabAt(1)->width(), 60);
}

TEST_F(UiFixture, ABarWithoutALengthOfItsOwnFitsEveryCaptionInTabsOfOneLength) {
    auto* bar = new TabBar;
    bar->setTabs({{"A", nullptr, "a"}, {"A much longer caption", nullptr, "b"}, {"B", nullptr, "c"}});
    add(bar);
    auto* alone = add(new ToggleButton("A much longer caption"));
    // The same style name gives the lone button the look of a tab, so its natural width can serve
    // as the expected tab width.
    alone->addStyleName(TabBar::kTabStyleName);
    toolkit.validate();
    EXPECT_DOUBLE_EQ(bar->tabAt(1)->width(), alone->width()) << "the longest caption is not cut";
    EXPECT_DOUBLE_EQ(bar->tabAt(0)->width(), alone->width());
    EXPECT_DOUBLE_EQ(bar->width(), 3 * alone->width());
}
