/*
 * Rebuilds the products' general stock counters from the ledger. The transaction is obtained
 * first, through repeated short waits, and every later read and write goes through it. All
 * counters are zeroed, the product keys and the grouped balances are read into memory, and the two
 * are joined on the trimmed code, so that only products with a non-zero balance need a second
 * update. Leaving before the commit drops the transaction, and the zeroing is undone with it.
 */
#include "ledger/InventoryRebuild.h"

#include "data/ProtectedWriteTransaction.h"
#include "ledger/LedgerBalance.h"
#include "ledger/LedgerSumsByProduct.h"

#include <QHash>

#include <memory>
#include <utility>
#include <vector>

namespace zelmar {

namespace {

// How long one wait for the products table lasts before the caller hears of it again.
constexpr int kWaitReportSeconds = 1;

struct ProductKey {
    int id = 0;
    QString code;
};

std::vector<ProductKey> readProductKeys(ProtectedWriteTransaction& transaction)
{
    std::vector<ProductKey> products;
    transaction.forEachRow(QStringLiteral("SELECT ID, CODIGO FROM PRODUTOS"), {}, [&](const QVariantList& row) {
        products.push_back({row[0].toInt(), row[1].toString().trimmed()});
    });
    return products;
}

// Codes that differ only by blanks are one product's.
QHash<QString, double> ledgerBalances(ProtectedWriteTransaction& transaction, const QDate& date)
{
    QHash<QString, double> balances;
    transaction.forEachRow(
        ledgerSumsByProductSql(), {{QStringLiteral("INICIO"), ledgerStartDate()}, {QStringLiteral("FIM"), date}},
        [&](const QVariantList& row) {
            // Added, not assigned: the statement groups by the raw CODIGO, so two groups can trim
            // to one key. Entries 10 and exits 4 under "A1" with entries 3 under " A1" give 9.
            balances[row[0].toString().trimmed()] += LedgerSums{row[1].toDouble(), row[2].toDouble()}.balance();
        });
    return balances;
}

// The transaction once it holds the products table; nullptr when the caller cancelled the wait.
std::unique_ptr<ProtectedWriteTransaction> holdProducts(Connection& connection, const RebuildProgress& progress)
{
    for (;;) {
        auto transaction =
            ProtectedWriteTransaction::tryStart(connection, {QStringLiteral("PRODUTOS")}, kWaitReportSeconds);
        if (transaction)
            return transaction;
        // Without a callback, only getting the table or an exception ends the wait.
        if (progress && !progress(0, 0))
            return nullptr;
    }
}

} // namespace

RebuildOutcome rebuildStockCounters(Connection& connection, const QDate& date, const RebuildProgress& progress)
{
    RebuildOutcome outcome;
    const std::unique_ptr<ProtectedWriteTransaction> transaction = holdProducts(connection, progress);
    if (!transaction)
        return outcome;
    transaction->execute(QStringLiteral("UPDATE PRODUTOS SET ESTGERAL = 0"));
    const std::vector<ProductKey> products = readProductKeys(*transaction);
    const QHash<QString, double> balances = ledgerBalances(*transaction, date);

    const QString update = QStringLiteral("UPDATE PRODUTOS SET ESTGERAL = :ESTGERAL WHERE ID = :ID");
    const int total = int(products.size());
    int rebuilt = 0;
    for (const ProductKey& product : products) {
        // A product without ledger rows up to the date is missing from the hash and gets 0, which
        // the first UPDATE has already written.
        const double balance = balances.value(product.code, 0.0);
        if (balance != 0.0)
            transaction->execute(update, {{QStringLiteral("ESTGERAL"), balance}, {QStringLiteral("ID"), product.id}});
        // Products that needed no update count too, so the progress ends at the total.
        ++rebuilt;
        if (progress && !progress(rebuilt, total))
            return outcome; // rolled back with the transaction
    }
    transaction->commit();
    outcome.completed = true;
    outcome.products = rebuilt;
    return outcome;
}

} // namespace zelmar
