/*
 * Turns posting requests into rows of the ESTFIC ledger and matching changes to the counters in
 * PRODUTOS. postTogether opens the transaction and draws the ledger numbers, postOnce handles one
 * request at a time, and the helpers in the unnamed namespace lock, read, insert and update
 * through the same connection. What a posting writes is decided by the PostingRules of its kind,
 * not by the kind itself, except for the text of the initial stock. The order inside postOnce
 * matters: the product is locked, then the balance is read, and only then is the ledger row
 * inserted, because the balance must not contain the movement being posted.
 */
#include "ledger/StockPosting.h"

#include "data/ConflictRetry.h"
#include "data/Connection.h"
#include "data/DatabaseError.h"
#include "ledger/LedgerBalance.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace zelmar {

namespace {

// An unset optional becomes an invalid QVariant, so the column is left empty instead of receiving
// a default such as 0.
template <typename T>
QVariant orNull(const std::optional<T>& value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

struct LockedProduct {
    int id = 0;
    QVariant stock;   // ESTGERAL
    QVariant average; // MEDIO
    QVariant cost;    // CUSTO
    double minimum = 0;
};

// The product row, locked for this transaction; a conflict with another posting may show only on fetch.
std::optional<LockedProduct> lockProduct(Connection& connection, const QString& code)
{
    QSqlQuery query = connection.execute(lockProductSql(), {{QStringLiteral("CODIGO"), code}});
    std::optional<LockedProduct> product;
    if (query.next())
        product = LockedProduct{query.value(0).toInt(), query.value(1), query.value(2), query.value(3),
                                query.value(4).toDouble()};
    // next() returns false both when there is no such product and when the fetch fails, and only
    // lastError() tells them apart. Without this check a lock conflict would pass for an unknown
    // product, and the ledger row would be written without its counters.
    if (query.lastError().isValid())
        throw DatabaseError::from(query.lastError());
    query.finish();
    return product;
}

// Call it only when the rules ask for a figure: whatever is not one of the two named here, None
// included, ends in the one-decimal branch. With a balance to date of 12.34, BalanceToDate gives
// 12.34 and the last branch 12.3.
double stockFigure(Connection& connection, const QString& code, StockFigure figure)
{
    if (figure == StockFigure::FullBalanceThreeDecimals)
        return roundedAsShown(QStringLiteral("###0.000"), fullLedgerSums(connection, code).balance());
    const double toDate = ledgerSumsToDate(connection, code, QDate::currentDate()).balance();
    return figure == StockFigure::BalanceToDate ? toDate : roundedAsShown(QStringLiteral("0.0"), toDate);
}

// An unset unit cost is written as 0, while LedgerValue::None leaves VALOR empty. ProductCost is
// the CUSTO read with the lock, before this posting changes any counter.
QVariant ledgerValue(const PostingRules& rules, const PostingRequest& request, const std::optional<LockedProduct>& product)
{
    switch (rules.ledgerValue) {
    case LedgerValue::UnitCost: return request.unitCost.value_or(0.0);
    case LedgerValue::ProductCost: return product ? product->cost.toDouble() : 0.0;
    case LedgerValue::None: return QVariant();
    }
    return QVariant();
}

// The quantity goes to one side only and the other column stays empty: an exit of 5 writes SAIDA
// 5, not ENTRADA -5.
void insertLedgerRow(Connection& connection, int id, const QString& code, const PostingRules& rules,
                     const PostingRequest& request, const QString& history, const QVariant& value)
{
    connection.execute(insertLedgerRowSql(),
                       {{QStringLiteral("ID"), id},
                        {QStringLiteral("CODIGO"), code},
                        {QStringLiteral("DATA"), orNull(request.date)},
                        {QStringLiteral("HISTORICO"), history.left(30)},
                        {QStringLiteral("ENTRADA"), rules.entry ? QVariant(request.quantity) : QVariant()},
                        {QStringLiteral("SAIDA"), rules.entry ? QVariant() : QVariant(request.quantity)},
                        {QStringLiteral("NFISCAL"), orNull(request.document)},
                        {QStringLiteral("PEDIDO"), orNull(request.supplier)},
                        {QStringLiteral("VALOR"), value},
                        {QStringLiteral("CLIENTE"), orNull(request.client)},
                        {QStringLiteral("CCUSTO"), orNull(request.costCentre)}});
}

// The counters the posting changes, computed from the row as it was locked.
QVariantMap counterChanges(const PostingRules& rules, const PostingRequest& request, const LockedProduct& product,
                           std::optional<double> figure)
{
    QVariantMap changes;
    const double q = request.quantity;
    const double c = request.unitCost.value_or(0.0);
    // Add and Subtract start from the stored ESTGERAL, while Realign ignores it and builds on the
    // ledger. With ESTGERAL 8, a balance of 10 and an exit of 3, Subtract gives 5 and Realign
    // gives 7.
    switch (rules.stock) {
    case StockChange::Add: changes[QStringLiteral("ESTGERAL")] = product.stock.toDouble() + q; break;
    case StockChange::Subtract: changes[QStringLiteral("ESTGERAL")] = product.stock.toDouble() - q; break;
    case StockChange::Set: changes[QStringLiteral("ESTGERAL")] = q; break;
    // The figure is the balance to date before this row, read under the lock.
    case StockChange::Realign: changes[QStringLiteral("ESTGERAL")] = figure.value_or(0.0) + (rules.entry ? q : -q); break;
    case StockChange::None: break;
    }
    // The old average is weighed with the ledger figure, not with ESTGERAL. When averageCost gives
    // no value, MEDIO stays out of the map and keeps what it holds.
    if (rules.averageCost)
        if (const auto average = averageCost(product.average.toDouble(), figure.value_or(0.0), q, c))
            changes[QStringLiteral("MEDIO")] = *average;
    if (rules.setsCost)
        changes[QStringLiteral("CUSTO")] = c;
    // This VALOR is the product's sale price in PRODUTOS; the VALOR of the ledger row comes from
    // ledgerValue.
    if (rules.setsSalePrice && request.salePrice)
        changes[QStringLiteral("VALOR")] = *request.salePrice;
    return changes;
}

// Each key serves as both column and parameter name: CUSTO and MEDIO give "CUSTO = :CUSTO, MEDIO =
// :MEDIO". The keys become part of the statement's text, so they must be fixed column names, as
// counterChanges supplies them.
void updateProduct(Connection& connection, int id, QVariantMap changes)
{
    // Without a change the SET list would be empty and the statement invalid.
    if (changes.isEmpty())
        return;
    QStringList assignments;
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        assignments << it.key() + QStringLiteral(" = :") + it.key();
    // Added after the assignments are built, so that ID is bound for the WHERE clause but not
    // assigned.
    changes[QStringLiteral("ID")] = id;
    connection.execute(QStringLiteral("UPDATE PRODUTOS SET ") + assignments.join(QStringLiteral(", "))
                           + QStringLiteral(" WHERE ID = :ID"),
                       changes);
}

} // namespace

// lockProduct reads these columns by position, 0 to 4, so the two must change together.
QString lockProductSql()
{
    return QStringLiteral("SELECT ID, ESTGERAL, MEDIO, CUSTO, MINIMO FROM PRODUTOS WHERE CODIGO = :CODIGO ROWS 1 WITH LOCK");
}

// The parameter names are the keys insertLedgerRow binds; a column added here needs its value
// there.
QString insertLedgerRowSql()
{
    return QStringLiteral(
        "INSERT INTO ESTFIC (ID, CODIGO, DATA, HISTORICO, ENTRADA, SAIDA, NFISCAL, PEDIDO, VALOR, CLIENTE, CCUSTO) "
        "VALUES (:ID, :CODIGO, :DATA, :HISTORICO, :ENTRADA, :SAIDA, :NFISCAL, :PEDIDO, :VALOR, :CLIENTE, :CCUSTO)");
}

StockPosting::StockPosting(Connection& connection, int maxAttempts) : connection_(connection), maxAttempts_(maxAttempts) {}

PostingResult StockPosting::post(const PostingRequest& request, const WrittenWithPostings& alsoWrite)
{
    return postTogether({request}, alsoWrite).front();
}

std::vector<PostingResult> StockPosting::postTogether(const std::vector<PostingRequest>& requests,
                                                      const WrittenWithPostings& alsoWrite)
{
    std::vector<int> ledgerIds;
    return retryingConflicts(maxAttempts_, [&](int attempt) {
        Transaction transaction(connection_);
        // Drawn inside the posting's transaction (the generator moves on whatever happens to it), once:
        // a posting that starts again keeps its numbers.
        while (ledgerIds.size() < requests.size())
            ledgerIds.push_back(connection_.drawId(QStringLiteral("EstFic")));
        // Built anew on each attempt, since figures read in an attempt that conflicted may no
        // longer hold.
        std::vector<PostingResult> results;
        for (std::size_t i = 0; i < requests.size(); ++i)
            results.push_back(postOnce(requests[i], ledgerIds[i]));
        if (alsoWrite)
            alsoWrite(results);
        transaction.commit();
        // Filled in after the commit, so alsoWrite still sees 0 attempts in the results it is
        // given.
        for (PostingResult& result : results)
            result.attempts = attempt;
        return results;
    });
}

PostingResult StockPosting::postOnce(const PostingRequest& request, int ledgerId)
{
    const PostingRules& rules = postingRules(request.kind);
    const QString code = request.productCode.trimmed();
    const QString history = request.kind == PostingKind::InitialStock ? initialStockHistory() : request.history;

    PostingResult result;
    result.ledgerId = ledgerId;
    // Two requests for the same product in one call build on each other, because the second lock
    // reads what the first has already updated in this transaction: ESTGERAL 10 with exits of 2
    // and 3 goes to 8 and then to 5.
    const std::optional<LockedProduct> product = lockProduct(connection_, code);
    result.productFound = product.has_value();
    // S is read after the lock, so every posting committed before it on this product is counted.
    if (product && rules.figure != StockFigure::None)
        result.stockFigure = stockFigure(connection_, code, rules.figure);
    if (product && rules.minimumWarning)
        result.minimumWarning = minimumStockCheck(product->minimum, result.stockFigure.value_or(0.0), request.quantity);

    insertLedgerRow(connection_, ledgerId, code, rules, request, history, ledgerValue(rules, request, product));
    if (product && rules.changesProduct())
        updateProduct(connection_, product->id, counterChanges(rules, request, *product, result.stockFigure));
    return result;
}

} // namespace zelmar
