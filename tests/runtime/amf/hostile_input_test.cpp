// Hostile and broken inputs: each gives an error with a message, never a crash, a hang or an
// allocation past the budget.
#include "runtime/amf/AmfFixtures.h"
#include "runtime/amf/Decoder.h"
#include "runtime/amf/FileCodec.h"
#include "runtime/amf/Zlib.h"

#include <gtest/gtest.h>

#include <string>

using namespace runtime::amf;
using namespace amf_test;

namespace {

// Feeds the decoder and the file codec inputs that are cut, malformed, too deep or too large, and
// checks for an error result, in most tests together with part of its message. The inputs are
// fixtures cut short, hex strings in a table of cases, or byte streams built in a loop. Tests of a
// limit also decode an input that stays within it, or the same input under default limits, so a
// decoder that refused everything would not pass. This helper runs with default limits unless a
// test gives its own.
Result<Value> decode(const Bytes& bytes, DecodeLimits limits = {}) {
    return Decoder(applicationRegistry(), limits).decode(bytes);
}

// Writes a number in one to four bytes, high bits first, with the top bit of the first three bytes
// meaning that more follow. For 131073, the length field of a 64 KiB string, it gives 88 80 01.
// The caller keeps v below 2^29, since nothing here checks it.
void appendU29(Bytes& out, std::uint32_t v) {
    if (v < 0x80) {
        out.push_back(static_cast<std::uint8_t>(v));
    } else if (v < 0x4000) {
        out.push_back(static_cast<std::uint8_t>((v >> 7) | 0x80));
        out.push_back(static_cast<std::uint8_t>(v & 0x7F));
    } else if (v < 0x200000) {
        out.push_back(static_cast<std::uint8_t>((v >> 14) | 0x80));
        out.push_back(static_cast<std::uint8_t>(((v >> 7) & 0x7F) | 0x80));
        out.push_back(static_cast<std::uint8_t>(v & 0x7F));
    } else {
        // The fourth byte has no continuation bit and holds eight bits, so the shifts are 22, 15
        // and 8 and not 21, 14 and 7.
        out.push_back(static_cast<std::uint8_t>((v >> 22) | 0x80));
        out.push_back(static_cast<std::uint8_t>(((v >> 15) & 0x7F) | 0x80));
        out.push_back(static_cast<std::uint8_t>(((v >> 8) & 0x7F) | 0x80));
        out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    }
}

}  // namespace

TEST(HostileInput, EveryTruncationOfEveryFixtureIsAnError) {
    for (const std::string& name : fixtureNames()) {
        const Bytes bytes = loadHexFixture(name);
        // The whole fixture has to decode first, or the errors below would say nothing about the
        // cut.
        ASSERT_TRUE(decode(bytes).ok()) << name;
        // Starts at zero, so empty input is covered, and stops one byte short of the full fixture.
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            const Bytes cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
            auto result = decode(cut);
            ASSERT_FALSE(result.ok()) << name << " cut to " << length << " bytes decoded";
            // The reported position may be at the end of the cut input but not beyond it.
            EXPECT_LE(result.error().offset, length) << name << ": " << result.error().describe();
        }
    }
}

TEST(HostileInput, EveryTruncationOfAZlibFileIsAnError) {
    const Bytes file = *FileCodec::encode(*decode(loadHexFixture("design")), Container::Zlib);
    // The longest cuts lose only part of the four checksum bytes at the end. All the data is there
    // by then, and the file must still be refused.
    for (std::size_t length = 0; length < file.size(); ++length) {
        const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_FALSE(FileCodec::decode(cut, applicationRegistry()).ok()) << "cut to " << length;
    }
}

// One row of the table below. The name becomes the test name, so it must be unique and made of
// letters, digits and underscores. In the hex, quoted parts stand for their text.
struct HostileCase {
    const char* name;
    const char* hex;
    const char* messagePart;
};

class HostileCases : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileCases, GiveAnError) {
    const HostileCase& c = GetParam();
    // As an example, int_vector_one_byte_short has the count field 05, and 5 >> 1 is 2 elements.
    // They need 8 bytes, but after the fixed flag only 7 are left.
    auto result = decode(parseHex(c.hex));
    ASSERT_FALSE(result.ok()) << c.name;
    // The message is checked as well, so an input that is refused for a different reason fails the
    // test.
    EXPECT_NE(result.error().message.find(c.messagePart), std::string::npos) << result.error().describe();
}

// Lengths and counts of 2^28 - 1, the largest a U29 with its flag bit can carry, with a few bytes left.
INSTANTIATE_TEST_SUITE_P(
    Decoder, HostileCases,
    ::testing::Values(
        HostileCase{"empty_input", "", "end of input"},
        HostileCase{"huge_string", "06 FF FF FF FF 61 62", "string length of 268435455"},
        HostileCase{"huge_byte_array", "0C FF FF FF FF 00 00", "byte array length of 268435455"},
        HostileCase{"huge_dense_array", "09 FF FF FF FF 01 01 01", "element count of 268435455"},
        HostileCase{"huge_int_vector", "0D FF FF FF FF 00 00 00 00 01", "vector length of 268435455"},
        HostileCase{"huge_double_vector", "0F FF FF FF FF 00 00", "vector length"},
        HostileCase{"huge_object_vector", "10 FF FF FF FF 00 01 01", "element count"},
        HostileCase{"int_vector_one_byte_short", "0D 05 00 00 00 00 01 00 00 00", "vector length of 2"},
        HostileCase{"huge_sealed_count", "0A FF FF FF F3 01 01", "sealed member count"},
        HostileCase{"array_refers_to_itself", "09 03 01 09 00", "still being decoded"},
        HostileCase{"object_refers_to_itself", "0A 0B 01 03 \"a\" 0A 00 01", "still being decoded"},
        HostileCase{"object_reference_past_table", "09 03 01 09 02",
                    "object reference 1 past the table of 1"},
        HostileCase{"string_reference_past_table", "06 00", "string reference 0 past the table of 0"},
        HostileCase{"traits_reference_past_table", "0A 01", "traits reference 0 past the table of 0"},
        HostileCase{"reference_to_another_kind", "09 05 01 0C 01 09 02", "where a array was marked"},
        HostileCase{"unregistered_alias", "0A 03 23 \"com.example.Other\"",
                    "\"com.example.Other\" is not registered"},
        HostileCase{"alias_without_its_semicolons", "0A 03 43 \"com.rovu.data.DoorMaterialElement\"",
                    "\"com.rovu.data.DoorMaterialElement\" is not registered"},
        HostileCase{"externalizable_traits", "0A 07 07 \"ext\" 00", "externalizable"},
        HostileCase{"xml", "0B 05 \"<a\"", "XML"}, HostileCase{"xml_document", "07 05 \"<a\"", "XML"},
        HostileCase{"dictionary", "11 01 00", "Dictionary"},
        HostileCase{"unknown_marker", "12", "unknown type marker 18"},
        HostileCase{"vector_fixed_flag_not_boolean", "0D 01 02", "fixed flag 2"},
        HostileCase{"bytes_after_the_value", "01 01", "bytes left after the value"},
        HostileCase{"double_cut_short", "05 40 64 00", "end of input"},
        HostileCase{"u29_cut_short", "04 FF FF", "end of input"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HostileInput, DeepNestingStopsAtTheLimitWithoutExhaustingTheStack) {
    Bytes bytes;
    for (int i = 0; i < 100000; ++i) {
        bytes.insert(bytes.end(), {0x09, 0x03, 0x01});  // an array of one element: the next array
    }
    // A null as the element of the innermost array, which makes the input well formed apart from
    // its depth.
    bytes.push_back(0x01);
    auto result = decode(bytes);
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().message.find("nesting deeper than"), std::string::npos);
    // Each level takes three bytes, so the arrays within the limit fill 3 * kMaxNestingDepth bytes
    // and the error falls on the marker of the next one.
    EXPECT_EQ(result.error().offset, 3 * kMaxNestingDepth);

    // Just inside the limit is fine.
    const Bytes nested(bytes.end() - static_cast<std::ptrdiff_t>(3 * kMaxNestingDepth + 1), bytes.end());
    EXPECT_TRUE(decode(nested).ok());
}

TEST(HostileInput, RepeatedStringReferencesCannotInflatePastTheBudget) {
    // A 64 KiB string and 10 000 references to it: 84 KiB of input that would decode to 655 MB.
    auto input = [](std::uint32_t references) {
        const std::uint32_t length = 64 * 1024;
        Bytes bytes{0x09};
        // The element count covers the string itself and the references to it: for 10000
        // references the field is (10001 << 1) | 1 = 20003.
        appendU29(bytes, ((references + 1) << 1) | 1);
        // 01 ends the empty associative part, and 06 starts the string.
        bytes.insert(bytes.end(), {0x01, 0x06});
        appendU29(bytes, (length << 1) | 1);
        bytes.insert(bytes.end(), length, 'x');
        for (std::uint32_t i = 0; i < references; ++i) {
            // Two bytes per element: the string marker and a reference to string 0, the long one
            // above.
            bytes.insert(bytes.end(), {0x06, 0x00});
        }
        return bytes;
    };
    auto result = decode(input(10000));
    ASSERT_FALSE(result.ok());
    // References have to count towards the budget, since the input itself is far smaller than what
    // it asks for.
    EXPECT_NE(result.error().message.find("allocation budget"), std::string::npos)
        << result.error().describe();

    // A tenth of the references (65 MB) fits.
    auto smaller = decode(input(1000));
    EXPECT_TRUE(smaller.ok()) << smaller.error().describe();
}

TEST(HostileInput, TightenedLimitsRefuseARealDesign) {
    const Bytes design = loadHexFixture("design");
    // The same bytes pass under the default limits, so the two refusals below come from the
    // changed limits.
    EXPECT_TRUE(decode(design).ok());

    DecodeLimits smallBudget;
    smallBudget.budgetBytes = 1000;
    auto overBudget = decode(design, smallBudget);
    ASSERT_FALSE(overBudget.ok());
    // The number in the message shows that the caller's budget was applied and not the default.
    EXPECT_NE(overBudget.error().message.find("allocation budget of 1000 bytes"), std::string::npos);

    DecodeLimits shallow;
    // With 3, the object, the doors array and a vector in it are accepted, and the door record at
    // level four is the first to be refused.
    shallow.maxDepth = 3;  // the design nests object, array, vector, record, material: five deep
    auto tooDeep = decode(design, shallow);
    ASSERT_FALSE(tooDeep.ok());
    EXPECT_NE(tooDeep.error().message.find("nesting deeper than 3"), std::string::npos);
}

TEST(HostileInput, InflatedSizeLimitAppliesToFiles) {
    const Bytes file = *FileCodec::encode(*decode(loadHexFixture("design")), Container::Zlib);
    DecodeLimits limits;
    // One byte less than the design takes uncompressed, so the file fails by the smallest possible
    // margin.
    limits.maxInflatedBytes = loadHexFixture("design").size() - 1;
    auto result = FileCodec::decode(file, applicationRegistry(), limits);
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().message.find("inflated data larger than"), std::string::npos);
}
