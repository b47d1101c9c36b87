/*
 * Steps tweens, delayed calls and nested jugglers through simulated time and checks the values
 * they write, the callbacks they fire and what the juggler still holds. No clock is involved: time
 * passes only when a test calls advanceTime, so the sum of those calls is the current time in a
 * test. Callbacks mostly write to locals captured by reference or to a string log, and comparing
 * the whole log checks both order and count. The later tests change the juggler from inside its
 * own callbacks, where the order in which entries were added decides the outcome.
 */
#include "runtime/display/Juggler.h"
#include "runtime/display/Quad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace runtime;

namespace {

using Log = std::vector<std::string>;

// Splits the time into equal steps, for entries that fire at most once per advance: 1 second in 10
// steps gives ten chances to fire, a single advance of 1 second gives one.
void advance(Juggler& juggler, double seconds, int steps) {
    for (int i = 0; i < steps; ++i) {
        juggler.advanceTime(seconds / steps);
    }
}

}  // namespace

TEST(Transitions, EndsAndKnownMidpoints) {
    const Transition all[] = {
        Transition::Linear,           Transition::EaseIn,         Transition::EaseOut,
        Transition::EaseInOut,        Transition::EaseOutIn,      Transition::EaseInBack,
        Transition::EaseOutBack,      Transition::EaseInOutBack,  Transition::EaseOutInBack,
        Transition::EaseInElastic,    Transition::EaseOutElastic, Transition::EaseInOutElastic,
        Transition::EaseOutInElastic, Transition::EaseInBounce,   Transition::EaseOutBounce,
        Transition::EaseInOutBounce,  Transition::EaseOutInBounce};
    // Each curve must hit 0 and 1 at its ends, even those that leave that range on the way, or a
    // tween would jump when it starts or finishes.
    for (Transition t : all) {
        EXPECT_NEAR(Transitions::apply(t, 0), 0, 1e-9) << int(t);
        EXPECT_NEAR(Transitions::apply(t, 1), 1, 1e-9) << int(t);
    }
    struct Point {
        Transition transition;
        double at, value;
    };
    // The values follow from the curves. EaseIn at 0.5 is 0.5 cubed, 0.125, and EaseOut is its
    // mirror, 1 - 0.125. The two-part curves run one half-size curve after the other, so EaseInOut
    // at 0.25 is half of EaseIn at 0.5, 0.0625, and EaseOutIn there is half of 0.875. Back, bounce
    // and elastic mirror the same way: 1 - 0.765625 = 0.234375.
    const Point points[] = {
        {Transition::Linear, 0.25, 0.25},
        {Transition::EaseIn, 0.5, 0.125},
        {Transition::EaseOut, 0.5, 0.875},
        {Transition::EaseInOut, 0.25, 0.0625},
        {Transition::EaseInOut, 0.5, 0.5},
        {Transition::EaseOutIn, 0.25, 0.4375},
        {Transition::EaseInBack, 0.5, -0.0876975},
        {Transition::EaseOutBack, 0.5, 1.0876975},
        {Transition::EaseOutBounce, 0.5, 0.765625},
        {Transition::EaseInBounce, 0.5, 0.234375},
        {Transition::EaseOutElastic, 0.5, 1.015625},
        {Transition::EaseInElastic, 0.5, -0.015625},
    };
    // The tolerance is wider than for the ends because the back values are written with only seven
    // decimals.
    for (const Point& p : points) {
        EXPECT_NEAR(Transitions::apply(p.transition, p.at), p.value, 1e-6)
            << int(p.transition) << " at " << p.at;
    }
    // Back overshoots below zero going in, elastic above one coming out.
    EXPECT_LT(Transitions::apply(Transition::EaseInBack, 0.2), 0);
    EXPECT_GT(Transitions::apply(Transition::EaseOutElastic, 0.15), 1);
}

TEST(Tween, MovesFromTheValueAtItsStartToTheEndAlongTheTransition) {
    Juggler juggler;
    Quad quad(10, 10);
    quad.setPosition(100, 0);
    auto tween = juggler.tween(&quad, 2.0, Transition::Linear);
    tween->moveTo(200, 50).fadeTo(0);
    quad.setX(0);  // the start value is read when the tween starts, not when it is made
    // A quarter of the 2 seconds is done: x is 0 + 200/4 = 50, y is 50/4 = 12.5 and alpha is 1 -
    // 1/4. Had the start been read when the tween was made, x would be 100 + 100/4 = 125.
    juggler.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(quad.x(), 50);
    EXPECT_DOUBLE_EQ(quad.y(), 12.5);
    EXPECT_DOUBLE_EQ(quad.alpha(), 0.75);
    juggler.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(quad.x(), 100);
    juggler.advanceTime(5);  // overshooting lands exactly on the end
    EXPECT_DOUBLE_EQ(quad.x(), 200);
    EXPECT_DOUBLE_EQ(quad.alpha(), 0);
    EXPECT_TRUE(tween->isComplete());
    EXPECT_TRUE(juggler.isEmpty());
}

TEST(Tween, EaseOutIsAheadOfLinearAtTheMidpoint) {
    Juggler juggler;
    double linear = 0, eased = 0;
    // With no display target the tween only feeds numbers to the callback. Both run over the same
    // range and time, so the curve is the one difference: 0.5 gives 50, 1 - 0.5 cubed gives 87.5.
    juggler.tween(nullptr, 1.0)->animate([&](double v) { linear = v; }, 0, 100);
    juggler.tween(nullptr, 1.0, Transition::EaseOut)->animate([&](double v) { eased = v; }, 0, 100);
    juggler.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(linear, 50);
    EXPECT_DOUBLE_EQ(eased, 87.5);
}

TEST(Tween, DelayRepeatReverseAndCallbacks) {
    Juggler juggler;
    Log log;
    // Starts outside the tweened range of 0 to 10, so a write during the delay would show.
    double value = -1;
    auto tween = juggler.tween(nullptr, 1.0);
    tween->animate([&](double v) { value = v; }, 0, 10)
        .setDelay(0.5)
        .setRepeatCount(2)
        .setReverse(true)
        .onStart([&] { log.push_back("start"); })
        .onRepeat([&] { log.push_back("repeat"); })
        .onComplete([&] { log.push_back("complete"); });
    juggler.advanceTime(0.4);
    EXPECT_EQ(value, -1);  // still in the delay
    EXPECT_TRUE(log.empty());
    // The time is now 0.75, which is 0.25 past the delay, so a quarter of the way to 10.
    juggler.advanceTime(0.35);
    EXPECT_EQ(log, (Log{"start"}));
    EXPECT_DOUBLE_EQ(value, 2.5);
    // The first cycle ends at 1.5 and this step reaches 1.75. The value stops at the cycle's end,
    // and the 0.25 left over is not carried into the second cycle; otherwise the next step of 0.25
    // would give 5 and not 7.5.
    juggler.advanceTime(1.0);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(log, (Log{"start", "repeat"}));
    juggler.advanceTime(0.25);  // the second cycle runs backwards
    EXPECT_DOUBLE_EQ(value, 7.5);
    // A reversed second cycle ends at the start value, 0. The repeat callback runs between cycles
    // only, so the last one logs just the completion.
    juggler.advanceTime(1.0);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(log, (Log{"start", "repeat", "complete"}));
    EXPECT_FALSE(juggler.contains(tween.get()));
}

TEST(Tween, AZeroDurationTweenJumpsToTheEndOnTheFirstAdvance) {
    Juggler juggler;
    double value = 0;
    bool done = false;
    // With a duration of 0 there is no fraction of the way to compute, so a first step of any
    // small size must both write the end value and complete.
    juggler.tween(nullptr, 0)->animate([&](double v) { value = v; }, 0, 5).onComplete([&] { done = true; });
    juggler.advanceTime(0.016);
    EXPECT_EQ(value, 5);
    EXPECT_TRUE(done);
}

TEST(Tween, EndsSilentlyWhenItsDisplayTargetIsDeleted) {
    Juggler juggler;
    // On the heap so that it can be deleted while the juggler still holds the tween.
    auto* quad = new Quad(1, 1);
    bool completed = false;
    juggler.tween(quad, 1.0)->moveTo(10, 10).onComplete([&] { completed = true; });
    juggler.advanceTime(0.5);
    delete quad;
    // The total of 1.1 seconds is past the tween's end, so a tween that was still running would
    // have reported completion here.
    juggler.advanceTime(0.6);  // must not touch the deleted quad
    EXPECT_FALSE(completed);
    EXPECT_TRUE(juggler.isEmpty());
}

TEST(Juggler, RemoveTweensOfATargetAndPurge) {
    Juggler juggler;
    Quad a(1, 1), b(1, 1);
    juggler.tween(&a, 1.0)->moveTo(10, 0);
    juggler.tween(&a, 1.0)->fadeTo(0);
    juggler.tween(&b, 1.0)->moveTo(10, 0);
    bool called = false;
    // The delayed call carries a as its target too, which shows the difference between the two
    // removals: removeTweens leaves it in place, removeByTarget takes delayed calls as well.
    juggler.delayCall([&] { called = true; }, 0.5, &a);
    EXPECT_TRUE(juggler.containsTweens(&a));
    juggler.removeTweens(&a);
    EXPECT_FALSE(juggler.containsTweens(&a));
    EXPECT_EQ(juggler.size(), 2u);  // b's tween and a's delayed call
    juggler.advanceTime(0.5);
    EXPECT_EQ(a.x(), 0);
    EXPECT_EQ(b.x(), 5);
    EXPECT_TRUE(called);

    // This call would reset the flag if it ever fired, so the flag still being true at the end
    // proves that the removal held. The tween of b is only half done at this point and has to go
    // with it for the juggler to be empty.
    juggler.delayCall([&] { called = false; }, 0.1, &b);
    juggler.removeByTarget(&b);
    EXPECT_TRUE(juggler.isEmpty());
    juggler.tween(&a, 1.0)->moveTo(10, 0);
    juggler.purge();
    juggler.advanceTime(1);
    EXPECT_EQ(a.x(), 0);
    EXPECT_TRUE(called);
}

TEST(DelayedCall, FiresOnceAfterItsDelayUnlessCancelled) {
    Juggler juggler;
    int fired = 0, cancelled = 0;
    juggler.delayCall([&] { ++fired; }, 0.3);
    // The returned handle is kept for cancelling. Both calls have the same delay, so the cancel is
    // the only reason for one to fire and not the other at 0.4 seconds.
    auto handle = juggler.delayCall([&] { ++cancelled; }, 0.3);
    juggler.advanceTime(0.2);
    EXPECT_EQ(fired, 0);
    handle->cancel();
    juggler.advanceTime(0.2);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(cancelled, 0);
    juggler.advanceTime(1);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(juggler.isEmpty());
}

TEST(DelayedCall, RepeatsCountTimesAtMostOncePerAdvance) {
    Juggler juggler;
    int calls = 0;
    juggler.repeatCall([&] { ++calls; }, 0.1, 3);
    juggler.advanceTime(0.05);
    EXPECT_EQ(calls, 0);
    // The total is 0.11, just past the first interval.
    juggler.advanceTime(0.06);
    EXPECT_EQ(calls, 1);
    juggler.advanceTime(10);  // a long stall is one call, not a burst
    EXPECT_EQ(calls, 2);
    // The third call falls in one of these ten steps of 0.1, and the remaining steps must add no
    // fourth.
    advance(juggler, 1, 10);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(juggler.isEmpty());
}

TEST(Juggler, RemovingDuringAnAdvanceIsSafe) {
    Juggler juggler;
    Log log;
    // Declared ahead of the first tween because its callback captures this variable by reference;
    // it is filled in before any advance can run that callback. The juggler holds the tween
    // itself, so the pointer is not used again once it has been removed.
    Tween* second = nullptr;
    // The first removes the second, which must not run afterwards; the third purges everything.
    juggler.tween(nullptr, 1.0)->animate([](double) {}, 0, 1).onUpdate([&] {
        log.push_back("first");
        juggler.remove(second);
    });
    second = juggler.tween(nullptr, 1.0).get();
    second->animate([](double) {}, 0, 1).onUpdate([&] { log.push_back("second"); });
    auto third = juggler.tween(nullptr, 1.0);
    third->animate([](double) {}, 0, 1).onUpdate([&] {
        log.push_back("third");
        juggler.purge();
    });
    // This handle keeps the tween alive through the purge, so its state can still be asked
    // afterwards.
    auto fourth = juggler.tween(nullptr, 1.0);
    fourth->animate([](double) {}, 0, 1).onUpdate([&] { log.push_back("fourth"); });
    juggler.advanceTime(0.1);
    EXPECT_EQ(log, (Log{"first", "third"}));
    EXPECT_TRUE(juggler.isEmpty());
    EXPECT_FALSE(fourth->isComplete());  // removed, not completed
}

TEST(Juggler, ATweenRemovedInItsLastStepDoesNotComplete) {
    Juggler juggler;
    bool completed = false;
    // The step of 2 seconds goes past the end, so the last update and the completion belong to the
    // same advance. The removal happens between them and must stop the second; the local handle
    // keeps the tween alive meanwhile.
    auto tween = juggler.tween(nullptr, 1.0);
    tween->animate([](double) {}, 0, 1).onUpdate([&] { juggler.remove(tween.get()); }).onComplete([&] {
        completed = true;
    });
    juggler.advanceTime(2);
    EXPECT_FALSE(completed);
}

TEST(Juggler, AddingAndAdvancingFromInsideACallback) {
    Juggler juggler;
    Log log;
    juggler.delayCall(
        [&] {
            log.push_back("outer");
            // Added now: first advanced by the next advance, not this one.
            juggler.delayCall([&] { log.push_back("added"); }, 0);
            // A nested advance runs to its end first.
            juggler.advanceTime(0.1);
            log.push_back("outer done");
        },
        0.1);
    // Advanced by the nested advance and again by the outer one: it fires on the second.
    juggler.delayCall([&] { log.push_back("sibling"); }, 0.2);
    // The nested advance fires the added call and brings the sibling to 0.1; this advance then
    // brings it to 0.2, after the outer callback has returned. The outer call appears once in the
    // log, so the nested advance does not run it again.
    juggler.advanceTime(0.1);
    EXPECT_EQ(log, (Log{"outer", "added", "outer done", "sibling"}));
    EXPECT_TRUE(juggler.isEmpty());
}

TEST(Juggler, NestedJugglersAdvanceTogetherAndTheOnlyOwnerWins) {
    Juggler outer;
    auto inner = std::make_shared<Juggler>();
    // A juggler can be added to another like a tween, and passes the time it is given on to its
    // own entries.
    outer.add(inner);
    double value = 0;
    auto tween = std::make_shared<Tween>(nullptr, 1.0);
    tween->animate([&](double v) { value = v; }, 0, 1);
    inner->add(tween);
    outer.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(value, 0.5);
    outer.add(tween);  // moves it out of inner
    EXPECT_FALSE(inner->contains(tween.get()));
    // If inner still held the tween it would be advanced by 0.25 twice here and reach 1 instead of
    // 0.75.
    outer.advanceTime(0.25);
    EXPECT_DOUBLE_EQ(value, 0.75);  // advanced once, not twice
}
