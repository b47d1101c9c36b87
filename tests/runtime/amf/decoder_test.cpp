// The hand-written fixtures decode to the values they spell out, and encoding the decoded value gives
// back the same bytes, references and all.
#include "runtime/amf/Decoder.h"
#include "runtime/amf/AmfFixtures.h"
#include "runtime/amf/Array.h"
#include "runtime/amf/Encoder.h"
#include "runtime/amf/Nodes.h"
#include "runtime/amf/Object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace runtime::amf;
using namespace amf_test;

namespace {

// Checks the decoder from two sides: the parameterized suite takes a fixture's bytes to a value
// and back to bytes, and the DecoderFixtures tests compare a decoded value with a tree built in
// code. The small helpers build those expected trees, and decodeFixture supplies the decoded side.
// Comparing trees does not by itself say whether two places hold one node, so the tests also
// compare node pointers where a fixture uses references. After a failed decode decodeFixture
// records the failure and returns an undefined value, which then differs from the expected tree.
Value decodeFixture(const std::string& name) {
    auto result = Decoder(applicationRegistry()).decode(loadHexFixture(name));
    EXPECT_TRUE(result.ok()) << name << ": " << (result.ok() ? "" : result.error().describe());
    return result.ok() ? result.value() : Value();
}

// Builds an object without an alias, with its members in the dynamic part in the order given.
std::shared_ptr<Object> anonymous(std::vector<Member> dynamicMembers) {
    auto object = std::make_shared<Object>();
    for (auto& member : dynamicMembers) {
        object->addDynamic(member.name, member.value);
    }
    return object;
}

// Puts the members in the sealed part, in the order given, under an alias. Objects built this way
// are not dynamic, which the record test checks on the decoded side too.
std::shared_ptr<Object> typed(const std::string& alias, std::vector<Member> sealed) {
    auto object = std::make_shared<Object>(alias);
    for (auto& member : sealed) {
        object->addSealed(member.name, member.value);
    }
    return object;
}

// The element type name is set even when there are no items, so an empty vector still has to come
// back with its type.
std::shared_ptr<ObjectVector> objectVector(std::vector<Value> items) {
    auto vector = std::make_shared<ObjectVector>();
    vector->typeName = kElementAlias;
    vector->items = std::move(items);
    return vector;
}

}  // namespace

class FixtureRoundTrip : public ::testing::TestWithParam<std::string> {};

// Comparing bytes is stricter than comparing values. A string written out a second time where the
// fixture has a reference would decode to an equal value but fail here, so a fixture has to use
// references just where the encoder does.
TEST_P(FixtureRoundTrip, EncodingTheDecodedValueGivesTheSameBytes) {
    const Bytes bytes = loadHexFixture(GetParam());
    // Stops here if nothing was loaded, so that the failure points at the fixture and not at the
    // decoder.
    ASSERT_FALSE(bytes.empty());
    auto decoded = Decoder(applicationRegistry()).decode(bytes);
    // The text after << is evaluated only when the check fails, so error() is not read from a good
    // result.
    ASSERT_TRUE(decoded.ok()) << decoded.error().describe();
    auto encoded = Encoder().encode(*decoded);
    ASSERT_TRUE(encoded.ok()) << encoded.error().describe();
    EXPECT_EQ(*encoded, bytes);
}

// The fixture name becomes the test name, and GoogleTest accepts only letters, digits and
// underscores there, without duplicates.
INSTANTIATE_TEST_SUITE_P(HandWritten, FixtureRoundTrip, ::testing::ValuesIn(fixtureNames()),
                         [](const auto& info) { return info.param; });

TEST(DecoderFixtures, TypedMemberRecordHasEveryMemberInOrder) {
    const Value value = decodeFixture("element_record");
    // The literal types matter: an integer and a double of the same number are different values,
    // so position has to be 160.0 and posBegin plain 0. In the same way parentBegin is null while
    // parentEnd is an empty string.
    const Value expected = typed(kElementAlias, {
                                                    {"position", 160.0},
                                                    {"fixed", true},
                                                    {"nameId", "6f1a2b3c-0d4e-4f50-8a6b-7c8d9e0fa1b2"},
                                                    {"additionalName", "left"},
                                                    {"posBegin", 0},
                                                    {"posEnd", 400.5},
                                                    {"elementType", "vertical"},
                                                    {"parentBegin", nullptr},
                                                    {"parentEnd", ""},
                                                    {"element", "polka"},
                                                    {"cocolHei", 12.5},
                                                    {"doorBitmap", nullptr},
                                                    {"bitmapSerilized", nullptr},
                                                    {"doorNum", 0},
                                                    {"profileData", nullptr},
                                                    {"isMirror", false},
                                                });
    EXPECT_EQ(value, expected);

    auto record = value.toObject();
    ASSERT_TRUE(record);
    EXPECT_FALSE(record->isDynamic());
    EXPECT_EQ(record->alias(), kElementAlias);
    // The integer kept its type, and the numeric lookup takes it where a double is expected.
    EXPECT_EQ(record->get("posBegin").type(), Type::Integer);
    EXPECT_EQ(record->number("posBegin"), 0.0);
    EXPECT_EQ(record->number("posEnd"), 400.5);
    EXPECT_EQ(record->integer("doorNum"), 0);
    // The conversion goes one way: a double is not handed out as an integer, even when it is whole
    // like 160.0.
    EXPECT_FALSE(record->integer("position").has_value());
    EXPECT_EQ(*record->string("elementType"), "vertical");
    EXPECT_TRUE(record->get("parentBegin").isNull());
    // A missing member reads as undefined, which keeps it apart from a member that is present and
    // null, as on the line before.
    EXPECT_TRUE(record->get("noSuchMember").isUndefined());
    EXPECT_EQ(record->string("noSuchMember"), nullptr);
}

TEST(DecoderFixtures, DesignObjectWithVectorsImagesAndASharedMaterial) {
    const Value value = decodeFixture("design");
    // A single node that both door records below point to. Its NaN price does not spoil the
    // comparison, because Value counts NaN as equal to NaN.
    auto material = typed(kMaterialAlias, {{"price", std::numeric_limits<double>::quiet_NaN()},
                                           {"nazva", "oak"},
                                           {"shirina", 300.0},
                                           {"visota", 2000.0},
                                           {"isMirror", false}});
    // The position comes in as a Value so that a record can hold either number type: m1 gets the
    // double 160.0 and m2 the integer 200.
    auto record = [](Value position, const char* id, int door, Value profile) {
        return typed(kElementAlias,
                     {{"position", position}, {"nameId", id}, {"doorNum", door}, {"profileData", profile}});
    };
    auto bytes = std::make_shared<ByteArray>();
    bytes->bytes = {0xFF, 0x26, 0x67, 0x92, 0x80, 0xF2, 0xF2, 0xEA};
    auto doors = std::make_shared<Array>();
    doors->dense = {objectVector({record(10.5, "d1", 1, material)}),
                    objectVector({record(20.0, "d2", 2, material)})};
    const Value expected = anonymous({
        {"x", "2400"},
        {"cocol", "0"},
        {"buildInBack", true},
        {"koef", 0.2},
        {"thumb", anonymous({{"width", 2}, {"height", 1}, {"data", bytes}})},
        {"price", anonymous({{"dsp_cost", "12.5"}, {"_door_multy", "0"}})},
        {"vert", objectVector({record(160.0, "m1", 0, nullptr), record(200, "m2", 0, nullptr)})},
        {"left", objectVector({})},
        {"doors", doors},
    });
    EXPECT_EQ(value, expected);

    auto design = value.toObject();
    ASSERT_TRUE(design);
    EXPECT_TRUE(design->isAnonymous());
    EXPECT_TRUE(design->isDynamic());
    EXPECT_EQ(design->objectVector("vert")->typeName, kElementAlias);
    EXPECT_EQ(design->objectVector("left")->items.size(), 0u);
    // Both door records hold the one panel material node the file referenced twice.
    auto doorList = design->array("doors");
    ASSERT_TRUE(doorList);
    // Fatal on a wrong size, because the next lines dereference what they find at indexes 0 and 1.
    ASSERT_EQ(doorList->size(), 2u);
    auto first = doorList->at(0).toObjectVector()->items.at(0).toObject();
    auto second = doorList->at(1).toObjectVector()->items.at(0).toObject();
    ASSERT_TRUE(first && second);
    // Compares the pointers and not the contents, so two equal copies of the material would fail.
    EXPECT_EQ(first->object("profileData"), second->object("profileData"));
    // number() returns a plain double, for which NaN == NaN is false, hence isnan.
    EXPECT_TRUE(std::isnan(*first->object("profileData")->number("price")));
    EXPECT_EQ(design->object("thumb")->byteArray("data")->bytes.size(), 8u);
}

TEST(DecoderFixtures, ArrayWithAssociativePartAndEveryScalarAndVectorKind) {
    const Value value = decodeFixture("values");
    auto date = std::make_shared<Date>();
    // This is 2^40, which a double holds exactly, so no tolerance is needed.
    date->millisecondsSinceEpoch = 1099511627776.0;
    auto ints = std::make_shared<IntVector>();
    ints->items = {-1, 7};
    auto uints = std::make_shared<UIntVector>();
    uints->fixed = true;
    // The largest 32-bit unsigned number. It has the same bits as the -1 in the signed vector
    // above, so mixing up the two kinds would show.
    uints->items = {4294967295u};
    auto doubles = std::make_shared<DoubleVector>();
    doubles->items = {1.5};
    auto object = std::make_shared<Object>();
    object->addSealed("a", 1);
    object->addDynamic("b", 2);
    auto expected = std::make_shared<Array>();
    expected->associative = {{"name", "hello"}, {"when", date}};
    // The checks below use positions in this list: 7 is -0.0 and 14 is the date, so an insertion
    // before them has to move those indexes. 268435455 and -268435456 are 2^28 - 1 and -2^28, the
    // two ends of the integer range.
    expected->dense = {Value(),
                       nullptr,
                       false,
                       true,
                       -1,
                       268435455,
                       -268435456,
                       -0.0,
                       -std::numeric_limits<double>::infinity(),
                       "",
                       "hello",
                       ints,
                       uints,
                       doubles,
                       date,
                       std::make_shared<ByteArray>(),
                       std::make_shared<Array>(),
                       object};
    EXPECT_EQ(value, Value(expected));

    auto array = value.toArray();
    ASSERT_TRUE(array);
    // -0 is kept apart from 0, and the date referenced twice is one node.
    EXPECT_NE(array->at(7), Value(0.0));
    EXPECT_EQ(array->find("when")->nodeAddress(), array->at(14).nodeAddress());
    EXPECT_EQ(*array->find("name")->toString(), "hello");
    // An unknown name gives a null pointer, while an index past the end gives an undefined value.
    EXPECT_EQ(array->find("nothing"), nullptr);
    EXPECT_TRUE(array->at(99).isUndefined());
}

TEST(DecoderFixtures, SettingsObjectOfStringsWithAReference) {
    // The flags are the strings "false" and "true", not booleans, and "false" occurs twice, which
    // gives the encoder a string to refer back to. The currency is one character in three UTF-8
    // bytes.
    const Value expected = anonymous({{"language", "ru"},
                                      {"currency", "\xE2\x82\xBD"},
                                      {"tile", "false"},
                                      {"tips", "true"},
                                      {"local", "false"}});
    EXPECT_EQ(decodeFixture("settings"), expected);
}
