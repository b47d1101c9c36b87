// Member records read from and written to design files: rescaling, lenient types, rejections.
#include "rovu/data/DoorMaterialElement.h"
#include "rovu/data/RecordAliases.h"
#include "rovu/data/elements/RovuElementData.h"
#include "rovu/main/Data.h"
#include "runtime/amf/Amf.h"
#include "runtime/amf/AmfFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using runtime::amf::Object;
using runtime::amf::Value;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
const std::string kAlias = RovuElementData::ALIAS.toStdString();
const std::string kMaterialAlias = DoorMaterialElement::ALIAS.toStdString();

// Restores the drawing scale that a test changes.
class ScaleGuard {
  public:
    // The initialiser runs before the body, so saved_ takes the old scale before Data::KOEF is
    // overwritten. The destructor puts it back even when a failed ASSERT leaves the test early,
    // which keeps one case's scale out of the next.
    explicit ScaleGuard(double koef) : saved_(Data::KOEF) { Data::KOEF = koef; }
    ~ScaleGuard() { Data::KOEF = saved_; }

  private:
    double saved_;
};

// A shelf record 800 mm below the top of a carcass drawn at 0.2 points per millimetre.
std::shared_ptr<Object> shelfRecord(const std::string& alias) {
    // An empty alias gives an anonymous object with dynamic members, any other alias a typed
    // object with sealed ones. The reader has to accept the same values in either form.
    auto object = alias.empty() ? std::make_shared<Object>() : std::make_shared<Object>(alias, false);
    auto add = [&](const char* name, Value value) {
        if (alias.empty()) {
            object->addDynamic(name, std::move(value));
        } else {
            object->addSealed(name, std::move(value));
        }
    };
    // At 0.2 points per millimetre 160 points are 800 mm, and the shelf runs from 20 to 300
    // points, that is from 100 to 1500 mm. parentBegin and parentEnd are not among the members, so
    // a plain read also covers records without them.
    add("position", 160.0);
    add("fixed", false);
    add("nameId", "b7d1c0de-0000-4000-8000-000000000001");
    add("additionalName", nullptr);
    add("posBegin", 20.0);
    add("posEnd", 300.0);
    add("elementType", "horyzont");
    add("element", "polka");
    add("cocolHei", 0.0);
    add("doorBitmap", nullptr);
    add("bitmapSerilized", nullptr);
    add("doorNum", 0);
    add("profileData", nullptr);
    add("isMirror", false);
    return object;
}

// Encodes and decodes, so that every case is read the way a file is.
std::shared_ptr<Object> throughFile(const std::shared_ptr<Object>& object) {
    // Going through bytes means that the reader meets the number types and nulls that decoding
    // produces, not the values the test put in. The decoder is given the aliases so that it can
    // recognise typed records.
    auto bytes = runtime::amf::Encoder().encode(Value(object));
    EXPECT_TRUE(bytes.ok()) << (bytes.ok() ? "" : bytes.error().describe());
    auto decoded = runtime::amf::Decoder(RecordAliases::registry()).decode(*bytes);
    EXPECT_TRUE(decoded.ok()) << (decoded.ok() ? "" : decoded.error().describe());
    return decoded->toObject();
}

// typed selects the sealed or the anonymous form of the shelf. edit, which may be null, changes
// the object before it is encoded; expect then inspects the record read from it.
struct ReadCase {
    const char* name;
    bool typed;
    std::function<void(Object&)> edit;
    std::function<void(const RovuElementData&)> expect;
};

class RecordRead : public testing::TestWithParam<ReadCase> {};

TEST_P(RecordRead, ReadsAtTheCurrentScale) {
    const ReadCase& c = GetParam();
    // The drawing runs at 0.25 while the record was stored at 0.2, so lengths are multiplied by
    // 0.25 / 0.2 = 1.25 on reading. Because the two scales differ, a missing or doubled conversion
    // shows.
    ScaleGuard scale(0.25);
    auto object = shelfRecord(c.typed ? kAlias : "");
    if (c.edit) {
        c.edit(*object);
    }
    const auto decoded = throughFile(object);
    ASSERT_TRUE(decoded);
    RovuElementData record;
    ASSERT_TRUE(record.cloneData(*decoded, 0.2));
    c.expect(record);
}

// 160, 20 and 300 points times 1.25 give 200, 25 and 375. QString tells null from empty and the
// checks rely on it: additionalName is stored as null and stays null, while the parents, which are
// not stored at all, become empty.
void expectShelf(const RovuElementData& r) {
    EXPECT_DOUBLE_EQ(r.position, 200);  // 800 mm at either scale
    EXPECT_DOUBLE_EQ(r.posBegin, 25);
    EXPECT_DOUBLE_EQ(r.posEnd, 375);
    EXPECT_EQ(r.elementType, "horyzont");
    EXPECT_EQ(r.element, "polka");
    EXPECT_EQ(r.nameId, "b7d1c0de-0000-4000-8000-000000000001");
    EXPECT_TRUE(r.additionalName.isNull());
    EXPECT_FALSE(r.fixed);
    // Missing parents read as the empty text, not as null.
    EXPECT_FALSE(r.parentBegin.isNull());
    EXPECT_TRUE(r.parentBegin.isEmpty());
    EXPECT_FALSE(r.parentEnd.isNull());
    EXPECT_EQ(r.profileData, nullptr);
    EXPECT_TRUE(r.doorBitmap.isNull());
}

std::shared_ptr<Object> material(Value price, Value name, Value width, Value height) {
    auto m = std::make_shared<Object>(kMaterialAlias, false);
    m->addSealed("price", std::move(price));
    m->addSealed("nazva", std::move(name));
    m->addSealed("shirina", std::move(width));
    m->addSealed("visota", std::move(height));
    m->addSealed("isMirror", true);
    return m;
}

INSTANTIATE_TEST_SUITE_P(
    Records, RecordRead,
    testing::Values(ReadCase{"typed", true, nullptr, expectShelf},
                    ReadCase{"anonymous", false, nullptr, expectShelf},
                    ReadCase{"whole_numbers_as_integers", true,
                             [](Object& o) {
                                 // AMF has separate types for integers and doubles, and a whole
                                 // number may be stored as either. The expected record is the one
                                 // for the double values, so the stored type must not matter.
                                 o.set("position", 160);
                                 o.set("posBegin", 20);
                                 o.set("posEnd", 300);
                             },
                             expectShelf},
                    ReadCase{"parents_copied_empty_ones_as_empty_text", false,
                             [](Object& o) {
                                 o.set("parentBegin", "left-guid");
                                 o.set("parentEnd", "");
                             },
                             [](const RovuElementData& r) {
                                 EXPECT_EQ(r.parentBegin, "left-guid");
                                 EXPECT_FALSE(r.parentEnd.isNull());
                                 EXPECT_TRUE(r.parentEnd.isEmpty());
                             }},
                    ReadCase{"frame_member_flags_and_plinth", true,
                             [](Object& o) {
                                 o.set("fixed", true);
                                 o.set("additionalName", "down");
                                 // The plinth height is a length as well: 10 points stored at 0.2
                                 // become 10 x 1.25 = 12.5.
                                 o.set("cocolHei", 10);
                             },
                             [](const RovuElementData& r) {
                                 EXPECT_TRUE(r.fixed);
                                 EXPECT_EQ(r.additionalName, "down");
                                 EXPECT_DOUBLE_EQ(r.cocolHei, 12.5);
                             }},
                    ReadCase{"door_profile_with_nan_plinth_and_index", true,
                             [](Object& o) {
                                 // A NaN plinth height reads as 0 and the record is kept, whereas
                                 // a NaN position makes the reader refuse the whole record, as the
                                 // reject cases further down show.
                                 o.set("cocolHei", kNaN);
                                 o.set("element", nullptr);
                                 o.set("doorNum", 2);
                                 o.set("isMirror", true);
                             },
                             [](const RovuElementData& r) {
                                 EXPECT_EQ(r.cocolHei, 0);
                                 EXPECT_TRUE(r.element.isNull());
                                 EXPECT_EQ(r.doorNum, 2);
                                 EXPECT_TRUE(r.isMirror);
                             }},
                    ReadCase{"panel_material_rescaled_and_zero_price_unset", true,
                             [](Object& o) { o.set("profileData", material(0, "oak", 100, 400.0)); },
                             [](const RovuElementData& r) {
                                 // The material's sides follow the same factor: 100 becomes 125
                                 // and 400 becomes 500. A stored price of 0 counts as no price.
                                 // The pointer is asserted first because the lines after it
                                 // dereference it.
                                 ASSERT_NE(r.profileData, nullptr);
                                 EXPECT_FALSE(r.profileData->hasPrice());
                                 EXPECT_EQ(r.profileData->nazva, "oak");
                                 EXPECT_DOUBLE_EQ(r.profileData->shirina, 125);
                                 EXPECT_DOUBLE_EQ(r.profileData->visota, 500);
                                 EXPECT_FALSE(r.profileData->isMirror)
                                     << "the profile holds the mirror state";
                             }},
                    ReadCase{"panel_material_anonymous_with_price", false,
                             [](Object& o) {
                                 // The width is stored as NaN and the height is missing
                                 // altogether; both come back as NaN, which marks an unset size.
                                 // The price is not a length, so 1250.5 is not rescaled. An empty
                                 // material name turns into null, unlike an empty parent, which
                                 // stays empty.
                                 auto m = std::make_shared<Object>();
                                 m->addDynamic("price", 1250.5);
                                 m->addDynamic("nazva", "");
                                 m->addDynamic("shirina", kNaN);
                                 o.set("profileData", m);
                             },
                             [](const RovuElementData& r) {
                                 ASSERT_NE(r.profileData, nullptr);
                                 EXPECT_DOUBLE_EQ(r.profileData->price, 1250.5);
                                 EXPECT_TRUE(r.profileData->nazva.isNull());
                                 EXPECT_TRUE(std::isnan(r.profileData->shirina));
                                 EXPECT_TRUE(std::isnan(r.profileData->visota));
                             }},
                    ReadCase{"short_picture_leaves_the_panel_without_one", true,
                             [](Object& o) {
                                 // Two by two pixels need 16 bytes and the array has 15. The
                                 // picture is dropped, but the position is still read, so a
                                 // damaged picture does not cost the whole member.
                                 ImageRecord image;
                                 image.width = 2;
                                 image.height = 2;
                                 image.data = QByteArray(15, '\x7f');
                                 o.set("bitmapSerilized", image.toAmf());
                             },
                             [](const RovuElementData& r) {
                                 EXPECT_TRUE(r.doorBitmap.isNull());
                                 EXPECT_DOUBLE_EQ(r.position, 200);
                             }}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// koef is the scale the record is said to be stored at, currentKoef the one the drawing uses;
// either can spoil the conversion. edit is null where a scale alone is the reason for refusal.
struct RejectCase {
    const char* name;
    double koef;
    double currentKoef;
    std::function<void(Object&)> edit;
};

class RecordReject : public testing::TestWithParam<RejectCase> {};

TEST_P(RecordReject, ReportsFailureAndLeavesTheRecordAlone) {
    const RejectCase& c = GetParam();
    ScaleGuard scale(c.currentKoef);
    auto object = shelfRecord(kAlias);
    if (c.edit) {
        c.edit(*object);
    }
    const auto decoded = throughFile(object);
    ASSERT_TRUE(decoded);
    RovuElementData record;
    // These marks are set before the failing read: cloneData() must finish its checks before it
    // writes these fields, or a refused record would be left partly overwritten. read() is then
    // given the same object and must return null, not a default record.
    record.position = 7;
    record.nameId = "kept";
    EXPECT_FALSE(record.cloneData(*decoded, c.koef));
    EXPECT_EQ(record.position, 7);
    EXPECT_EQ(record.nameId, "kept");
    EXPECT_EQ(RovuElementData::read(Value(decoded), c.koef), nullptr);
}

// In position_overflows_when_scaled both inputs are finite, but 1e300 x 0.25 / 1e-300 is beyond
// the range of a double, so the scaled result has to be checked as well as the stored number.
// position_as_text shows that a number is not parsed out of a string.
INSTANTIATE_TEST_SUITE_P(
    Records, RecordReject,
    testing::Values(
        RejectCase{"koef_zero", 0, 0.25, nullptr}, RejectCase{"koef_negative", -0.2, 0.25, nullptr},
        RejectCase{"koef_nan", kNaN, 0.25, nullptr}, RejectCase{"koef_infinite", kInf, 0.25, nullptr},
        RejectCase{"current_scale_zero", 0.2, 0, nullptr},
        RejectCase{"position_nan", 0.2, 0.25, [](Object& o) { o.set("position", kNaN); }},
        RejectCase{"begin_infinite", 0.2, 0.25, [](Object& o) { o.set("posBegin", kInf); }},
        RejectCase{"end_minus_infinite", 0.2, 0.25, [](Object& o) { o.set("posEnd", -kInf); }},
        RejectCase{"position_overflows_when_scaled", 1e-300, 0.25,
                   [](Object& o) { o.set("position", 1e300); }},
        RejectCase{"position_as_text", 0.2, 0.25, [](Object& o) { o.set("position", "160"); }},
        RejectCase{"position_missing", 0.2, 0.25,
                   [](Object& o) {
                       // Builds a copy without position under the same alias and assigns it over
                       // the original. The assignment changes the object in place, so the shared
                       // pointer held by the test sees the shortened record.
                       Object copy(o.alias(), false);
                       for (const auto& m : o.sealedMembers()) {
                           if (m.name != "position") {
                               copy.addSealed(m.name, m.value);
                           }
                       }
                       o = copy;
                   }},
        RejectCase{"unknown_orientation", 0.2, 0.25, [](Object& o) { o.set("elementType", "diagonal"); }},
        RejectCase{"record_of_another_class", 0.2, 0.25,
                   [](Object& o) {
                       // The members go unchanged under the material's alias, so the class name is
                       // the one thing wrong with this record.
                       Object other(kMaterialAlias, false);
                       for (const auto& m : o.sealedMembers()) {
                           other.addSealed(m.name, m.value);
                       }
                       o = other;
                   }}),
    [](const testing::TestParamInfo<RejectCase>& info) { return std::string(info.param.name); });

TEST(RecordFixture, HandWrittenFrameRecordReadsAtItsOwnScale) {
    // Stored and current scale are both 0.2, so the factor is 1 and the expected numbers are those
    // in the fixture.
    ScaleGuard scale(0.2);
    auto decoded =
        runtime::amf::Decoder(RecordAliases::registry()).decode(amf_test::loadHexFixture("element_record"));
    ASSERT_TRUE(decoded.ok()) << decoded.error().describe();
    const auto record = RovuElementData::read(*decoded, 0.2);
    ASSERT_NE(record, nullptr);
    EXPECT_DOUBLE_EQ(record->position, 160);
    EXPECT_TRUE(record->fixed);
    EXPECT_EQ(record->additionalName, "left");
    EXPECT_DOUBLE_EQ(record->posBegin, 0);  // stored as an integer
    EXPECT_DOUBLE_EQ(record->posEnd, 400.5);
    EXPECT_EQ(record->elementType, "vertical");
    EXPECT_TRUE(record->parentBegin.isEmpty() && !record->parentBegin.isNull());
    EXPECT_DOUBLE_EQ(record->cocolHei, 12.5);
}

TEST(RecordWrite, WrittenRecordReadsBackTheSame) {
    // Writing and reading happen at the same 0.25, so the factor is 1 and the doubles can be
    // compared exactly. parentEnd and the material's visota are left unset to follow an unset
    // value through: parentEnd is written as null and read as empty, visota comes back as NaN.
    ScaleGuard scale(0.25);
    RovuElementData original;
    original.position = 200;
    original.fixed = true;
    original.nameId = "id-1";
    original.additionalName = "up";
    original.posBegin = 0;
    original.posEnd = 375;
    original.elementType = "horyzont";
    original.parentBegin = "p-1";
    original.element = "yachik";
    original.cocolHei = 12.5;
    original.doorNum = 3;
    original.isMirror = true;
    original.profileData = std::make_shared<DoorMaterialElement>();
    original.profileData->price = 990;
    original.profileData->nazva = "mirror";
    original.profileData->shirina = 150;

    const auto written = original.toAmf().toObject();
    ASSERT_TRUE(written);
    EXPECT_EQ(written->alias(), kAlias);
    EXPECT_FALSE(written->isDynamic());
    EXPECT_EQ(written->sealedMembers().size(), 16u);
    EXPECT_TRUE(written->get("parentEnd").isNull()) << "a parent that was never set is written as null";
    EXPECT_TRUE(written->get("doorBitmap").isNull());

    const auto read = RovuElementData::read(Value(throughFile(written)), 0.25);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->position, original.position);
    EXPECT_EQ(read->fixed, original.fixed);
    EXPECT_EQ(read->nameId, original.nameId);
    EXPECT_EQ(read->additionalName, original.additionalName);
    EXPECT_EQ(read->posEnd, original.posEnd);
    EXPECT_EQ(read->elementType, original.elementType);
    EXPECT_EQ(read->parentBegin, original.parentBegin);
    EXPECT_EQ(read->parentEnd, "");
    EXPECT_EQ(read->element, original.element);
    EXPECT_EQ(read->cocolHei, original.cocolHei);
    EXPECT_EQ(read->doorNum, original.doorNum);
    EXPECT_EQ(read->isMirror, original.isMirror);
    ASSERT_NE(read->profileData, nullptr);
    EXPECT_EQ(read->profileData->price, 990);
    EXPECT_EQ(read->profileData->nazva, "mirror");
    EXPECT_EQ(read->profileData->shirina, 150);
    EXPECT_TRUE(std::isnan(read->profileData->visota)) << "an unset size stays unset";
}

TEST(RecordAliasesTest, RegistryHoldsExactlyTheTwoRecordAliases) {
    const auto registry = RecordAliases::registry();
    // The semicolons are part of the names, one on the first and two on the second, and the lookup
    // is exact. A typed record carries its alias in the file, so changing a character here would
    // stop existing files from being recognised.
    EXPECT_TRUE(registry.contains("com.rovu.data.elements.RovuElementData;"));
    EXPECT_TRUE(registry.contains("com.rovu.data.DoorMaterialElement;;"));
    EXPECT_FALSE(registry.contains("com.rovu.data.DoorMaterialElement"));
    EXPECT_EQ(registry.aliases().size(), 2u);
}

}  // namespace
