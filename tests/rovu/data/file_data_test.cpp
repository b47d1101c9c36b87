// The design-file reader over a design file written by hand from the format (not by our encoder):
// the whole command sequence it replays, the values those commands carry, and the keys of the
// wrong kind that it reports and passes over.

#include "rovu/data/FileData.h"

#include "Signals.h"
#include "rovu/controller/HeaderController.h"
#include "rovu/controller/SaveOpenController.h"
#include "rovu/data/DesignDefaults.h"
#include "rovu/data/DesignFile.h"
#include "rovu/data/DoorMaterialElement.h"
#include "rovu/data/elements/RovuElementData.h"
#include "rovu/items/ListItem.h"
#include "rovu/main/Data.h"
#include "rovu/signals/BuildInSizeSignals.h"
#include "rovu/signals/CostSignals.h"
#include "rovu/signals/NetworkSignals.h"
#include "rovu/signals/SpaceSignals.h"
#include "rovu/signals/VisualSignals.h"
#include "runtime/amf/Array.h"
#include "runtime/amf/Nodes.h"
#include "runtime/amf/Object.h"
#include "support/BusRecorder.h"
#include "support/RecordingAnalytics.h"

#include <gtest/gtest.h>

#include <QDomElement>

#include <functional>

namespace {

// Hex bytes written by hand: two-digit tokens, 'quoted' ASCII runs, and // comments to the end of
// the line.
QByteArray hex(const char* text) {
    // Bytes are collected in reading order, and the three kinds of text are told apart by their
    // first character, so slashes and spaces inside a quoted run stay data.
    QByteArray out;
    for (const char* p = text; *p;) {
        // The skip stops on the newline itself, which the whitespace branch then consumes. Quotes
        // and hex digits in such a comment never reach the output.
        if (p[0] == '/' && p[1] == '/') {
            while (*p && *p != '\n')
                ++p;
        } else if (*p == '\'') {
            // There is no escape inside a run, so a quoted text cannot contain an apostrophe.
            for (++p; *p && *p != '\''; ++p)
                out.append(*p);
            // Steps over the closing quote. A run that ends with the text leaves p on the
            // terminator, so the outer loop stops there.
            p += *p ? 1 : 0;
        } else if (std::isspace(static_cast<unsigned char>(*p))) {
            ++p;
        } else {
            const std::string token(p, 2);
            // EXPECT and not ASSERT, because a fatal assertion needs a function returning void.
            // The test of p[2] catches bytes written together: "0A0B" is reported at "0A", since a
            // digit follows where white space or the end must come.
            EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(p[0])) &&
                        std::isxdigit(static_cast<unsigned char>(p[1])) &&
                        (p[2] == 0 || std::isspace(static_cast<unsigned char>(p[2]))))
                << "not a byte: " << token;
            // The token is read in base 16, so "FF" becomes 255 and is stored as the single byte
            // 0xFF. A token that does not start as a number makes std::stoi throw after the report
            // above.
            out.append(static_cast<char>(std::stoi(token, nullptr, 16)));
            p += 2;
        }
    }
    return out;
}

// A design of 1200 x 2200 x 600 mm written at koef 0.2 with an 80 mm plinth (16 points), two prices,
// a chipboard texture that the profile texture references, the four frame members and one shelf of
// the carcass, and a "doors" array of one door of four profiles followed by an entry without
// records. Strings,
// traits and objects are written once and then referenced by index, as Flash writes them.
//
// String table: 0 price, 1 dsp_cost, 2 12.5, 3 _boxPrice, 4 300, 5 x, 6 1200, 7 y, 8 2200, 9 z,
// 10 600, 11 cocol, 12 16, 13 koef, 14 leftWid, 15 leftRound, 16 buildInBack, 17 dsp, 18 width,
// 19 height, 20 data, 21 profile, 22 vert, 23 the member alias, 24-35 the member names, 36 vertical,
// 37 left, 38 m-left, 39 polka, 40 right, 41 m-right, 42 horyzont, 43 up, 44 m-up, 45 down,
// 46 m-down, 47 s1, 48 doors, 49 d-left, 50 d-right, 51 d-up, 52 the panel alias, 53 nazva, 54 Oak,
// 55 d-down. Traits: 0 anonymous dynamic, 1 the member record (12 sealed), 2 the panel record.
// Objects: 0 design, 1 price, 2 dsp, 3 its bytes, 4 vert and its records 5-9, 10 doors, 11 the door
// vector, 12-16 its records and the panel.
const char* const kDesign = R"(
0A 0B 01                                  // design: anonymous dynamic object, traits 0
0B 'price' 0A 01                          // price: object of traits 0
    11 'dsp_cost' 06 09 '12.5'
    13 '_boxPrice' 06 07 '300'
    01
03 'x' 06 09 '1200'
03 'y' 06 09 '2200'
03 'z' 06 07 '600'
0B 'cocol' 06 05 '16'
09 'koef' 05 3F C9 99 99 99 99 99 9A      // 0.2
0F 'leftWid' 06 08                        // string 4: "300"
13 'leftRound' 03
17 'buildInBack' 03
07 'dsp' 0A 01                            // image record 1 x 1
    0B 'width' 04 01
    0D 'height' 04 01
    09 'data' 0C 09 FF 10 20 30
    01
0F 'profile' 0A 04                        // object 2: the same record
09 'vert' 10 0B 00 4F 'com.rovu.data.elements.RovuElementData;'
    0A 81 43 2E                           // typed, 12 sealed members, alias string 23
        11 'position' 11 'posBegin' 0D 'posEnd' 17 'elementType' 1D 'additionalName'
        0D 'nameId' 0F 'element' 0B 'fixed' 17 'parentBegin' 13 'parentEnd' 0F 'doorNum'
        17 'profileData'
        04 00 04 00 04 83 38 06 11 'vertical' 06 09 'left' 06 0D 'm-left' 06 0B 'polka' 03 01 01
        04 00 01
    0A 05                                 // traits 1
        04 81 70 04 00 04 83 38 06 48 06 0B 'right' 06 0F 'm-right' 06 4E 03 01 01 04 00 01
    0A 05
        04 00 04 00 04 81 70 06 11 'horyzont' 06 05 'up' 06 09 'm-up' 06 4E 03 01 01 04 00 01
    0A 05
        04 83 38 04 00 04 81 70 06 54 06 09 'down' 06 0D 'm-down' 06 4E 03 01 01 04 00 01
    0A 05                                 // the shelf, resting on the two sides
        04 81 48 04 00 04 81 70 06 54 01 06 05 's1' 06 4E 02 06 4C 06 52 04 00 01
0B 'doors' 09 05 01                       // dense array of two
    10 09 00 2E                           // vector of four records, alias string 23
        0A 05 04 00 04 00 04 83 28 06 48 06 4A 06 0D 'd-left' 01 03 01 01 04 01 01
        0A 05 04 78 04 00 04 83 28 06 48 06 50 06 0F 'd-right' 01 03 01 01 04 01 01
        0A 05 04 00 04 00 04 78 06 54 06 56 06 09 'd-up' 01 03 06 62 06 64 04 01
            0A 23 47 'com.rovu.data.DoorMaterialElement;;' 00 0B 'nazva'   // price, nazva
            05 40 97 72 00 00 00 00 00 06 07 'Oak'
        0A 05 04 83 28 04 00 04 78 06 54 06 5A 06 0D 'd-down' 01 03 01 01 04 01 01
    10 01 00 2E                           // the second door: a vector without records
01
)";

// The reader works on global state (Data, DesignDefaults and the static signals), so the fixture
// gives each test a known start and records the commands sent on the watched signals. The tests
// then compare the commands, the values they carry and the globals left behind.
class FileDataTest : public ::testing::Test {
  protected:
    // The drawing area of 600 x 500 decides the scale a loaded design gets. The scale, the left
    // width and the three flags start with values that differ from those in kDesign, so a load
    // that failed to set one of them would show.
    FileDataTest() {
        Data::MAX_WID = 600;
        Data::MAX_HEI = 500;
        Data::CENTER_X = 400;
        Data::CENTER_Y = 300;
        Data::KOEF = 0.25;
        Data::REAL_LEFT = 250;
        Data::USING_COCOL = false;
        Data::LEFT_PRYSTROYKA_ROUND = false;
        Data::USE_IN_BACK = false;
        // A row, price or profile set left by an earlier test would otherwise fill in for keys
        // that a file lacks.
        DesignDefaults::fresh() = DesignDefaults();
        // The label becomes the prefix of a recorded line, as in "cost: set dsp price". All
        // signals share one recorder, so the order between different signals can be checked as
        // well.
        recorder.watch("cost", CostSignals::countSignal)
            .watch("network", NetworkSignals::networkSignal)
            .watch("sizes", BuildInSizeSignals::setSizesSignal)
            .watch("upload", SaveOpenController::uploadSignal)
            .watch("data", Signals::signalData)
            .watch("buildin", BuildInSizeSignals::biildinSignal)
            .watch("visual", VisualSignals::signalVisual)
            .watch("3d", SpaceSignals::visualizer3DSignal);
    }

    // Decodes the bytes and reports the decoder's own error if there is no design. The test is not
    // stopped by that, and the null pointer is returned to the caller.
    static std::shared_ptr<runtime::amf::Object> decoded(const QByteArray& bytes) {
        DesignFile::Decoded result = DesignFile::decode(bytes);
        EXPECT_TRUE(result.design) << result.error.toStdString();
        return result.design;
    }

    // Tests here set rows, prices and catalogue sets in static storage, which outlives the
    // fixture. They are put back so that later tests in the same process do not load against them.
    ~FileDataTest() override {
        DesignDefaults::fresh() = DesignDefaults();
        Data::clearCatalogue();
    }

    // Passed to the readers the tests make. Its errors are pairs of a category and a text, such as
    // "LOAD" with a text that begins "IMAGE ERROR 1".
    RecordingAnalytics analytics;
    BusRecorder recorder;
};

// Checks one complete load from three sides: the order of the commands, the values they carry, and
// the global state with the rescaled records. The bytes are written by hand, so an error shared by
// the encoder and the reader could not cancel itself out.
TEST_F(FileDataTest, AHandWrittenFileReplaysAsTheFixedCommandSequence) {
    QStringList sizes;
    std::vector<std::pair<QString, double>> prices, data;
    std::vector<std::pair<QString, std::shared_ptr<RovuElementData>>> uploads;
    std::vector<QImage> textures;
    runtime::ConnectionList probes;
    // The recorder's lines hold command names without their values, so these probes listen to the
    // same signals and keep the arguments.
    probes += BuildInSizeSignals::setSizesSignal.add(
        [&](const QString& command, const QString& value) { sizes << command + "=" + value; });
    probes += CostSignals::countSignal.add(
        [&](const QString& command, double value, std::uint32_t) { prices.emplace_back(command, value); });
    // Only the first number is kept; the values checked below, such as the plinth height and the
    // number of doors, travel in it.
    probes += Signals::signalData.add(
        [&](const QString& command, double a, double) { data.emplace_back(command, a); });
    probes += SaveOpenController::uploadSignal.add(
        [&](const QString& command, const std::shared_ptr<RovuElementData>& record) {
            uploads.emplace_back(command, record);
        });
    // Keeps just the picture. Which texture it is follows from the order of sending: chipboard
    // first, then profile.
    probes +=
        NetworkSignals::networkSignal.add([&](const QString&, const QList<QDomElement>&, const QImage& image,
                                              const QString&, const QString&) { textures.push_back(image); });

    // What a fresh start holds where the file is silent: the catalogue's fibreboard and profile
    // set and its fixed add-on; no chipboard default, and no rail price.
    const auto birch = std::make_shared<ListItem>("Birch hardboard", "http://x/birch.jpg", "", "180");
    // The last field is the price as text; it comes back below as the fibreboard price of 180,
    // because the design's price object names only dsp_cost and _boxPrice.
    DesignDefaults::fresh().setRow(DesignDefaults::Material::Fibreboard, birch);
    // Aluminium stands second, so finding it by its add-ons cannot be mistaken for taking the
    // first row.
    Data::profilesData = {{"Champagne", "1100", "0.5", "0"}, {"Aluminium", "900", "0.4", "500"}};
    DesignDefaults::fresh().setProfileSet(Data::profilesData[1]);
    DesignDefaults::fresh().setPrice(CostSignals::SET_CONST_PRICE, 1500);
    std::vector<std::pair<QString, std::shared_ptr<ListItem>>> materials;
    probes += Signals::visualCustom.add([&](const QString& command, const std::shared_ptr<ListItem>& row) {
        materials.emplace_back(command, row);
    });
    QStringList names;
    probes += HeaderController::pickerSignal.add(
        [&](const QString& command, const QString& name, const QImage&) { names << command + "=" + name; });
    // A name no set has, so the check of PROFILE_SET below passes only if the load replaces it.
    Data::PROFILE_SET = "Left over";

    FileData reader(analytics);
    // An empty optional means the design was accepted; a refusal returns its reason as text. The
    // test stops here on a refusal, since the checks below index into what the replay sent.
    ASSERT_EQ(reader.loadRovuAll(decoded(hex(kDesign))), std::nullopt);

    // clang-format off
    const QStringList expected = {
        "cost: set dsp price", "cost: set rail price", "cost: set dvp price", "cost: set profile price",
        "cost: set door multy", "cost: set rovu mylty", "cost: set consta addd", "cost: set const price",
        "cost: set percent price", "cost: set boxx price",
        // The drawing is fitted to the opened size before anything is rebuilt.
        "visual: updtae container shkafa", "3d: update center",
        "network: dsp laod complete", "network: profile loaded",
        "sizes: set wid", "sizes: set hei", "sizes: set dep", "sizes: set left roundse",
        "sizes: set right roundded",
        "upload: res cocol", "sizes: set cocol enabel", "sizes: set cocol uploaded",
        "data: clear rovu",
        // The plinth and the rounded-shelf styles as the file has them.
        "data: set cocol valuee", "buildin: change cocol", "data: set left rounds", "data: set right kvadra",
        "upload: add rovu element", "upload: add rovu element", "upload: add rovu element",
        "upload: add rovu element", "upload: add rovu element",
        "buildin: change screen left pristr", "buildin: change right prist",
        "upload: find parents",
        "buildin: cahnge bacck uploaede", "buildin: down uploadeds", "buildin: up uploaded",
        "buildin: left uploaded", "buildin: right uploaded",
        "data: update doors num", "data: new door num upldaed",
        "upload: add door elementd", "upload: add door elementd", "upload: add door elementd",
        "upload: add door elementd", "upload: find parens for door"};
    // clang-format on
    EXPECT_EQ(recorder.lines(), expected);

    // 12.5 and 300 are the file's own. 900, 0.4 and 500 are the last three columns of the
    // Aluminium row, and 1500 is the fixed add-on set above. Where neither the file nor the
    // defaults have a price, 0 is still sent, so a price from an earlier design cannot remain.
    EXPECT_EQ(prices, (std::vector<std::pair<QString, double>>{{"set dsp price", 12.5},
                                                               {"set rail price", 0},
                                                               {"set dvp price", 180},
                                                               {"set profile price", 0},
                                                               {"set door multy", 900},
                                                               {"set rovu mylty", 0.4},
                                                               {"set consta addd", 500},
                                                               {"set const price", 1500},
                                                               {"set percent price", 0},
                                                               {"set boxx price", 300}}));
    EXPECT_EQ(Data::PROFILE_SET, "Aluminium") << "the set whose add-ons the design has";
    // The file's textures; a fresh start's fibreboard where it has none, and its names.
    EXPECT_EQ(
        materials,
        (std::vector<std::pair<QString, std::shared_ptr<ListItem>>>{{Signals::CHANGE_DVP_MATERIAL, birch}}));
    // The file brings its own chipboard and profile pictures but no names for them, so those two
    // names go out empty instead of keeping an old one.
    EXPECT_EQ(names,
              (QStringList{"change_dsp_name=", "change dvp name=Birch hardboard", "CHANGE_PROFILE_NAME="}));
    // The plinth is stored in points of the file's scale: 16 / 0.2 = 80 mm. The file has no key
    // for the right side's rounding, which therefore goes out as false.
    EXPECT_EQ(sizes, (QStringList{"set wid=1200", "set hei=2200", "set dep=600", "set left roundse=true",
                                  "set right roundded=false", "set cocol enabel=", "set cocol uploaded=80"}));
    ASSERT_EQ(textures.size(), 2u);
    // The record's four data bytes FF 10 20 30 are alpha, red, green and blue, in that order. A
    // reader that took alpha last would fail here.
    EXPECT_EQ(textures[0].pixel(0, 0), qRgba(0x10, 0x20, 0x30, 0xFF));
    EXPECT_EQ(textures[1], textures[0]) << "the profile texture is the referenced record";

    // Sizes and shape in the global state; the scale fits 1200 x 2200 into 600 x 500.
    EXPECT_EQ(Data::REAL_WIDHT, 1200);
    EXPECT_EQ(Data::REAL_HEIGHT, 2200);
    EXPECT_EQ(Data::REAL_DEPTH, 600);
    // Comes from leftWid, which the file writes as a reference to the string "300" already used
    // for the box price. It replaces the 250 set by the fixture.
    EXPECT_EQ(Data::REAL_LEFT, 300);
    // The smaller of the two ratios wins: 600 / 1200 = 0.5 for the width, 500 / 2200 = about 0.227
    // for the height. With 0.5 the design would be 1100 points high in an area of 500.
    EXPECT_DOUBLE_EQ(Data::KOEF, 500.0 / 2200);
    EXPECT_TRUE(Data::USING_COCOL);
    EXPECT_EQ(Data::REAL_COCOL, 80);
    EXPECT_TRUE(Data::LEFT_PRYSTROYKA_ROUND);
    EXPECT_FALSE(Data::BUILD_LEFT_PRYSTROYKA) << "\"left\" holds no member";
    EXPECT_TRUE(Data::USE_IN_BACK);
    // Gives the value of the first command with that name, or -1 if it was not sent, which differs
    // from all the values expected below.
    const auto dataOf = [&](const QString& command) {
        for (const auto& [name, value] : data) {
            if (name == command)
                return value;
        }
        return -1.0;
    };
    EXPECT_EQ(dataOf(Signals::DATA_SET_COCOL), 80);
    EXPECT_EQ(dataOf(Signals::UPDLOADED_DOORS_NUM), 2) << "the entry without records counts";
    // Sent once, for the door that has records. The empty second door adds to the number of doors
    // but announces no door of its own.
    EXPECT_EQ(dataOf(Signals::UPDLOADED_DOORS_NEW_DOOR), 1);

    // The records, rescaled to the scale fitted above.
    ASSERT_EQ(uploads.size(), 12u);
    // The last of the five carcass records, after left, right, up and down.
    const RovuElementData& shelf = *uploads[5].second;
    EXPECT_EQ(uploads[5].first, SaveOpenController::ADD_ROVU_ELEMENT);
    EXPECT_EQ(shelf.nameId, "s1");
    // The stored 200 points are 200 / 0.2 = 1000 mm, which at the fitted scale of about 0.227
    // becomes about 227.3 points. Keeping the stored 200 would move the shelf in the drawing.
    EXPECT_DOUBLE_EQ(shelf.position, 200 * Data::KOEF / 0.2) << "1000 mm below the top";
    EXPECT_EQ(shelf.parentBegin, "m-left");
    EXPECT_EQ(shelf.parentEnd, "m-right");
    EXPECT_EQ(shelf.element, "polka");
    // The file has the null marker in this place, and it must arrive as a null string, not as an
    // empty one.
    EXPECT_TRUE(shelf.additionalName.isNull());
    EXPECT_EQ(uploads[1].second->additionalName, "left");
    EXPECT_TRUE(uploads[1].second->fixed);
    // The third of the door's four profiles, the one that carries a panel.
    const RovuElementData& top = *uploads[9].second;
    EXPECT_EQ(top.nameId, "d-up");
    EXPECT_EQ(top.doorNum, 1);
    // Written in the file as an index into the string table, so this also shows that references
    // still resolve deep inside nested records.
    EXPECT_EQ(top.parentBegin, "d-left");
    ASSERT_TRUE(top.profileData);
    EXPECT_EQ(top.profileData->nazva, "Oak");
    // The eight bytes 40 97 72 00 00 00 00 00 are a big-endian double, 1.46533203125 x 1024 =
    // 1500.5. The half shows that the price is not cut to a whole number.
    EXPECT_DOUBLE_EQ(top.profileData->price, 1500.5);
    EXPECT_TRUE(analytics.errors.empty());
}

// Loads three small designs, each over globals holding another design's values. A missing key must
// give the default, not what happened to be there.
TEST_F(FileDataTest, WhatAFileLacksIsAFreshStartsNeverTheDesignShownBefore) {
    struct Case {
        const char* what;
        // An empty optional leaves the key out of the design, which is a different case from a
        // stored "0": the first gives a plinth, the second switches it off.
        std::optional<runtime::amf::Value> cocol;
        bool plinth;
        int plinthMm;
    };
    const Case cases[] = {
        {"no plinth key: a fresh start's plinth", std::nullopt, true, 50},
        {"a plinth switched off keeps a fresh start's height for later", runtime::amf::Value("0"), false, 50},
        {"the file's plinth", runtime::amf::Value("16"), true, 80},
    };
    Data::profilesData = {{"Aluminium", "900", "0.4", "500"}};
    for (const Case& c : cases) {
        // The design shown before.
        Data::REAL_LEFT = Data::REAL_RIGHT = 450;
        // 120 mm is not expected in any case, so a height left over from before cannot pass.
        Data::REAL_COCOL = 120;
        // The opposite of the expected flag, so the load has to change it in each of the three
        // cases.
        Data::USING_COCOL = !c.plinth;
        Data::PROFILE_SET = "Before";
        auto object = std::make_shared<runtime::amf::Object>();
        object->set("x", "1500");
        object->set("y", "2000");
        object->set("z", "400");
        // The same scale as in the hand-written file, so the plinth of "16" again means 16 / 0.2 =
        // 80 mm.
        object->set("koef", 0.2);
        if (c.cocol) {
            object->set("cocol", *c.cocol);
        }
        auto prices = std::make_shared<runtime::amf::Object>();
        // Differs from the 900 of the only set in the catalogue, so the design's add-ons match no
        // set and the profile name must end up empty.
        prices->set("_door_multy", "20");
        object->set("price", prices);
        ASSERT_EQ(FileData(analytics).loadRovuAll(object), std::nullopt) << c.what;
        EXPECT_EQ(Data::USING_COCOL, c.plinth) << c.what;
        EXPECT_EQ(Data::REAL_COCOL, c.plinthMm) << c.what;
        // The design has no side widths, so the 450 set above must give way to the default on both
        // sides.
        EXPECT_EQ(Data::REAL_LEFT, Data::DEFAULT_PRISTRYKA) << c.what;
        EXPECT_EQ(Data::REAL_RIGHT, Data::DEFAULT_PRISTRYKA) << c.what;
        // Its own door add-on: no set of the catalogue has it.
        EXPECT_EQ(Data::PROFILE_SET, "") << c.what;
    }
}

// A value of the wrong kind costs only its own key: the design is still accepted, one error is
// reported, and the replay runs on.
TEST_F(FileDataTest, KeysOfTheWrongKindAreReportedAndPassedOver) {
    // Builds a new object for each case with sizes and scale that are accepted, so the key under
    // test is the only thing wrong with it.
    const auto design = [] {
        auto object = std::make_shared<runtime::amf::Object>();
        object->set("x", "1500");
        object->set("y", "2000");
        object->set("z", "400");
        object->set("koef", 0.25);
        return object;
    };
    struct Case {
        const char* key;
        runtime::amf::Value value;
        // Only the beginning of the reported text is compared. The two spaces in "COMPLEX  ERROR
        // 1" are part of the phrase.
        const char* phrase;
    };
    const Case cases[] = {
        {"leftRound", std::make_shared<runtime::amf::Object>(), "BOOLEAN ERROR 1"},
        {"dsp", "a picture", "IMAGE ERROR 1"},
        {"vert", "members", "COMPLEX  ERROR 1"},
        {"price", 12.5, "COMPLEX  ERROR 1"},
        {"cocol", std::make_shared<runtime::amf::Array>(), "STRING ERROR 1"},
    };
    for (const Case& c : cases) {
        // Both recorders live as long as the fixture, so without clearing them the count of one
        // error would fail from the second case on.
        analytics.errors.clear();
        recorder.clear();
        auto object = design();
        object->set(c.key, c.value);
        EXPECT_EQ(FileData(analytics).loadRovuAll(object), std::nullopt) << c.key;
        ASSERT_EQ(analytics.errors.size(), 1u) << c.key;
        EXPECT_EQ(analytics.errors[0].first, "LOAD");
        EXPECT_TRUE(analytics.errors[0].second.startsWith(c.phrase))
            << analytics.errors[0].second.toStdString();
        // This command comes after the textures, the plinth and the place of the members in the
        // fixed sequence, so seeing it shows that the replay got past all the keys tried here.
        EXPECT_TRUE(recorder.lines().contains("upload: find parents")) << "the replay went on past " << c.key;
    }
}

// The sizes and the scale are checked before the first command goes out. A refusal therefore
// leaves the recorder empty, and no half-loaded design replaces the one shown.
TEST_F(FileDataTest, AnObjectWithoutSoundSizesIsRefusedBeforeAnythingIsSent) {
    for (const char* missing : {"x", "y", "z", "koef"}) {
        auto object = std::make_shared<runtime::amf::Object>();
        for (const char* key : {"x", "y", "z"}) {
            // The string_view makes this compare the characters. Two plain const char pointers
            // would be compared by address, which may differ for equal literals.
            if (std::string_view(key) != missing)
                object->set(key, "1000");
        }
        // Set apart from the loop because the scale is stored as a number here and the sizes as
        // text.
        if (std::string_view(missing) != "koef")
            object->set("koef", 0.25);
        recorder.clear();
        EXPECT_TRUE(FileData(analytics).loadRovuAll(object).has_value()) << missing;
        EXPECT_TRUE(recorder.lines().isEmpty()) << missing;
    }
    // Zero, a negative number, NaN and text that is no number. Stored points are divided by the
    // scale to get millimetres, so none of these could give a usable size.
    for (runtime::amf::Value koef : {runtime::amf::Value(0.0), runtime::amf::Value(-0.2),
                                     runtime::amf::Value(std::nan("")), runtime::amf::Value("abc")}) {
        auto object = std::make_shared<runtime::amf::Object>();
        object->set("x", "1000");
        object->set("y", "1000");
        object->set("z", "1000");
        object->set("koef", koef);
        EXPECT_TRUE(FileData(analytics).loadRovuAll(object).has_value());
    }
    // The recorder is not cleared inside the loop above, so this one check covers all four scales.
    EXPECT_TRUE(recorder.lines().isEmpty());
    EXPECT_TRUE(FileData(analytics).loadRovuAll(nullptr).has_value());
}

// Tests both sides of the limit: exactly as many members as allowed, then one more.
TEST_F(FileDataTest, ADesignOfMoreMembersThanTheEditorsCanTakeIsRefusedBeforeAnythingIsSent) {
    // The hand-written design holds five carcass members and one door of four profiles. The editors
    // took 11 s over a download of 4000 shelves (30 kB), and minutes over a few more.
    const auto design = [&](std::size_t shelves) {
        // Decoded anew on each call, because the shelves are added to the design itself and would
        // otherwise add up between the two loads.
        auto object = decoded(hex(kDesign));
        auto vert = object->get("vert").toObjectVector();
        // The last record of vert is the shelf s1. Its copies keep that name, and the accepted
        // case shows that repeated names are no reason for refusal.
        const runtime::amf::Value shelf = vert->items.back();
        vert->items.insert(vert->items.end(), shelves, shelf);
        return object;
    };
    // Door profiles count along with carcass members: 1000 - 5 - 4 = 991 shelves may be added.
    // With 992 the sum is 5 + 992 + 4 = 1001, the number in the refusal below.
    const std::size_t allowed = FileData::kMaxMembers - 5 - 4;
    recorder.clear();
    EXPECT_EQ(FileData(analytics).loadRovuAll(design(allowed)), std::nullopt);
    EXPECT_FALSE(recorder.lines().isEmpty());
    recorder.clear();
    EXPECT_EQ(FileData(analytics).loadRovuAll(design(allowed + 1)), QString("1001 members, more than 1000"));
    EXPECT_TRUE(recorder.lines().isEmpty());
}

// Two limits besides the total: at most four doors, and at most 100 members in one door. The cases
// stay far below 1000 members, five doors giving 5 + 4 x 4 = 21, so the total cannot be what
// refuses them.
TEST_F(FileDataTest, DoorsAndMembersBeyondWhatAWardrobeHoldsAreRefusedBeforeAnythingIsSent) {
    // The hand-written design's doors: one of four profiles and one without records.
    const auto withDoors = [&](const std::function<void(runtime::amf::Array&)>& change) {
        auto object = decoded(hex(kDesign));
        change(*object->get("doors").toArray());
        return object;
    };
    // Returns the door by value, since the design it is taken from is gone when the call ends.
    const auto door = [&] { return decoded(hex(kDesign))->get("doors").toArray()->dense.front(); };
    const auto longDoor = [&](std::size_t members) {
        // Copies the door's vector before lengthening it. From 4 records to 100, the 96 new ones
        // repeat the first profile.
        auto vector = std::make_shared<runtime::amf::ObjectVector>(*door().toObjectVector());
        vector->items.resize(members, vector->items.front());
        return runtime::amf::Value(vector);
    };
    struct Case {
        const char* what;
        std::function<void(runtime::amf::Array&)> change;
        // Also says whether the recorder must stay empty.
        bool refused;
    };
    const Case cases[] = {
        {"four doors", [&](auto& doors) { doors.dense.resize(4, door()); }, false},
        {"five doors", [&](auto& doors) { doors.dense.resize(5, door()); }, true},
        // 1 000 000 null entries take 1 KB in a file; one slider per door would be built for them.
        {"a million null entries", [&](auto& doors) { doors.dense.resize(1000000); }, true},
        {"a null entry", [&](auto& doors) { doors.dense.back() = nullptr; }, true},
        {"an entry of text", [&](auto& doors) { doors.dense.back() = "door"; }, true},
        {"a door of the most members", [&](auto& doors) { doors.dense.back() = longDoor(100); }, false},
        {"a door of one member more", [&](auto& doors) { doors.dense.back() = longDoor(101); }, true},
    };
    for (const Case& c : cases) {
        recorder.clear();
        const std::optional<QString> refused = FileData(analytics).loadRovuAll(withDoors(c.change));
        EXPECT_EQ(refused.has_value(), c.refused) << c.what;
        // Works in both directions: a refused design sends nothing, and an accepted one must send
        // something.
        EXPECT_EQ(recorder.lines().isEmpty(), c.refused) << c.what;
    }
}

TEST_F(FileDataTest, TheThumbnailComesFromTheThumbKey) {
    auto object = decoded(hex(kDesign));
    EXPECT_TRUE(FileData(analytics).getThumb(object).isNull()) << "no thumb key";
    // The picture record of the chipboard serves as the thumbnail, so both keys are shown to use
    // the same format and the pixel expected below is already known.
    object->set("thumb", object->get("dsp"));
    const QImage thumb = FileData(analytics).getThumb(object);
    ASSERT_EQ(thumb.size(), QSize(1, 1));
    EXPECT_EQ(thumb.pixel(0, 0), qRgba(0x10, 0x20, 0x30, 0xFF));
    // Without a design the result is a null image, the same answer as for a design that has no
    // thumbnail.
    EXPECT_TRUE(FileData(analytics).getThumb(nullptr).isNull());
}

}  // namespace
