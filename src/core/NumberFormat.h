#pragma once

#include <QLocale>
#include <QString>
#include <optional>

namespace zelmar {

// Formats a value with a number pattern: "0" is a digit always shown, "#" a digit shown only when
// significant, the first "." the locale's decimal separator, a "," before it groups the integer part by
// thousands, anything else (including "%", which does not scale) is copied. The value is rounded half away
// from zero, on its shortest decimal form, to the pattern's decimals.
QString formatNumber(const QString& pattern, double value, const QLocale& locale = QLocale());

// Reads a decimal number written with the locale's decimal separator: blanks around, optional sign,
// digits, optional separator and digits, optional exponent; no thousands separators.
std::optional<double> parseNumber(const QString& text, const QLocale& locale = QLocale());

} // namespace zelmar
