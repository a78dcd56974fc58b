/*
 * Reads the products of the price table in one statement. The condition's text and its parameters
 * come from the same GroupCondition and must stay together; CODIGO settles the order of equal
 * names.
 */
#include "reports/definitions/SalePriceRows.h"

namespace zelmar::reports {

std::vector<ListedProduct> readSalePriceRows(Connection& connection, const QString& group)
{
    const GroupCondition where = groupCondition(group);
    return readListedProducts(connection,
                              QStringLiteral("SELECT CODIGO, REFERENCIA, NOME, UNIDADE, VALOR, CLASSE FROM PRODUTOS") + where.sql
                                  + QStringLiteral(" ORDER BY CLASSE, NOME, CODIGO"),
                              where.params);
}

} // namespace zelmar::reports
