// Every file of the fuzzer's corpus goes through the file decoder and comes back, value or error;
// under the sanitizer build any memory or undefined-behaviour fault fails the run.
#include "runtime/amf/AmfFixtures.h"
#include "runtime/amf/Encoder.h"
#include "runtime/amf/FileCodec.h"

#include <gtest/gtest.h>

using namespace runtime::amf;
using namespace amf_test;

TEST(CorpusReplay, EveryCorpusFileDecodesOrFailsCleanly) {
    const auto corpus = fixturesDir() / "corpus";
    ASSERT_TRUE(std::filesystem::is_directory(corpus)) << corpus;
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        const Bytes bytes = readFile(entry.path());
        auto result = FileCodec::decode(bytes, applicationRegistry());
        ++files;
        if (result.ok()) {
            // Whatever decodes also encodes, and reads back the same.
            auto again = FileCodec::encode(*result, FileCodec::detect(bytes));
            ASSERT_TRUE(again.ok()) << entry.path();
            auto reread = FileCodec::decode(*again, applicationRegistry());
            ASSERT_TRUE(reread.ok()) << entry.path();
            EXPECT_EQ(*reread, *result) << entry.path();
        } else {
            EXPECT_FALSE(result.error().message.empty()) << entry.path();
        }
    }
    EXPECT_GE(files, 2 * fixtureNames().size());
    // The hand-written fixtures are in it, in both forms.
    for (const std::string& name : fixtureNames()) {
        for (const char* extension : {".amf", ".zvk"}) {
            auto result = FileCodec::decode(readFile(corpus / (name + extension)), applicationRegistry());
            EXPECT_TRUE(result.ok()) << name << extension;
        }
    }
}
