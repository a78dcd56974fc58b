/*
 * Recomputes a stock counter from the ledger inside the database, with one correlated UPDATE that
 * brings no rows to the program.
 */
#include "ledger/ExpiredStock.h"

#include "data/Connection.h"

#include <QSqlQuery>

namespace zelmar {

QString rewriteExpiredStockSql()
{
    // A product whose VALIDADE is null fails the comparison and keeps its ESTOQUE.
    return QStringLiteral("UPDATE PRODUTOS P SET ESTOQUE = "
                          "(SELECT COALESCE(SUM(E.ENTRADA), 0) - COALESCE(SUM(E.SAIDA), 0) FROM ESTFIC E "
                          "WHERE E.CODIGO = P.CODIGO PLAN (E INDEX (IDX_ESTFIC_CODIGO_DATA))) "
                          "WHERE P.VALIDADE < :DATA");
}

int rewriteExpiredStock(Connection& connection, const QDate& before)
{
    const QSqlQuery query = connection.execute(rewriteExpiredStockSql(), {{QStringLiteral("DATA"), before}});
    return query.numRowsAffected();
}

} // namespace zelmar
