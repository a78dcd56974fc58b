/*
 * Reads the products of one group or of all of them, leaving the sorting to the database.
 */
#include "reports/definitions/GeneralListRows.h"

namespace zelmar::reports {

std::vector<ListedProduct> readGeneralListRows(Connection& connection, const QString& group, bool byName)
{
    // Holds the condition's text and its parameters, which have to be passed on together.
    const GroupCondition where = groupCondition(group);
    return readListedProducts(connection,
                              QStringLiteral("SELECT CODIGO, NOME, UNIDADE, CLASSE FROM PRODUTOS") + where.sql
                                  + (byName ? QStringLiteral(" ORDER BY CLASSE, NOME, CODIGO") : QStringLiteral(" ORDER BY CLASSE, CODIGO")),
                              where.params);
}

} // namespace zelmar::reports
