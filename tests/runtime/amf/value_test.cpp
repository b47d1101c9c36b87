// The lookups a file reader walks decoded values with.
#include "runtime/amf/Array.h"
#include "runtime/amf/Nodes.h"
#include "runtime/amf/Object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace runtime::amf;

// Works on values built in memory, without any bytes: member lookups on an object, then the rules
// by which two values are equal. The typed lookups report a wrong type the same way as a missing
// member, with an empty optional or a null pointer.
TEST(Object, LookupsFindSealedThenDynamicMembersAndCheckTypes) {
    Object record("com.example.Record;");
    EXPECT_FALSE(record.isDynamic());
    record.addSealed("width", 400);
    record.addSealed("name", "oak");
    // Needed for the object to count as dynamic, since one built with an alias alone does not.
    record.setDynamic(true);
    record.addDynamic("width", 1.5);  // shadowed by the sealed member
    record.addDynamic("extra", true);

    EXPECT_EQ(record.number("width"), 400.0);
    EXPECT_EQ(record.integer("width"), 400);
    EXPECT_EQ(record.boolean("extra"), true);
    EXPECT_EQ(*record.string("name"), "oak");
    EXPECT_EQ(record.string("width"), nullptr);
    EXPECT_FALSE(record.number("name").has_value());
    EXPECT_FALSE(record.boolean("absent").has_value());
    EXPECT_EQ(record.object("name"), nullptr);
    EXPECT_FALSE(record.has("absent"));

    // Replaces the sealed width where it stands, even though its type changes from integer to
    // double. A name not found yet goes to the end of the dynamic members.
    record.set("width", 2.5);
    record.set("added", "x");
    EXPECT_EQ(record.number("width"), 2.5);
    EXPECT_EQ(record.sealedMembers().size(), 2u);
    EXPECT_EQ(record.dynamicMembers().back().name, "added");
}

TEST(Value, NullNodesScalarsAndEquality) {
    // A null pointer becomes a null value and not an object without a node.
    EXPECT_TRUE(Value(std::shared_ptr<Object>()).isNull());
    EXPECT_TRUE(Value().isUndefined());
    EXPECT_TRUE(Value(nullptr).isNothing());
    EXPECT_EQ(Value("text").type(), Type::String);
    EXPECT_EQ(Value(3).toNumber(), 3.0);
    EXPECT_FALSE(Value(3.0).toInteger().has_value());
    // Integer and double of the same number are different values.
    EXPECT_NE(Value(3), Value(3.0));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Differs from == on doubles, where NaN is unequal to itself and 0.0 equals -0.0. Trees
    // holding either can therefore be compared after a round trip.
    EXPECT_EQ(Value(nan), Value(nan));
    EXPECT_NE(Value(0.0), Value(-0.0));

    auto a = std::make_shared<Array>();
    a->dense = {1, "two"};
    auto b = std::make_shared<Array>();
    b->dense = {1, "two"};
    EXPECT_EQ(Value(a), Value(b));
    b->dense.push_back(nullptr);
    EXPECT_NE(Value(a), Value(b));
    EXPECT_EQ(Value(a).nodeAddress(), a.get());
    EXPECT_EQ(Value(1).nodeAddress(), nullptr);
}

TEST(Value, SharedNodesCompareOncePerPairNotOncePerPath) {
    // Each level holds the level below twice: 2^200 paths through 200 nodes.
    auto build = [] {
        Value level = 1;
        for (int i = 0; i < 200; ++i) {
            auto array = std::make_shared<Array>();
            array->dense = {level, level};
            level = array;
        }
        return level;
    };
    const Value a = build();
    const Value b = build();
    // The two graphs have no node in common, so equal addresses cannot settle the comparison.
    // Without remembering the pairs already compared it would not finish.
    EXPECT_EQ(a, b);
    auto c = std::make_shared<Array>();
    c->dense = {b, 2};
    auto d = std::make_shared<Array>();
    d->dense = {a, 3};
    // The first elements are equal, so the difference between 2 and 3 must still be found after
    // that large comparison.
    EXPECT_NE(Value(c), Value(d));
}
