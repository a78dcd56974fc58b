/*
 * Reads the products to restock with one fixed statement.
 */
#include "reports/definitions/MinimumStockRows.h"

namespace zelmar::reports {

std::vector<ListedProduct> readMinimumStockRows(Connection& connection)
{
    // A null ESTGERAL or MINIMO makes the comparison unknown, so that product is not listed.
    return readListedProducts(connection, QStringLiteral("SELECT CODIGO, NOME, UNIDADE, ESTGERAL, MINIMO, CUSTO, CLASSE "
                                                         "FROM PRODUTOS WHERE ESTGERAL < MINIMO ORDER BY CLASSE, NOME, CODIGO"));
}

} // namespace zelmar::reports
