#include "utils/CostNumber.h"

#include <QLocale>

#include <cmath>

double CostNumber::fromText(const QString& text) {
    return read(text).value_or(0.0);
}

std::optional<double> CostNumber::read(const QString& text) {
    // The C locale reads a decimal point; with group separators refused, "12,5" is not taken
    // for 125 either.
    QLocale pointOnly = QLocale::c();
    pointOnly.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = pointOnly.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

double CostNumber::finite(double value) {
    return std::isfinite(value) ? value : 0.0;
}

QString CostNumber::twoDecimals(double value) {
    value = finite(value);
    // Anything that rounds to zero cents prints as a plain zero instead of "-0.00".
    if (std::abs(value) < 0.005) {
        value = 0.0;
    }
    return QString::number(value, 'f', 2);
}
