/*
 * Rewrites the stock counters of expired products and then lists those with stock left.
 */
#include "reports/definitions/ExpiredValidityRows.h"

#include "data/Connection.h"
#include "ledger/ExpiredStock.h"

namespace zelmar::reports {

std::vector<ListedProduct> rewriteAndReadExpiredProducts(Connection& connection, const QDate& before)
{
    return connection.inTransaction([&] {
        // Must come before the read, which filters on the counter.
        rewriteExpiredStock(connection, before);
        // The comparison is strict: a product valid until the date itself is left out, as is one
        // without a validity date.
        return readListedProducts(connection,
                                  QStringLiteral("SELECT CODIGO, NOME, UNIDADE, VALIDADE, ESTOQUE, CLASSE FROM PRODUTOS "
                                                 "WHERE VALIDADE < :DATA AND ESTOQUE <> 0 ORDER BY CLASSE, NOME, CODIGO"),
                                  {{QStringLiteral("DATA"), before}});
    });
}

} // namespace zelmar::reports
