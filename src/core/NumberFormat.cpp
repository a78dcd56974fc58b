#include "core/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace zelmar {

namespace {

bool isPlaceholder(QChar c) { return c == u'0' || c == u'#'; }
bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// What a number pattern asks for, read once before the value is laid out.
struct NumberPattern {
    QString integerPart; // the pattern before the first "."
    QString decimalPart; // the pattern after it
    bool hasPoint = false;
    int integerPlaces = 0;
    int minIntegerDigits = 0; // every placeholder from the first "0" on is shown
    int decimalPlaces = 0;
    int minDecimals = 0; // decimals up to the last "0" are shown even when zero
    bool grouped = false;

    explicit NumberPattern(const QString& pattern)
    {
        const qsizetype point = pattern.indexOf(u'.');
        hasPoint = point >= 0;
        integerPart = hasPoint ? pattern.left(point) : pattern;
        decimalPart = hasPoint ? pattern.mid(point + 1) : QString();
        for (QChar c : integerPart) {
            if (isPlaceholder(c)) {
                ++integerPlaces;
                if (c == u'0' || minIntegerDigits > 0)
                    ++minIntegerDigits;
            } else if (c == u',') {
                grouped = true;
            }
        }
        for (QChar c : decimalPart) {
            if (isPlaceholder(c)) {
                ++decimalPlaces;
                if (c == u'0')
                    minDecimals = decimalPlaces;
            }
        }
    }
};

// A non-negative decimal number as digits d0 d1 d2 ... with the decimal point after pointPos of them.
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    int pointPos = 0;

    char digitAt(int index) const
    {
        return index >= 0 && index < int(digits.size()) ? digits[size_t(index)] : '0';
    }
    bool isZero() const { return digits.find_first_not_of('0') == std::string::npos; }
};

// The shortest decimal text that reads back as the same double: the digits a user sees, which is what
// rounding must work on (2.675 is stored as 2.67499999..., yet shown and rounded as 2.675).
DecimalDigits shortestDecimal(double value)
{
    DecimalDigits d;
    d.negative = std::signbit(value);
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    const std::string text(buffer, result.ptr);
    const size_t e = text.find('e');
    for (size_t i = 0; i < e; ++i)
        if (text[i] != '.')
            d.digits += text[i];
    const bool negativeExponent = text[e + 1] == '-';
    int exponent = 0;
    std::from_chars(text.data() + e + 2, text.data() + text.size(), exponent);
    d.pointPos = (negativeExponent ? -exponent : exponent) + 1;
    return d;
}

void roundHalfAwayFromZero(DecimalDigits& d, int decimals)
{
    const int keep = d.pointPos + decimals;
    if (keep >= int(d.digits.size()))
        return;
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits[size_t(keep)] >= '5';
    d.digits.resize(size_t(keep));
    if (!up)
        return;
    int i = keep - 1;
    for (; i >= 0 && d.digits[size_t(i)] == '9'; --i)
        d.digits[size_t(i)] = '0';
    if (i >= 0) {
        ++d.digits[size_t(i)];
    } else {
        d.digits.insert(d.digits.begin(), '1');
        ++d.pointPos;
    }
}

// The integer digits, zero-padded to the pattern's minimum; empty when nothing needs showing.
QString integerDigits(const DecimalDigits& d, int minDigits)
{
    QString digits;
    for (int i = 0; i < d.pointPos; ++i) {
        const char c = d.digitAt(i);
        if (c != '0' || !digits.isEmpty())
            digits += QLatin1Char(c);
    }
    return digits.rightJustified(minDigits, u'0');
}

// The decimals to show: all the pattern's places, less trailing zeros beyond its minimum.
QString decimalDigits(const DecimalDigits& d, const NumberPattern& p)
{
    QString digits;
    for (int i = 0; i < p.decimalPlaces; ++i)
        digits += QLatin1Char(d.digitAt(d.pointPos + i));
    qsizetype shown = digits.size();
    while (shown > p.minDecimals && digits[shown - 1] == u'0')
        --shown;
    return digits.left(shown);
}

// Lays the integer digits over the pattern's placeholders from the right; digits beyond the placeholders
// go where the first one stands.
QString layOutInteger(const NumberPattern& p, const QString& digits, const QLocale& locale)
{
    QString out;
    qsizetype pending = digits.size();
    auto put = [&](qsizetype count) {
        for (; count > 0; --count) {
            out += digits[digits.size() - pending];
            --pending;
            if (p.grouped && pending > 0 && pending % 3 == 0)
                out += locale.groupSeparator();
        }
    };
    int placesLeft = p.integerPlaces;
    for (QChar c : p.integerPart) {
        if (isPlaceholder(c)) {
            --placesLeft;
            if (pending > placesLeft)
                put(pending - placesLeft);
        } else if (c != u',') {
            out += c;
        }
    }
    put(pending);
    return out;
}

QString layOutDecimals(const NumberPattern& p, const QString& digits, const QLocale& locale)
{
    QString out;
    if (!digits.isEmpty())
        out += locale.decimalPoint();
    qsizetype index = 0;
    for (QChar c : p.decimalPart) {
        if (isPlaceholder(c)) {
            if (index < digits.size())
                out += digits[index];
            ++index;
        } else if (c != u',') {
            out += c;
        }
    }
    return out;
}

} // namespace

QString formatNumber(const QString& pattern, double value, const QLocale& locale)
{
    if (!std::isfinite(value))
        return locale.toString(value);
    const NumberPattern p(pattern);
    DecimalDigits d = shortestDecimal(value);
    roundHalfAwayFromZero(d, p.decimalPlaces);
    const QString sign = d.negative && !d.isZero() ? QStringLiteral("-") : QString();
    return sign + layOutInteger(p, integerDigits(d, p.minIntegerDigits), locale)
        + layOutDecimals(p, decimalDigits(d, p), locale);
}

std::optional<double> parseNumber(const QString& text, const QLocale& locale)
{
    const QString s = text.trimmed();
    const QString separator = locale.decimalPoint();
    std::string plain; // the same number in the form std::from_chars reads
    qsizetype i = 0;
    auto readDigits = [&] {
        const qsizetype start = i;
        for (; i < s.size() && isAsciiDigit(s[i]); ++i)
            plain += char(s[i].unicode());
        return i - start;
    };
    auto readSign = [&](const QString& minus, const QString& plus) {
        if (s.mid(i).startsWith(u'-') || s.mid(i).startsWith(minus)) {
            plain += '-';
            i += s[i] == u'-' ? 1 : minus.size();
        } else if (s.mid(i).startsWith(u'+') || s.mid(i).startsWith(plus)) {
            i += s[i] == u'+' ? 1 : plus.size();
        }
    };

    readSign(locale.negativeSign(), locale.positiveSign());
    qsizetype mantissaDigits = readDigits();
    if (s.mid(i).startsWith(separator)) {
        plain += '.';
        i += separator.size();
        mantissaDigits += readDigits();
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
        plain += 'e';
        ++i;
        readSign(QStringLiteral("-"), QStringLiteral("+"));
        if (readDigits() == 0)
            return std::nullopt;
    }
    if (i != s.size())
        return std::nullopt;

    double value = 0;
    const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (result.ec != std::errc() || result.ptr != plain.data() + plain.size())
        return std::nullopt;
    return value;
}

} // namespace zelmar
