/*
 * Small text helpers that answer with strings: "S" or "N" for tests, quoted dates for queries,
 * padded text for fixed-width output. Dates and numbers are read by parseShortDate and
 * parseNumber, so the tests and the conversions accept the same dates.
 */
#include "core/Routines.h"

#include "core/DateText.h"
#include "core/NumberFormat.h"
#include "core/ZelmarError.h"

namespace zelmar {

namespace {

QDate dateOrThrow(const QString& text)
{
    const auto date = parseShortDate(text);
    if (!date)
        throw ZelmarError(notADateText(text));
    return *date;
}

QString quotedQueryDate(const QDate& date, QChar separator)
{
    QString text = date.toString(QStringLiteral("MM")) + separator + date.toString(QStringLiteral("dd")) + separator
        + date.toString(QStringLiteral("yyyy"));
    // The separator can come from the system settings; doubling a quote keeps it from ending the
    // literal early.
    return u'\'' + text.replace(u'\'', QStringLiteral("''")) + u'\'';
}

} // namespace

QString RightTest(int rights, int bit)
{
    QString answer = QStringLiteral("N");
    int rest = rights;
    // Takes the weights off from the largest down. With rights 5 and bit 4, 128 to 8 are skipped,
    // 4 fits and gives "S", and the rest of 1 is left for the test after the loop.
    for (int weight : {128, 64, 32, 16, 8, 4, 2}) {
        if (rest >= weight) {
            rest -= weight;
            if (bit == weight)
                answer = QStringLiteral("S");
        }
    }
    if (rest == 1 && bit == 1)
        answer = QStringLiteral("S");
    return answer;
}

QString DateToQueryText(const QString& text)
{
    return quotedQueryDate(dateOrThrow(text), u'/');
}

QString DateToQueryTextSep(const QString& text)
{
    return quotedQueryDate(dateOrThrow(text), systemDateSeparator());
}

QString IsDateText(const QString& text)
{
    return parseShortDate(text) ? QStringLiteral("S") : QStringLiteral("N");
}

QString IsNumberText(const QString& text)
{
    return parseNumber(text) ? QStringLiteral("S") : QStringLiteral("N");
}

QString RightAlignNumber(const QString& pattern, int width, double value)
{
    // The length of this string is the padding limit: a 5-character number at width 30 comes out
    // 24 long.
    static const QString blanks(19, u' ');
    const QString number = formatNumber(pattern, value);
    const qsizetype missing = width - number.size();
    return missing > 0 ? blanks.left(missing) + number : number;
}

QString FixedWidthText(const QString& text, int width)
{
    // QString::left returns the whole string for a negative count, so the width is raised to 0
    // first.
    return (text + RepeatText(QStringLiteral(" "), 150)).left(qMax(width, 0));
}

QString RepeatText(const QString& text, int count)
{
    QString result;
    for (int i = 0; i < count; ++i)
        result += text;
    return result;
}

} // namespace zelmar
