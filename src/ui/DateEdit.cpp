/*
 * A line edit with a digit mask, its text turned into a date and back by the short-date functions.
 */
#include "ui/DateEdit.h"

#include "core/DateText.h"

namespace zelmar {

DateEdit::DateEdit(QWidget* parent) : QLineEdit(parent)
{
    setInputMask(QStringLiteral("99/99/99;_"));
}

bool DateEdit::isBlank() const
{
    // The mask's slashes are part of text() even when nothing is typed, so they go before the
    // test.
    QString digits = text();
    digits.remove(QLatin1Char('/'));
    return digits.trimmed().isEmpty();
}

std::optional<QDate> DateEdit::date() const { return parseShortDate(text()); }

void DateEdit::setDate(const QDate& date) { setText(date.isValid() ? formatShortDate(date) : QString()); }

} // namespace zelmar
