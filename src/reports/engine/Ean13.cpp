/*
 * Encodes a 13-digit text as a string of bar and space modules, then draws one vertical line per
 * module. The first digit gets no bars of its own: it selects the code sets of the six digits
 * after it.
 */
#include "reports/engine/Ean13.h"

#include "core/ZelmarError.h"

#include <QPainter>

#include <algorithm>
#include <array>

namespace zelmar::reports {

namespace {

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The length is tested first, so the range stays inside the text. The first character is not
// looked at, and anything after the thirteenth is ignored.
bool hasTwelveDigitsAfterFirst(const QString& text)
{
    return text.size() >= 13 && std::all_of(text.begin() + 1, text.begin() + 13, isAsciiDigit);
}

// Odd-parity (L) codes; the right-hand (R) code of a digit is its L code inverted and the even-parity (G)
// code its R code reversed.
constexpr std::array<const char*, 10> oddParityCodes = {
    "0001101", "0011001", "0010011", "0111101", "0100011", "0110001", "0101111", "0111011", "0110111", "0001011",
};

// Which left-half digits use the even-parity code, chosen by the first digit.
constexpr std::array<const char*, 10> leftParityPatterns = {
    "AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB", "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA",
};

// Set 'A' is odd parity, 'C' the right half, and anything else even parity. Digit 0 gives 0001101,
// 1110010 and 0100111 in that order.
QString digitCode(int digit, QChar set)
{
    const QString odd = QString::fromLatin1(oddParityCodes[size_t(digit)]);
    if (set == u'A')
        return odd;
    QString right;
    for (QChar module : odd)
        right += module == u'0' ? u'1' : u'0';
    if (set == u'C')
        return right;
    std::reverse(right.begin(), right.end());
    return right;
}

} // namespace

QString ean13Modules(const QString& digits)
{
    if (!hasTwelveDigitsAfterFirst(digits))
        throw ZelmarError(QStringLiteral("'%1' is not a valid integer value").arg(digits));

    // A first character that is not a digit selects the pattern of 0.
    const int first = isAsciiDigit(digits[0]) ? digits[0].digitValue() : 0;
    const QString sets = QString::fromLatin1(leftParityPatterns[size_t(first)]) + QStringLiteral("CCCCCC");
    QString modules = QStringLiteral("101");
    // For a first digit of 5 the sets start "ABBAAB", so the second digit uses A and the third B.
    // The guards and digits add up to 3 + 42 + 5 + 42 + 3 = 95 modules.
    for (qsizetype i = 1; i < 13; ++i) {
        modules += digitCode(digits[i].digitValue(), sets[i - 1]);
        if (i == 6)
            modules += QStringLiteral("01010");
    }
    return modules + QStringLiteral("101");
}

void DrawEan13(const QString& digits, QPainter& painter)
{
    const QString modules = ean13Modules(digits);
    painter.setBrush(Qt::white);
    for (qsizetype k = 0; k < modules.size(); ++k) {
        // Spaces are drawn too, in white. The painter's pen and brush stay changed afterwards.
        painter.setPen(modules[k] == u'1' ? Qt::black : Qt::white);
        const int x = 10 + int(k);
        painter.drawLine(x, 0, x, 85);
    }
}

} // namespace zelmar::reports
