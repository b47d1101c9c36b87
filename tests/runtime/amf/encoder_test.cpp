// Values built in code survive encode then decode, sharing included; values the format cannot hold
// are refused.
#include "runtime/amf/Encoder.h"
#include "runtime/amf/AmfFixtures.h"
#include "runtime/amf/Array.h"
#include "runtime/amf/Decoder.h"
#include "runtime/amf/Nodes.h"
#include "runtime/amf/Object.h"

#include <gtest/gtest.h>

using namespace runtime::amf;
using namespace amf_test;

namespace {

// Builds values in code and checks the encoder in three ways: by decoding its output again, by
// comparing the output with bytes written in hex, and by expecting an error. The round trip needs
// the application registry because the typed objects carry aliases that the decoder looks up.
// Failures in it are recorded without stopping the test.
Value roundTrip(const Value& value) {
    auto bytes = Encoder().encode(value);
    EXPECT_TRUE(bytes.ok()) << bytes.error().describe();
    auto decoded = Decoder(applicationRegistry()).decode(*bytes);
    EXPECT_TRUE(decoded.ok()) << decoded.error().describe();
    return decoded.ok() ? *decoded : Value();
}

// Takes the result without a check, so it is for values that must encode. The refusal tests call
// Encoder directly and look at ok().
Bytes encode(const Value& value) {
    return *Encoder().encode(value);
}

}  // namespace

TEST(Encoder, SharedNodesComeBackShared) {
    auto material = std::make_shared<Object>(kMaterialAlias);
    material->addSealed("price", 12.5);
    auto picture = std::make_shared<ByteArray>();
    // At 1000 bytes, one copy and the three records fit under the 1200-byte bound below, while two
    // copies would not.
    picture->bytes.assign(1000, 0x7F);
    auto list = std::make_shared<Array>();
    for (int i = 0; i < 3; ++i) {
        auto record = std::make_shared<Object>(kElementAlias);
        record->addSealed("doorNum", i);
        record->addSealed("profileData", material);
        record->addSealed("picture", picture);
        list->dense.push_back(record);
    }
    const Value decoded = roundTrip(list);
    EXPECT_EQ(decoded, Value(list));
    auto items = decoded.toArray();
    ASSERT_TRUE(items && items->size() == 3);
    auto first = items->at(0).toObject();
    auto last = items->at(2).toObject();
    // Pointer equality: the first and last record must hold one material node, not two equal ones.
    EXPECT_EQ(first->object("profileData"), last->object("profileData"));
    EXPECT_EQ(first->byteArray("picture"), last->byteArray("picture"));
    // The picture is written once: the three records together stay far below three copies.
    EXPECT_LT(encode(list).size(), 1200u);
}

TEST(Encoder, RepeatedStringsAndTraitsBecomeReferences) {
    auto first = std::make_shared<Object>(kElementAlias);
    first->addSealed("nameId", "ab");
    auto second = std::make_shared<Object>(kElementAlias);
    second->addSealed("nameId", "ab");
    auto list = std::make_shared<Array>();
    list->dense = {first, second};
    // Lengths and counts are shifted left by one with the low bit set: 05 is 2 elements, 4F is 39
    // characters, 0D is 6. In 13 the low two bits say that the object and its traits are inline,
    // and 13 >> 4 gives one sealed member. References leave the flag clear, so 04 is string 2. The
    // empty string that ends the associative part takes no table slot, which is why the alias is
    // s0.
    const Bytes expected = parseHex(
        "09 05 01"                                                            // array of two
        "0A 13 4F \"com.rovu.data.elements.RovuElementData;\" 0D \"nameId\""  // traits t0, strings s0 s1
        "06 05 \"ab\""                                                        // s2
        "0A 01 06 04");                                                       // traits t0, string s2
    EXPECT_EQ(encode(list), expected);
}

TEST(Encoder, IntegersOutsideTwentyNineBitsAreWrittenAsDoubles) {
    // The type is already chosen when the Value is built, from the signed 29-bit range -2^28 to
    // 2^28 - 1.
    EXPECT_EQ(Value(1 << 28).type(), Type::Double);
    EXPECT_EQ(Value(-(1 << 28) - 1).type(), Type::Double);
    EXPECT_EQ(Value((1 << 28) - 1).type(), Type::Integer);
    EXPECT_EQ(encode(Value(1 << 28)), parseHex("05 41 B0 00 00 00 00 00 00"));
    // A negative number is written as its low 29 bits, here 0x10000000, which takes all four
    // bytes.
    EXPECT_EQ(encode(Value(-(1 << 28))), parseHex("04 C0 80 80 00"));
    EXPECT_EQ(encode(Value(127)), parseHex("04 7F"));
    EXPECT_EQ(encode(Value(128)), parseHex("04 81 00"));
    EXPECT_EQ(encode(Value(16384)), parseHex("04 81 80 00"));
    // 2^21 is the first number that needs four bytes. The last byte carries eight bits instead of
    // seven, so bit 21 lands in the second byte as 40, or C0 with the continuation bit.
    EXPECT_EQ(encode(Value(2097152)), parseHex("04 80 C0 80 00"));
}

TEST(Encoder, RefusesWhatTheFormatCannotHold) {
    auto loop = std::make_shared<Array>();
    loop->dense.push_back(loop);
    auto looped = Encoder().encode(loop);
    EXPECT_FALSE(looped.ok());
    loop->dense.clear();  // break the cycle so the node is freed

    Value deep = nullptr;
    // Wraps null in one array more than the nesting constant.
    for (std::size_t i = 0; i < kMaxNestingDepth + 1; ++i) {
        auto outer = std::make_shared<Array>();
        outer->dense.push_back(deep);
        deep = outer;
    }
    auto tooDeep = Encoder().encode(deep);
    ASSERT_FALSE(tooDeep.ok());
    EXPECT_NE(tooDeep.error().message.find("nesting deeper"), std::string::npos);

    // The false makes the object non-dynamic, and adding a dynamic member does not change that, so
    // the encoder has no place to write it.
    auto sealedOnly = std::make_shared<Object>(kElementAlias, false);
    sealedOnly->addDynamic("stray", 1);
    EXPECT_FALSE(Encoder().encode(sealedOnly).ok());

    // An empty name ends the dynamic members in the stream, so a member called "" could not be
    // told from the end.
    auto emptyName = std::make_shared<Object>();
    emptyName->addDynamic("", 1);
    EXPECT_FALSE(Encoder().encode(emptyName).ok());
}
