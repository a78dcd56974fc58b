/*
 * Writes codes and names into selection entries and reads the code back out of an entry; both
 * directions have to use the same digit count.
 */
#include "reports/definitions/CodeNameChoices.h"

#include "core/NumberFormat.h"
#include "reports/definitions/RowQuery.h"

#include <QSqlQuery>

namespace zelmar::reports {

QStringList codeNameChoices(Connection& connection, const QString& sql, int digits, const QString& separator,
                            int nameLength)
{
    // Six digits give the pattern 000000, which turns code 42 into 000042.
    const QString pattern(digits, u'0');
    QStringList choices;
    forEachRow(connection, sql, {}, [&](const QSqlQuery& query) {
        const QString name = query.value(1).toString();
        choices << formatNumber(pattern, query.value(0).toInt()) + separator
                       + (nameLength > 0 ? name.left(nameLength) : name);
    });
    return choices;
}

// Text that isn't a number, an empty entry included, gives 0.
int codeOfChoice(const QString& choice, int digits) { return choice.left(digits).trimmed().toInt(); }

} // namespace zelmar::reports
