/*
 * Checks how stored settings are read from a zlib-compressed AMF3 file, how a language is chosen
 * from the device and stored codes, and how the result is applied to static program state. Two
 * helpers build the file contents: one spells out the AMF3 bytes, the other compresses them. The
 * reading tests write those bytes to a temporary file and pass a recording analytics object, so
 * values and reported errors can be checked together. The last test changes statics shared by the
 * whole process and resets some of them at its end.
 */
#include "StartupSettings.h"

#include "rovu/controller/LocalParserController.h"
#include "rovu/controller/TipController.h"
#include "rovu/main/Data.h"
#include "runtime/amf/Zlib.h"
#include "runtime/services/Analytics.h"
#include "support/RecordingAnalytics.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

#include <map>

namespace {

// The AMF3 wire form of an anonymous dynamic object of short strings, spelled out byte by byte as
// the format defines it (no references), independent of the codec under test.
QByteArray amfObjectOfStrings(const std::vector<std::pair<std::string, std::string>>& members) {
    // The length counts bytes, not characters, and its low bit marks an inline string: "ru"
    // becomes 05 72 75. An empty string becomes the single byte 01, which in name position ends
    // the object, so member names must not be empty.
    auto string = [](const std::string& s) {
        QByteArray out;
        out.append(char((s.size() << 1) | 1));  // U29S inline, below 64 bytes
        out.append(s.data(), qsizetype(s.size()));
        return out;
    };
    QByteArray bytes("\x0A\x0B\x01", 3);  // object, inline dynamic traits, anonymous
    // Names carry no type marker, while values need 06 in front. The pair tile/true gives 09
    // "tile" 06 09 "true". With no members the whole object is just 0A 0B 01 01.
    for (const auto& [name, value] : members) {
        bytes += string(name);
        bytes += '\x06';
        bytes += string(value);
    }
    bytes += '\x01';  // end of dynamic members
    return bytes;
}

// Uses the program's own compressor, so only the AMF3 layer is built independently. The result is
// dereferenced directly and must hold a value; the returned array copies the bytes and outlives
// it.
QByteArray zlib(const QByteArray& bytes) {
    auto compressed = runtime::amf::Zlib::compress(
        {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())});
    return QByteArray(reinterpret_cast<const char*>(compressed->data()), qsizetype(compressed->size()));
}

}  // namespace

TEST(StartupSettings, ReadsEachKeyOrItsDefault) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> members;
        // Empty means that no language was stored, which chooseLanguage treats differently from a
        // stored code.
        std::optional<QString> language;
        QString currency;
        bool tile, tips, local;
    };
    // Only the exact text "true" switches a flag on. Tips shows the difference between absent and
    // unrecognised: without the key it is true, but with "yes" it is false.
    const std::vector<Case> cases = {
        {"every key",
         {{"language", "ru"}, {"currency", "руб."}, {"tile", "true"}, {"tips", "true"}, {"local", "true"}},
         QString("ru"),
         "руб.",
         true,
         true,
         true},
        {"no keys", {}, std::nullopt, "", false, true, false},
        {"false values",
         {{"tile", "false"}, {"tips", "false"}, {"local", "false"}},
         std::nullopt,
         "",
         false,
         false,
         false},
        {"not exactly true",
         {{"tile", "TRUE"}, {"tips", "yes"}, {"local", "1"}},
         std::nullopt,
         "",
         false,
         false,
         false},
        {"english stored", {{"language", "en"}}, QString("en"), "", false, true, false},
        {"unknown keys ignored", {{"zoom", "3"}, {"currency", "$"}}, std::nullopt, "$", false, true, false},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        const QString path = dir.filePath("settings.txt");
        QFile f(path);
        // The path is reused by every case, so Truncate is needed to keep the tail of a longer
        // earlier file out of a shorter one.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(zlib(amfObjectOfStrings(c.members)));
        // Closing flushes the buffered bytes before the reader opens the same path.
        f.close();
        RecordingAnalytics analytics;
        const auto s = StartupSettings::read(path, analytics);
        EXPECT_EQ(s.language, c.language) << c.what;
        EXPECT_EQ(s.currency, c.currency) << c.what;
        EXPECT_EQ(s.tile, c.tile) << c.what;
        EXPECT_EQ(s.tips, c.tips) << c.what;
        EXPECT_EQ(s.local, c.local) << c.what;
        // Missing and unknown keys are normal input and must not be reported.
        EXPECT_TRUE(analytics.errors.empty()) << c.what;
    }
}

TEST(StartupSettings, MissingFileIsSilentAndBrokenFilesReportOneLoadError) {
    QTemporaryDir dir;
    RecordingAnalytics quiet;
    // A first run has no file, so defaults come back without an error, unlike the existing but
    // empty file below.
    auto none = StartupSettings::read(dir.filePath("absent.txt"), quiet);
    EXPECT_FALSE(none.language);
    EXPECT_TRUE(none.tips);
    EXPECT_TRUE(quiet.errors.empty());

    const QByteArray good = zlib(amfObjectOfStrings({{"language", "ru"}, {"tile", "true"}}));
    // The entries fail at different layers. In the garbage entry, 11 hex announces a name of 8
    // bytes (17 >> 1) but only 4 follow. The string entry is valid AMF3 of the wrong type. The
    // typed object has a 3-byte class name, abc; its literal is split because a, b and c are hex
    // digits and would be absorbed into the \x07 escape.
    const std::map<std::string, QByteArray> broken = {
        {"truncated", good.left(good.size() / 2)},
        {"bare AMF3 (not zlib)", amfObjectOfStrings({{"language", "ru"}})},
        {"zlib of garbage", zlib("\x0A\x0B\x01\x11lang")},
        {"a string, not an object", zlib("\x06\x05ru")},
        {"typed object", zlib(QByteArray("\x0A\x03\x07"
                                         "abc",
                                         6))},
        {"empty file", QByteArray()},
    };
    for (const auto& [what, bytes] : broken) {
        const QString path = dir.filePath("broken.txt");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        RecordingAnalytics analytics;
        auto s = StartupSettings::read(path, analytics);
        // A failed read must leave the defaults, including tips switched on.
        EXPECT_FALSE(s.language) << what;
        EXPECT_FALSE(s.tile) << what;
        EXPECT_TRUE(s.tips) << what;
        // Fatal, because the lines below index the first entry. Exactly one error is allowed, even
        // where several layers could complain.
        ASSERT_EQ(analytics.errors.size(), 1u) << what;
        EXPECT_EQ(analytics.errors[0].first, "LOAD");
        EXPECT_TRUE(analytics.errors[0].second.startsWith("SETTINGS LOAD ERROR")) << what;
    }
}

TEST(StartupSettings, LanguageChoice) {
    struct Case {
        QString device;
        std::optional<QString> stored;
        QString chosen;
    };
    // A stored code beats the device code in both directions. Otherwise five device codes lead to
    // "ru" and the rest to "en". The match is on the whole code, so "ru_RU" gives "en".
    for (const auto& c : std::vector<Case>{{"ru", {}, "ru"},
                                           {"uk", {}, "ru"},
                                           {"be", {}, "ru"},
                                           {"kk", {}, "ru"},
                                           {"az", {}, "ru"},
                                           {"en", {}, "en"},
                                           {"de", {}, "en"},
                                           {"ru_RU", {}, "en"},
                                           {"ru", QString("en"), "en"},
                                           {"en", QString("ru"), "ru"}}) {
        EXPECT_EQ(StartupSettings::chooseLanguage(c.device, c.stored), c.chosen) << c.device.toStdString();
    }
}

TEST(StartupSettings, ApplyWritesStateAndFlags) {
    // Starts from a known value, so that the true seen later must come from apply.
    Data::TILE = false;
    StartupSettings s;
    s.currency = "€";
    s.tile = true;
    s.tips = false;
    s.local = true;
    s.apply();
    EXPECT_EQ(Data::MONEY, "€");
    EXPECT_TRUE(Data::TILE);
    EXPECT_FALSE(TipController::enableTips);
    EXPECT_TRUE(LocalParserController::localMode);
    // Default settings have tile off and tips on. Applying them turns tips back on but does not
    // clear TILE, so apply can only raise that flag.
    StartupSettings{}.apply();
    EXPECT_TRUE(Data::TILE) << "a file without tile leaves the mode as it is";
    EXPECT_TRUE(TipController::enableTips);
    // These statics outlive the test, so they are reset for whatever runs next in the process.
    Data::TILE = false;
    Data::MONEY.clear();
}
