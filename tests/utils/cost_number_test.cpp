// Price texts and amounts read and print the same whatever the device's locale, and nothing that is
// not a finite number gets through.
#include "utils/CostNumber.h"

#include <gtest/gtest.h>
#include <QLocale>

#include <limits>

namespace {

// A locale whose decimal separator is a comma, as on a Russian device.
class CommaLocale : public ::testing::Test {
  protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_F(CommaLocale, PriceTextsAreReadWithADecimalPoint) {
    // An unreadable text costs 0, and read() tells it apart from a real 0.
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"12.5", 12.5},
        {" 7 ", 7},
        {"-3.25", -3.25},
        {"1e3", 1000},
        {"0", 0},
        {"12,5", std::nullopt},
        {"1,000", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"abc", std::nullopt},
        {"12.5abc", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"-inf", std::nullopt},
        {"1e999", std::nullopt},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(CostNumber::read(text), c.value) << c.text;
        EXPECT_EQ(CostNumber::fromText(text), c.value.value_or(0)) << c.text;
    }
}

TEST_F(CommaLocale, AmountsPrintTwoDecimalsWithAPointAndNeverNaN) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {1234.5, "1234.50"},
        {0.125, "0.13"},
        {-12.3, "-12.30"},
        {-0.001, "0.00"},
        {0, "0.00"},
        {std::numeric_limits<double>::quiet_NaN(), "0.00"},
        {std::numeric_limits<double>::infinity(), "0.00"},
        {-std::numeric_limits<double>::infinity(), "0.00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CostNumber::twoDecimals(c.value), QString::fromLatin1(c.text)) << c.value;
    }
}

}  // namespace
