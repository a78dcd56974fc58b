/*
 * Runs a stock count from its opening to its posting. Opening stores each product's ledger balance
 * as the expected quantity, counting adds up what is found, and posting turns the differences into
 * ledger rows and closes the count. ABERTA holds the group while a count is open and NULL once it
 * is posted. VERSAO moves with each change, so a posting built on an earlier reading is refused.
 * Opening and counting each run in a transaction inside the conflict retry, so a new attempt reads
 * everything again.
 */
#include "ledger/StockCount.h"

#include "data/ConflictRetry.h"
#include "data/Connection.h"
#include "data/DatabaseError.h"
#include "data/SystemLog.h"
#include "ledger/LedgerBalance.h"
#include "ledger/LedgerSumsByProduct.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace zelmar {

namespace {

constexpr int kAttempts = 200;
// The same value as allGroupsCode(); in ABERTA it marks an open count of all products.
const QString kEveryProduct = QStringLiteral("000000");

// The driver may report a failure, a conflict among them, only when a row is fetched.
bool fetched(QSqlQuery& query)
{
    const bool found = query.next();
    // next() returns false both when the rows end and when the fetch fails. Without this test a
    // conflict would pass for an empty result, and a check such as the one for an open count would
    // wrongly find none.
    if (query.lastError().isValid())
        throw DatabaseError::from(query.lastError());
    return found;
}

QString groupText(const QString& group)
{
    return group == kEveryProduct ? QStringLiteral("todos os produtos") : QStringLiteral("grupo ") + group;
}

// GERAID's one row stands for the right to open a count: workstations opening counts take turns, so two counts
// that take in the same products cannot both see none open.
void takeTurnToOpen(Connection& connection)
{
    // The row lock lasts until the surrounding transaction ends, so this must run in the
    // transaction that inserts the count and before the check for an open one.
    QSqlQuery lock = connection.execute(QStringLiteral("SELECT UNICA FROM GERAID ROWS 1 WITH LOCK"));
    fetched(lock);
    lock.finish();
}

void refuseOverlappingCount(Connection& connection, const QString& group)
{
    QString sql = QStringLiteral("SELECT FIRST 1 ID, ABERTA FROM CONTAGEM WHERE ABERTA IS NOT NULL");
    QVariantMap params;
    // A count of all products clashes with any open count. A group's count clashes only with one
    // of the same group or of all products, so two different groups may be open together.
    if (group != kEveryProduct) {
        sql += QStringLiteral(" AND (ABERTA = :CLASSE OR ABERTA = :TODOS)");
        params = {{QStringLiteral("CLASSE"), group}, {QStringLiteral("TODOS"), kEveryProduct}};
    }
    QSqlQuery open = connection.execute(sql, params);
    if (!fetched(open))
        return;
    // The text is built before the query is finished, while its row can still be read.
    const QString text = QStringLiteral("Já existe uma contagem aberta com estes produtos: nº %1 (%2).")
                             .arg(open.value(0).toInt())
                             .arg(groupText(open.value(1).toString().trimmed()));
    open.finish();
    throw StockCountRefused(text);
}

QStringList productCodesOf(Connection& connection, const QString& group)
{
    // Codes are trimmed before DISTINCT, so rows whose codes differ only in outer blanks make one
    // count item.
    QString sql = QStringLiteral("SELECT DISTINCT TRIM(CODIGO) FROM PRODUTOS WHERE CODIGO IS NOT NULL");
    QVariantMap params;
    if (group != kEveryProduct) {
        sql += QStringLiteral(" AND CLASSE = :CLASSE");
        params = {{QStringLiteral("CLASSE"), group}};
    }
    QSqlQuery query = connection.execute(sql, params);
    QStringList codes;
    while (fetched(query))
        if (const QString code = query.value(0).toString(); !code.isEmpty())
            codes << code;
    query.finish();
    return codes;
}

int openOnce(Connection& connection, const QString& group, const QDate& date, const QString& operatorName)
{
    return connection.inTransaction([&] {
        takeTurnToOpen(connection);
        refuseOverlappingCount(connection, group);
        const int number = connection.drawId(QStringLiteral("CONTAGEM"));
        // The group is written twice because the columns part ways later: closeCount clears ABERTA
        // and leaves CLASSE, which still tells what was counted. The version starts at 0.
        connection.execute(QStringLiteral("INSERT INTO CONTAGEM (ID, DATA, CLASSE, ABERTA, ABERTURA, OPERADOR, VERSAO) "
                                          "VALUES (:ID, :DATA, :CLASSE, :CLASSE2, CURRENT_TIMESTAMP, :OPERADOR, 0)"),
                           {{QStringLiteral("ID"), number},
                            {QStringLiteral("DATA"), date},
                            {QStringLiteral("CLASSE"), group},
                            {QStringLiteral("CLASSE2"), group},
                            {QStringLiteral("OPERADOR"), operatorName.left(15)}});
        // The balances read in this transaction are the ones of the moment the count opens.
        QHash<QString, double> balances;
        // The sums stop at the count's date, so a movement dated later is not part of the expected
        // quantity.
        for (const ProductLedgerSums& sums : ledgerSumsByProduct(connection, ledgerStartDate(), date))
            balances.insert(sums.code, sums.sums.balance());
        // A product with no ledger sums is expected at 0. CONTADO is not filled here, because NULL
        // there means not counted yet, which differs from a counted 0.
        for (const QString& code : productCodesOf(connection, group))
            connection.executeReusedInOrder(QStringLiteral("INSERT INTO CONTAGEMITEM (ID, CONTAGEM, CODIGO, ESPERADO) "
                                                           "VALUES (NEXT VALUE FOR CONTAGEMITEM, ?, ?, ?)"),
                                            {number, code, balances.value(code, 0.0)});
        return number;
    });
}

// Every change of a count's quantities moves its version, in the transaction of the change; a count no longer
// open refuses it.
void markCountChanged(Connection& connection, int count)
{
    // The test for an open count and the change are one statement, so the count cannot be posted
    // between the two.
    QSqlQuery changed = connection.execute(
        QStringLiteral("UPDATE CONTAGEM SET VERSAO = VERSAO + 1 WHERE ID = :ID AND ABERTA IS NOT NULL"),
        {{QStringLiteral("ID"), count}});
    if (changed.numRowsAffected() != 1)
        throw StockCountRefused(countAlreadyPostedText(count));
}

// Gives two answers: inCount tells whether the product belongs to the count, and the result tells
// whether it has been counted. A nullopt with inCount true is a product still waiting.
std::optional<double> countedOf(Connection& connection, int count, const QString& code, bool& inCount)
{
    QSqlQuery item = connection.execute(
        QStringLiteral("SELECT CONTADO FROM CONTAGEMITEM WHERE CONTAGEM = :CONTAGEM AND CODIGO = :CODIGO"),
        {{QStringLiteral("CONTAGEM"), count}, {QStringLiteral("CODIGO"), code}});
    inCount = fetched(item);
    std::optional<double> counted;
    if (inCount && !item.value(0).isNull())
        counted = item.value(0).toDouble();
    item.finish();
    return counted;
}

bool productExists(Connection& connection, const QString& code)
{
    return connection
        .scalar(QStringLiteral("SELECT FIRST 1 1 FROM PRODUTOS WHERE CODIGO = :CODIGO"),
                {{QStringLiteral("CODIGO"), code}})
        .isValid();
}

// Closes the count as it was read; refused when it was posted or changed since.
void closeCount(Connection& connection, const StockCountHeader& header)
{
    QSqlQuery closed = connection.execute(
        QStringLiteral("UPDATE CONTAGEM SET ABERTA = NULL, LANCADA = CURRENT_TIMESTAMP, VERSAO = VERSAO + 1 "
                       "WHERE ID = :ID AND ABERTA IS NOT NULL AND VERSAO = :VERSAO"),
        {{QStringLiteral("ID"), header.number}, {QStringLiteral("VERSAO"), header.version}});
    if (closed.numRowsAffected() == 1)
        return;
    // Read only after a refusal, to choose the message: a NULL means the count was posted, while a
    // group still there means its version moved.
    const QVariant stillOpen = connection.scalar(QStringLiteral("SELECT ABERTA FROM CONTAGEM WHERE ID = :ID"),
                                                 {{QStringLiteral("ID"), header.number}});
    throw StockCountRefused(stillOpen.isNull()
                                ? countAlreadyPostedText(header.number)
                                : QStringLiteral("A contagem nº %1 foi mudada depois da revisão (outra estação "
                                                 "contou mais). Revise-a e lance de novo.")
                                      .arg(header.number));
}

// A product counted as expected gets no ledger row, but its counter is brought in line with the ledger as an
// adjusted one's is. A posting on it from another workstation after this transaction began makes the update
// conflict, and the whole posting starts again.
void realignUnadjustedCounters(Connection& connection, const std::vector<StockCountLine>& lines)
{
    QStringList codes;
    // countDifference is 0 for an uncounted line too, so the test on counted is what keeps the
    // counters of uncounted products from being touched.
    for (const StockCountLine& line : lines)
        if (line.counted && countDifference(line) == 0)
            codes << line.code;
    // The balance runs to today and not to the count's date, so later movements stay in the
    // counter. The loop below pairs codes and balances by index and needs one balance for each
    // code, in the same order.
    const std::vector<LedgerSums> balances = ledgerSumsToDate(connection, codes, QDate::currentDate());
    for (qsizetype i = 0; i < codes.size(); ++i)
        connection.executeReusedInOrder(QStringLiteral("UPDATE PRODUTOS SET ESTGERAL = ? WHERE CODIGO = ?"),
                                        {balances[std::size_t(i)].balance(), codes[i]});
}

} // namespace

int openStockCount(Connection& connection, const QString& group, const QDate& date, const QString& operatorName)
{
    // Today itself is accepted; an invalid date is refused with the same text as a future one.
    if (!date.isValid() || date > QDate::currentDate())
        throw StockCountRefused(QStringLiteral("A data da contagem não pode ser depois de hoje."));
    return retryingConflicts(kAttempts, [&](int) { return openOnce(connection, group, date, operatorName); });
}

CountedQuantity addCountedQuantity(Connection& connection, int count, const QString& code, double quantity)
{
    return retryingConflicts(kAttempts, [&](int) {
        return connection.inTransaction([&] {
            bool inCount = false;
            const std::optional<double> before = countedOf(connection, count, code, inCount);
            if (!inCount)
                return CountedQuantity{productExists(connection, code) ? CountedOutcome::NotInCount
                                                                       : CountedOutcome::UnknownProduct};
            // Comes after the membership check, so a code outside the count leaves the version
            // alone. The new version and the new quantity share a transaction, and neither is kept
            // without the other.
            markCountChanged(connection, count);
            // Quantities add up instead of replacing each other: 5 found in one place and 3 in
            // another give 8, returned with 5 as the quantity before. An earlier count of 0 still
            // makes this one CountedAgain.
            const double total = before.value_or(0.0) + quantity;
            connection.execute(
                QStringLiteral(
                    "UPDATE CONTAGEMITEM SET CONTADO = :CONTADO WHERE CONTAGEM = :CONTAGEM AND CODIGO = :CODIGO"),
                {{QStringLiteral("CONTADO"), total},
                 {QStringLiteral("CONTAGEM"), count},
                 {QStringLiteral("CODIGO"), code}});
            return CountedQuantity{before ? CountedOutcome::CountedAgain : CountedOutcome::Counted,
                                   before.value_or(0.0), total};
        });
    });
}

int setUncountedToZero(Connection& connection, int count)
{
    return retryingConflicts(kAttempts, [&](int) {
        return connection.inTransaction([&] {
            // The version moves even when no line is left uncounted, so a review read before this
            // call can no longer be posted.
            markCountChanged(connection, count);
            return connection
                .execute(QStringLiteral(
                             "UPDATE CONTAGEMITEM SET CONTADO = 0 WHERE CONTAGEM = :CONTAGEM AND CONTADO IS NULL"),
                         {{QStringLiteral("CONTAGEM"), count}})
                .numRowsAffected();
        });
    });
}

// Above 0 is a surplus, below 0 a shortage. An uncounted line gives 0 just like a matching one, so
// callers that must tell them apart look at counted first.
double countDifference(const StockCountLine& line) { return line.counted ? *line.counted - line.expected : 0.0; }

double countUnitValue(const StockCountLine& line)
{
    // An average that is missing or 0 gives way to the product's cost; with neither, the
    // difference is valued at 0.
    if (line.average && *line.average != 0)
        return *line.average;
    return line.cost.value_or(0.0);
}

double countDifferenceValue(const StockCountLine& line) { return countDifference(line) * countUnitValue(line); }

StockCountTotals countTotals(const std::vector<StockCountLine>& lines)
{
    StockCountTotals totals;
    for (const StockCountLine& line : lines) {
        if (!line.counted) {
            ++totals.uncounted;
            continue;
        }
        const double difference = countDifference(line);
        if (difference == 0)
            continue;
        ++totals.adjusted;
        // The value has the sign of the difference when the unit value is positive, so subtracting
        // it makes the shortage a positive amount. Expected 10 and counted 8 at 2.50 gives -5.00
        // and adds 5.00 to the shortage.
        const double value = countDifferenceValue(line);
        if (difference > 0)
            totals.surplus += value;
        else
            totals.shortage -= value;
    }
    return totals;
}

std::vector<PostingRequest> countAdjustments(const StockCount& count)
{
    std::vector<PostingRequest> postings;
    for (const StockCountLine& line : count.lines) {
        const double difference = countDifference(line);
        // Leaves out both the products that matched and those not counted, so neither gets a
        // ledger row.
        if (difference == 0)
            continue;
        PostingRequest posting;
        posting.kind = difference > 0 ? PostingKind::CountEntry : PostingKind::CountExit;
        posting.productCode = line.code;
        // The adjustment bears the count's own date, the one up to which the expected balances
        // were summed.
        posting.date = count.header.date;
        posting.history = countAdjustmentHistory(count.header.number);
        // The kind already carries the direction, so the quantity is posted without a sign: a
        // difference of -2 becomes a CountExit of 2.
        posting.quantity = difference > 0 ? difference : -difference;
        posting.unitCost = countUnitValue(line);
        posting.client = 0;
        if (difference < 0)
            posting.costCentre = 0;
        postings.push_back(posting);
    }
    return postings;
}

QString countAdjustmentHistory(int number) { return QStringLiteral("Ajuste de Inventário %1").arg(number); }

QString countAlreadyPostedText(int number) { return QStringLiteral("A contagem nº %1 já foi lançada.").arg(number); }

QString countTitle(const StockCountHeader& header)
{
    // The date and group go in through one call, which fills both places at once, so a percent
    // sign in the group's text is not taken for another place.
    return QStringLiteral("Contagem nº %1 de %2 - %3")
        .arg(header.number)
        .arg(header.date.toString(QStringLiteral("dd/MM/yy")), groupText(header.group));
}

QString countPostedLogText(int number, int adjusted)
{
    return QStringLiteral("Lançou a contagem %1: %2 ajuste(s)").arg(number).arg(adjusted);
}

StockCountTotals postStockCount(StockPosting& posting, const StockCount& count, const QString& operatorName)
{
    Connection& connection = posting.connection();
    const std::vector<PostingRequest> adjustments = countAdjustments(count);
    // Called even when there are no adjustments, since a count that matched still has to be
    // closed. Inside the step closeCount comes first: if the count was posted or changed after it
    // was read, it throws before any counter is realigned or the log line is written.
    posting.postTogether(adjustments, [&](const std::vector<PostingResult>&) {
        closeCount(connection, count.header);
        realignUnadjustedCounters(connection, count.lines);
        writeLogLine(connection, countPostedLogText(count.header.number, int(adjustments.size())), operatorName);
    });
    // The totals come from the lines handed in, the same ones the adjustments were made from, and
    // not from a new reading.
    return countTotals(count.lines);
}

} // namespace zelmar
