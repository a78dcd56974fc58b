#pragma once

#include <QChar>
#include <QDate>
#include <QLocale>
#include <QString>
#include <optional>

namespace zelmar {

// The separator of a locale's short date format: its first character that is not part of a field, a blank
// or a quote; "/" when it has none.
QChar dateSeparatorOf(const QLocale& locale);
QChar systemDateSeparator();

// Reads a date typed as day/month/year in the short date format "dd/mm/yy", the parts separated by "/" or
// by the system date separator. A year of one or two digits falls from 50 years before to 49 years after
// today's year; a four-digit year is taken as it is. Unfilled places of the date mask make the text invalid.
std::optional<QDate> parseShortDate(const QString& text, const QDate& today = QDate::currentDate(),
                                    QChar systemSeparator = systemDateSeparator());

// What a refused date says: "'31/02/24' não é uma data válida".
QString notADateText(const QString& text);

// "dd/mm/yy" with "/", whatever the system's settings.
QString formatShortDate(const QDate& date);

} // namespace zelmar
