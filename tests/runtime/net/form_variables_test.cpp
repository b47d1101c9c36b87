// The URL-encoded form codec: what leaves is what the server reads, and what is not a list of
// name/value pairs is refused rather than half read.
#include "runtime/net/FormVariables.h"

#include <gtest/gtest.h>

using runtime::net::FormVariables;

// The value holds the separators themselves. A space leaves as %20 and a plus as %2B, because
// decoding reads a bare plus as a space; an empty value still keeps its name and equals sign.
TEST(FormVariablesTest, ValuesWithFormSyntaxInsideArePercentEncodedAndComeBackUnchanged) {
    FormVariables form;
    form.set("msg", "a+b=c/d&e f");
    form.set("name", QString::fromUtf8("Шкаф 100%"));
    form.set("empty", "");
    EXPECT_EQ(form.encode(), "msg=a%2Bb%3Dc%2Fd%26e%20f&name=%D0%A8%D0%BA%D0%B0%D1%84%20100%25&empty=");

    const auto back = FormVariables::decode(form.encode());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pairs(), form.pairs());
}

TEST(FormVariablesTest, SettingANameAgainReplacesItsValueInPlace) {
    FormVariables form;
    form.set("a", "1");
    form.set("b", "2");
    form.set("a", "3");
    // Removing and appending the name would give b=2&a=3 instead.
    EXPECT_EQ(form.encode(), "a=3&b=2");
}

TEST(FormVariablesTest, DecodesServerReplies) {
    struct Case {
        const char* text;
        QList<FormVariables::Pair> pairs;
    };
    // Empty pieces between separators are skipped, outer whitespace is trimmed, and only the first
    // equals sign splits a pair. Empty text decodes to a list of no pairs, which is a success and
    // not a refusal.
    const Case cases[] = {
        {"complete=1&msg=Saved+as+draft", {{"complete", "1"}, {"msg", "Saved as draft"}}},
        {"msg=50%25+off%21", {{"msg", "50% off!"}}},
        {"a=1&&b=2&", {{"a", "1"}, {"b", "2"}}},
        {"  complete=0\r\n", {{"complete", "0"}}},
        {"a=1&a=2", {{"a", "2"}}},
        {"a=1&b=2&a=3", {{"a", "3"}, {"b", "2"}}},  // the first place, the last value
        {"a=x=y", {{"a", "x=y"}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        const auto decoded = FormVariables::decode(QByteArray(c.text));
        ASSERT_TRUE(decoded) << c.text;
        EXPECT_EQ(decoded->pairs(), c.pairs) << c.text;
    }
}

TEST(FormVariablesTest, RefusesWhatIsNotAListOfPairs) {
    // One bad piece refuses the whole text, as in complete=1&oops. The others fail for a missing
    // or empty name, a broken percent escape, bytes that are not UTF-8, or characters a name may
    // not have.
    for (const char* text : {"<html><body>complete=1</body></html>", "Internal Server Error", "=1",
                             "complete=1&oops", "a=%zz", "a=%4", "a=%FF%FE", "my name=1"}) {
        EXPECT_FALSE(FormVariables::decode(QByteArray(text))) << text;
    }
}
