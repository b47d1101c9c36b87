/*
 * Finds, reads and decodes the fixture files for the AMF tests. A fixture name is turned into a
 * path under the fixture directory, the file is read as raw bytes, and the hex form is parsed into
 * the bytes it describes. Problems are reported as non-fatal test failures, so the helpers still
 * return whatever they could read.
 */
#pragma once

// Loading the hand-written AMF3 fixtures of tests/fixtures/amf/ (see its README for the hex form).

#include "runtime/amf/ClassRegistry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace amf_test {

using Bytes = std::vector<std::uint8_t>;

// The semicolons at the end belong to the alias strings.
inline const char* kElementAlias = "com.rovu.data.elements.RovuElementData;";
inline const char* kMaterialAlias = "com.rovu.data.DoorMaterialElement;;";

inline runtime::amf::ClassRegistry applicationRegistry() {
    return {kElementAlias, kMaterialAlias};
}

inline std::filesystem::path fixturesDir() {
    // The fallback is relative, so without the variable the tests depend on the working directory.
    const char* root = std::getenv("ROVU_FIXTURES");
    return std::filesystem::path(root ? root : "tests/fixtures") / "amf";
}

inline Bytes readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // An unreadable file fails the test and then yields an empty vector.
    EXPECT_TRUE(in.good()) << "cannot read " << path;
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Hex bytes, "ASCII text" and # comments.
inline Bytes parseHex(std::string_view text) {
    // For example, 0a "Hi" # note gives the three bytes 0A 48 69.
    Bytes out;
    std::size_t i = 0;
    auto hexDigit = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    while (i < text.size()) {
        const char c = text[i];
        if (c == '#') {
            while (i < text.size() && text[i] != '\n')
                ++i;
        } else if (c == '"') {
            // There are no escapes: the next quote ends the text, while a # inside it is plain
            // data.
            const std::size_t end = text.find('"', i + 1);
            EXPECT_NE(end, std::string_view::npos) << "unterminated text in a hex fixture";
            for (std::size_t j = i + 1; j < end && end != std::string_view::npos; ++j) {
                out.push_back(static_cast<std::uint8_t>(text[j]));
            }
            i = end == std::string_view::npos ? text.size() : end + 1;
        } else if (hexDigit(c) >= 0) {
            // A missing second digit fails the test and counts as 0.
            const int low = i + 1 < text.size() ? hexDigit(text[i + 1]) : -1;
            EXPECT_GE(low, 0) << "a hex byte needs two digits, at " << i;
            out.push_back(static_cast<std::uint8_t>(hexDigit(c) * 16 + (low < 0 ? 0 : low)));
            i += 2;
        } else {
            // Other characters, such as blanks and line ends, only separate.
            ++i;
        }
    }
    return out;
}

inline Bytes loadHexFixture(const std::string& name) {
    const Bytes text = readFile(fixturesDir() / (name + ".hex"));
    return parseHex(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
}

inline const std::vector<std::string>& fixtureNames() {
    static const std::vector<std::string> names{"element_record", "design", "values", "settings"};
    return names;
}

}  // namespace amf_test
