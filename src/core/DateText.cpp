/*
 * Converts between typed day/month/year text and QDate. Parsing unifies the separators, splits the
 * text into three parts, checks each as plain digits, widens a short year and leaves the calendar
 * check to QDate; a failure at any step gives nullopt.
 */
#include "core/DateText.h"

#include <QStringList>

namespace zelmar {

namespace {

// The window for short years: from 50 years before to 49 years after the reference year.
int expandShortYear(int shortYear, int referenceYear)
{
    // With reference year 2024 the earliest year is 1974 and the century base 1900: 80 gives 1980,
    // while 30 gives 1930, which is too early and becomes 2030.
    const int earliest = referenceYear - 50;
    int year = earliest - earliest % 100 + shortYear;
    if (year < earliest)
        year += 100;
    return year;
}

std::optional<int> readNumber(const QString& part, qsizetype minLength, qsizetype maxLength)
{
    if (part.size() < minLength || part.size() > maxLength)
        return std::nullopt;
    // Only ASCII digits pass, so signs and mask blanks are refused.
    for (QChar c : part)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    return part.toInt();
}

} // namespace

QChar dateSeparatorOf(const QLocale& locale)
{
    // For example, "dd.MM.yyyy" yields the point.
    for (QChar c : locale.dateFormat(QLocale::ShortFormat))
        if (!c.isLetter() && !c.isSpace() && c != u'\'')
            return c;
    return u'/';
}

QChar systemDateSeparator()
{
    return dateSeparatorOf(QLocale::system());
}

std::optional<QDate> parseShortDate(const QString& text, const QDate& today, QChar systemSeparator)
{
    QString normalised = text;
    normalised.replace(systemSeparator, u'/');
    const QStringList parts = normalised.split(u'/');
    if (parts.size() != 3)
        return std::nullopt;
    const auto day = readNumber(parts[0], 1, 2);
    const auto month = readNumber(parts[1], 1, 2);
    const QString& yearText = parts[2];
    // Three digits fit neither the short nor the four-digit form of a year.
    if (!day || !month || yearText.size() == 3)
        return std::nullopt;
    auto year = readNumber(yearText, 1, 4);
    if (!year)
        return std::nullopt;
    if (yearText.size() <= 2)
        year = expandShortYear(*year, today.year());
    // Rejects days the month lacks, such as 31/02.
    const QDate date(*year, *month, *day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString notADateText(const QString& text) { return QStringLiteral("'%1' não é uma data válida").arg(text); }

QString formatShortDate(const QDate& date)
{
    return date.toString(QStringLiteral("dd/MM/yy"));
}

} // namespace zelmar
