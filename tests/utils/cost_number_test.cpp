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
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"12.5", 12.5}, {" 7 ", 7},   {"-3.25", -3.25}, {"1e3", 1000}, {"0", 0},
        {"12,5", 0},    {"1,000", 0}, {"", 0},          {"  ", 0},     {"abc", 0},
        {"12.5abc", 0}, {"nan", 0},   {"inf", 0},       {"-inf", 0},   {"1e999", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CostNumber::fromText(QString::fromLatin1(c.text)), c.value) << c.text;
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
