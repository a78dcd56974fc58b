#include "ledger/InventoryRebuild.h"

#include "data/Connection.h"
#include "data/DatabaseError.h"
#include "ledger/LedgerBalance.h"
#include "ledger/LedgerSumsByProduct.h"

#include <QHash>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <algorithm>
#include <utility>
#include <vector>

namespace zelmar {

namespace {

struct ProductKey {
    int id = 0;
    QString code;
};

std::vector<ProductKey> readProductKeys(Connection& connection)
{
    QSqlQuery query = connection.execute(QStringLiteral("SELECT ID, CODIGO FROM PRODUTOS"));
    std::vector<ProductKey> products;
    while (query.next())
        products.push_back({query.value(0).toInt(), query.value(1).toString().trimmed()});
    if (query.lastError().isValid())
        throw DatabaseError::from(query.lastError());
    query.finish();
    return products;
}

// One attempt in the open transaction; false when the progress cancelled it.
bool rebuildOnce(Connection& connection, const QDate& date, const RebuildProgress& progress, int& rebuilt)
{
    // Zeroing every counter first is the lock: from here no posting can change a product until the commit.
    connection.execute(QStringLiteral("UPDATE PRODUTOS SET ESTGERAL = 0"));
    const std::vector<ProductKey> products = readProductKeys(connection);
    QHash<QString, double> balances;
    for (const ProductLedgerSums& row : ledgerSumsByProduct(connection, ledgerStartDate(), date))
        balances.insert(row.code, row.sums.balance());

    const QString update = QStringLiteral("UPDATE PRODUTOS SET ESTGERAL = :ESTGERAL WHERE ID = :ID");
    const int total = int(products.size());
    rebuilt = 0;
    for (const ProductKey& product : products) {
        const double balance = balances.value(product.code, 0.0);
        if (balance != 0.0)
            connection.executeReused(update,
                                     {{QStringLiteral("ESTGERAL"), balance}, {QStringLiteral("ID"), product.id}});
        ++rebuilt;
        if (progress && !progress(rebuilt, total))
            return false;
    }
    return true;
}

} // namespace

RebuildOutcome rebuildStockCounters(Connection& connection, const QDate& date, const RebuildProgress& progress,
                                    int maxAttempts)
{
    RebuildOutcome outcome;
    for (int attempt = 1;; ++attempt) {
        outcome.attempts = attempt;
        try {
            Transaction transaction(connection);
            if (!rebuildOnce(connection, date, progress, outcome.products)) {
                transaction.rollback();
                outcome.products = 0;
                return outcome;
            }
            transaction.commit();
            outcome.completed = true;
            return outcome;
        } catch (const DatabaseError& error) {
            if (!error.isUpdateConflict() || attempt >= maxAttempts)
                throw;
        }
        // A posting holds or has just changed a product: start again after a short random pause, so the
        // rebuild arrives at a moment when nobody holds a row.
        QThread::msleep(QRandomGenerator::global()->bounded(1 + 10 * std::min(attempt, 10)));
    }
}

} // namespace zelmar
