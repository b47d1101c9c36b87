#pragma once

#include <QString>

#include <optional>

// Numbers of the cost texts and of the prices that feed them. Catalogue and typed prices are texts
// with a decimal point whatever the device's locale, and a price that cannot be read must cost
// nothing rather than poison every sum with NaN.
class CostNumber {
  public:
    CostNumber() = delete;

    // The value of a price or add-on text: a decimal point, optional blanks around it; an empty,
    // unreadable or non-finite text gives 0.
    static double fromText(const QString& text);
    // The same reading, with nothing for a text that holds no finite number (empty included).
    static std::optional<double> read(const QString& text);
    // The value itself when it is finite, else 0.
    static double finite(double value);
    // Two decimals with a decimal point, "0.00" for anything non-finite, never "-0.00".
    static QString twoDecimals(double value);
};
