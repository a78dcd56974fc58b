/*
 * Brings typed product codes to one spelling, so "12" and " 000012 " become the same key.
 */
#include "core/ProductCode.h"

#include "core/NumberFormat.h"

#include <QRegularExpression>

namespace zelmar {

QString normaliseProductCode(const QString& typed)
{
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
    const QString code = typed.trimmed();
    bool fits = false;
    const int number = code.toInt(&fits);
    // toInt settles the range and the pattern the form: 2147483648 does not fit and stays as
    // typed.
    if (fits && wholeNumber.match(code).hasMatch())
        return formatNumber(QStringLiteral("000000"), number);
    return code.toUpper();
}

} // namespace zelmar
