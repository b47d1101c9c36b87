// The zvkdump tool, run as a user runs it: a design file to JSON and back.
#include "runtime/amf/Amf.h"
#include "runtime/amf/AmfFixtures.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>

using namespace runtime::amf;
using namespace amf_test;

namespace {

// What one finished run leaves behind. The two streams stay apart, so a test can compare the dump
// in out and print err as the reason when the exit code is wrong.
struct ToolRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// GoogleTest builds a new fixture for each test, so the tests share no files: each one writes into
// its own temporary folder, which goes away with the fixture.
class ZvkdumpTool : public ::testing::Test {
  protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so a tool that is not there is
    // reported once, by its path, and not as a chain of failed runs.
    void SetUp() override {
        const QByteArray build = qgetenv("ROVU_BUILD");
        ASSERT_FALSE(build.isEmpty()) << "ROVU_BUILD is not set";
        tool = QString::fromLocal8Bit(build) + "/tools/zvkdump/zvkdump";
        ASSERT_TRUE(QFile::exists(tool)) << "zvkdump is not built: " << tool.toStdString();
        ASSERT_TRUE(dir.isValid());
    }

    ToolRun run(const QStringList& arguments, const QByteArray& input = {}) {
        QProcess process;
        process.start(tool, arguments);
        EXPECT_TRUE(process.waitForStarted());
        process.write(input);
        // End of input has to be signalled even when input is empty: a tool that reads stdin to
        // its end would otherwise sit there until the 60 seconds run out.
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(60000));
        return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
    }

    // Returns the full path, ready to pass as an argument. The local QFile closes on return, which
    // flushes the bytes before the tool is started on them.
    QString write(const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    Bytes read(const QString& path) { return readFile(path.toStdString()); }

    static QByteArray toQt(const Bytes& bytes) {
        return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    }

    QString tool;
    QTemporaryDir dir;
};

}  // namespace

TEST_F(ZvkdumpTool, DesignFileToJsonAndBackGivesTheSameValue) {
    const Value original = *Decoder(applicationRegistry()).decode(loadHexFixture("design"));
    const QString designFile = write("design.zvk", toQt(*FileCodec::encode(original)));

    const ToolRun dumped = run({designFile});
    ASSERT_EQ(dumped.exitCode, 0) << dumped.err.toStdString();
    EXPECT_TRUE(dumped.out.contains("\"com.rovu.data.DoorMaterialElement;;\""));
    // JSON has no number for NaN, so such a double is spelled as an object with the value's name
    // in a string.
    EXPECT_TRUE(dumped.out.contains("{\"double\": \"NaN\"}"));

    const QString json = write("design.json", dumped.out);
    const QString encodedFile = dir.filePath("again.zvk");
    const ToolRun encoded = run({"--encode", json, encodedFile});
    ASSERT_EQ(encoded.exitCode, 0) << encoded.err.toStdString();

    const Bytes again = read(encodedFile);
    ASSERT_GE(again.size(), 2u);
    EXPECT_EQ(again[0], 0x78);  // a zlib stream
    auto decoded = FileCodec::decode(again, applicationRegistry());
    ASSERT_TRUE(decoded.ok()) << decoded.error().describe();
    // The dump showed a NaN in the design, so this holds only if the comparison counts two NaNs as
    // equal.
    EXPECT_EQ(*decoded, original);

    // And the JSON comes back word for word.
    const ToolRun redumped = run({encodedFile});
    ASSERT_EQ(redumped.exitCode, 0);
    // Comparing the text also covers what comparing values may miss, such as the order of keys and
    // the way numbers are written.
    EXPECT_EQ(redumped.out, dumped.out);
}

TEST_F(ZvkdumpTool, HandWrittenJsonFromStdinBecomesTheValuesItSpells) {
    const QByteArray json = R"({"object": "", "dynamic": [
        ["koef", 0.25], ["doorNum", {"int": 3}], ["price", {"double": "-Infinity"}],
        ["data", {"bytes": "AAEC/w=="}], ["none", null], ["nothing", {"undefined": true}],
        ["list", {"array": [1, "a"], "assoc": [["k", true]]}],
        ["vert", {"vector": "object", "type": "com.rovu.data.elements.RovuElementData;", "items": [
            {"object": "com.rovu.data.elements.RovuElementData;", "sealed": [["position", 160]]}]}],
        ["ints", {"vector": "int", "fixed": true, "items": [-5, 2147483647]}]]})";
    const QString out = dir.filePath("bare.amf");
    // The lone dash takes the JSON from stdin, and --bare leaves out the file container, so the
    // result goes to Decoder directly and not through FileCodec::decode.
    const ToolRun encoded = run({"--encode", "-", out, "--bare"}, json);
    ASSERT_EQ(encoded.exitCode, 0) << encoded.err.toStdString();

    const Bytes bytes = read(out);
    EXPECT_EQ(FileCodec::detect(bytes), Container::Bare);
    auto value = Decoder(applicationRegistry()).decode(bytes);
    ASSERT_TRUE(value.ok()) << value.error().describe();
    auto design = value->toObject();
    ASSERT_TRUE(design && design->isDynamic() && design->isAnonymous());
    EXPECT_EQ(design->get("koef"), Value(0.25));
    EXPECT_EQ(design->get("doorNum"), Value(3));
    EXPECT_TRUE(std::isinf(*design->number("price")));
    // Bytes travel as Base64 text; the padded eight characters stand for these four bytes, with
    // both ends of the byte range, 0 and 255, among them.
    EXPECT_EQ(design->byteArray("data")->bytes, (Bytes{0, 1, 2, 255}));
    EXPECT_TRUE(design->get("none").isNull());
    EXPECT_TRUE(design->get("nothing").isUndefined());
    // A plain 1 in the JSON is a double here; an integer has to be asked for, as doorNum does with
    // {"int": 3}.
    EXPECT_EQ(design->array("list")->at(0), Value(1.0));
    EXPECT_EQ(*design->array("list")->find("k"), Value(true));
    auto vert = design->objectVector("vert");
    ASSERT_TRUE(vert && vert->items.size() == 1);
    EXPECT_EQ(vert->typeName, kElementAlias);
    EXPECT_EQ(vert->items[0].toObject()->alias(), kElementAlias);
    EXPECT_EQ(vert->items[0].toObject()->number("position"), 160.0);
    auto ints = design->get("ints").toIntVector();
    ASSERT_TRUE(ints);
    EXPECT_TRUE(ints->fixed);
    // The items cover a negative number and the largest 32-bit signed one, so a narrower integer
    // on the way would show.
    EXPECT_EQ(ints->items, (std::vector<std::int32_t>{-5, 2147483647}));
}

TEST_F(ZvkdumpTool, UnknownAliasesNeedAliasOptionAndBadInputFails) {
    const QString out = dir.filePath("other.zvk");
    // Encoding takes an alias that is not registered; the same file is then refused on dumping
    // until --alias names it.
    ASSERT_EQ(
        run({"--encode", "-", out}, R"({"object": "com.example.Other", "sealed": [["a", 1]]})").exitCode, 0);
    const ToolRun refused = run({out});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains("is not registered")) << refused.err.toStdString();
    const ToolRun accepted = run({"--alias", "com.example.Other", out});
    EXPECT_EQ(accepted.exitCode, 0) << accepted.err.toStdString();

    // The error carries the path of the offending node, /int, so a user can find it in a long
    // document.
    const ToolRun badJson = run({"--encode", "-", out}, R"({"int": 1.5})");
    EXPECT_EQ(badJson.exitCode, 1);
    EXPECT_TRUE(badJson.err.contains("/int: expected a whole number")) << badJson.err.toStdString();
    // Starts with 0x78 like a good design file, so it is the decoding of what follows that has to
    // fail.
    const ToolRun corrupt = run({write("corrupt.zvk", QByteArray::fromHex("789c0102"))});
    EXPECT_EQ(corrupt.exitCode, 1);
    // Wrong usage has its own exit code, 2, apart from the 1 given for input that cannot be
    // converted.
    EXPECT_EQ(run({}).exitCode, 2);

    // Shared nodes are spelled at every place: a file whose references double at every level is
    // refused instead of spelled out without end.
    Value level = 1;
    // Each round wraps the previous value twice, so 64 small arrays in memory would spell out to
    // 2^64 leaves.
    for (int i = 0; i < 64; ++i) {
        auto array = std::make_shared<Array>();
        // Both elements hold the same shared array, not two copies, which keeps building and
        // encoding the value cheap.
        array->dense = {level, level};
        level = array;
    }
    const ToolRun doubling = run({write("doubling.zvk", toQt(*FileCodec::encode(level)))});
    EXPECT_EQ(doubling.exitCode, 1);
    EXPECT_TRUE(doubling.err.contains("spelled at every place")) << doubling.err.toStdString();
}
