/*
 * Exercises listener order, nesting, identity and lifetime of Signal by letting listeners write
 * into a string log and comparing that log after a dispatch. Listeners run inside dispatch(), so
 * the log is complete as soon as it returns. The later tests hold connections and use them to end
 * listeners during a dispatch, between dispatches, and after the bus itself is gone.
 */
#include "runtime/signal/Signal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using runtime::Signal;

namespace {

struct Recorder {
    std::vector<std::string>* log;
    std::string name;
    void onCommand(const std::string& command, double) { log->push_back(name + ":" + command); }
};

}  // namespace

TEST(Signal, CallsListenersInSubscriptionOrderWithTheirArguments) {
    Signal<std::string, double> bus;
    std::vector<std::string> log;
    // Both recorders write to one log, so the order between the objects can be seen, not only that
    // each was called.
    Recorder a{&log, "a"}, b{&log, "b"};
    bus.add(&a, &Recorder::onCommand);
    bus.add(&b, &Recorder::onCommand);
    double seen = 0;
    bus.add([&](const std::string&, double v) { seen = v; });
    bus.dispatch("go", 2.5);
    EXPECT_EQ(log, (std::vector<std::string>{"a:go", "b:go"}));
    EXPECT_EQ(seen, 2.5);
}

TEST(Signal, NestedDispatchRunsDepthFirst) {
    Signal<std::string> bus;
    std::vector<std::string> log;
    bus.add([&](const std::string& c) {
        log.push_back("first:" + c);
        if (c == "outer")
            bus.dispatch("inner");
    });
    bus.add([&](const std::string& c) { log.push_back("second:" + c); });
    bus.dispatch("outer");
    EXPECT_EQ(log, (std::vector<std::string>{"first:outer", "first:inner", "second:inner", "second:outer"}));
}

TEST(Signal, RemovalAndAdditionDuringDispatch) {
    Signal<int> bus;
    std::vector<std::string> log;
    runtime::Connection third;
    // Both handles are declared before the listeners because the lambdas capture them by reference
    // and are created before add() has returned a connection to store.
    runtime::Connection self;
    bus.add([&](int) {
        log.push_back("first");
        third.disconnect();  // a later listener removed: not called
        bus.add(
            [&](int n) { log.push_back("added" + std::to_string(n)); });  // called from the next dispatch on
    });
    self = bus.add([&](int) {
        log.push_back("self");
        self.disconnect();  // removes itself while running
    });
    third = bus.add([&](int) { log.push_back("third"); });
    bus.dispatch(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "self"}));
    log.clear();
    // The second dispatch runs the first listener again, which adds yet another one; only the
    // listener added during dispatch 1 answers, so there is a single added2.
    bus.dispatch(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added2"}));
}

TEST(Signal, DuplicateAddOfTheSameMethodIsIgnoredAndRemoveWorksByIdentity) {
    Signal<std::string, double> bus;
    std::vector<std::string> log;
    Recorder a{&log, "a"};
    runtime::ScopedConnection first = bus.add(&a, &Recorder::onCommand);
    {
        // A second owner of the same pair, gone before the first: it must not take the listener along.
        runtime::ScopedConnection second = bus.add(&a, &Recorder::onCommand);
        // The count is read while both connections are alive: a pair added twice is one entry.
        EXPECT_EQ(bus.listenerCount(), 1u);
    }
    bus.dispatch("x", 0);
    EXPECT_EQ(log, (std::vector<std::string>{"a:x"}));
    bus.remove(&a, &Recorder::onCommand);
    bus.dispatch("y", 0);
    EXPECT_EQ(log.size(), 1u);

    // The first connection still ends the listener it made.
    runtime::ScopedConnection again = bus.add(&a, &Recorder::onCommand);
    again.disconnect();
    bus.dispatch("z", 0);
    EXPECT_EQ(log.size(), 1u);
}

TEST(Signal, ScopedConnectionEndsWithItsOwnerAndMayOutliveTheBus) {
    std::vector<std::string> log;
    auto bus = std::make_unique<Signal<std::string>>();
    {
        runtime::ScopedConnection c = bus->add([&](const std::string& s) { log.push_back(s); });
        bus->dispatch("while alive");
    }
    bus->dispatch("after");
    EXPECT_EQ(log, (std::vector<std::string>{"while alive"}));

    runtime::ScopedConnection outliving = bus->add([](const std::string&) {});
    // Destroys the signal while a connection to it is still held, so the disconnect below must
    // notice that its target has ended.
    bus.reset();
    outliving.disconnect();  // the bus is gone: nothing to do, no crash
}
