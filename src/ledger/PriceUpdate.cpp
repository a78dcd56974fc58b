/*
 * Raises or lowers one price column by a percentage, for one product group or for all products.
 */
#include "ledger/PriceUpdate.h"

#include "data/Connection.h"

namespace zelmar {

QString allGroupsCode() { return QStringLiteral("000000"); }

int updatePrices(Connection& connection, PriceColumn column, double percent, const QString& groupCode)
{
    // A column name cannot be a bound parameter, so each column has its own statement.
    const QString sql = column == PriceColumn::Sale
        ? QStringLiteral("UPDATE PRODUTOS SET VALOR = COALESCE(VALOR, 0) * :FACTOR WHERE :TODOS = 1 OR CLASSE = :CLASSE")
        : QStringLiteral("UPDATE PRODUTOS SET CUSTO = COALESCE(CUSTO, 0) * :FACTOR WHERE :TODOS = 1 OR CLASSE = :CLASSE");
    const QVariantMap params{{QStringLiteral("FACTOR"), 1 + percent / 100},
                             {QStringLiteral("TODOS"), groupCode == allGroupsCode() ? 1 : 0},
                             {QStringLiteral("CLASSE"), groupCode}};
    return connection.inTransaction([&] { return connection.execute(sql, params).numRowsAffected(); });
}

} // namespace zelmar
