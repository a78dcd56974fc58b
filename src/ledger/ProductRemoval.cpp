/*
 * Deletes products, either one by its ID along with its ledger rows or those that have no code.
 */
#include "ledger/ProductRemoval.h"

#include "data/Connection.h"

namespace zelmar {

void removeProductWithLedger(Connection& connection, int productId)
{
    const QVariantMap product{{QStringLiteral("ID"), productId}};
    Transaction transaction(connection);
    // The ledger rows go first: their code is found through the PRODUTOS row, and once that is
    // deleted the subquery would match nothing.
    connection.execute(QStringLiteral("DELETE FROM ESTFIC WHERE TRIM(CODIGO) = "
                                      "(SELECT TRIM(CODIGO) FROM PRODUTOS WHERE ID = :ID)"),
                       product);
    connection.execute(QStringLiteral("DELETE FROM PRODUTOS WHERE ID = :ID"), product);
    transaction.commit();
}

void removeProductsWithoutCode(Connection& connection)
{
    connection.execute(QStringLiteral("DELETE FROM PRODUTOS WHERE CODIGO IS NULL"));
}

} // namespace zelmar
