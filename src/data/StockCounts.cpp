/*
 * Reads stock counts: headers from CONTAGEM and lines from CONTAGEMITEM, joined to the products as
 * they stand now. Both public reads get their header through readHeader and differ in the
 * condition they pass; readStockCount then adds the lines inside the same transaction. NULL
 * carries meaning throughout: it tells a closed count from an open one and a missing quantity or
 * cost from zero.
 */
#include "data/StockCounts.h"

#include "data/Connection.h"
#include "data/DatabaseError.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace zelmar {

namespace {

// Keeps NULL apart from zero: a CONTADO of 0 is a product counted and found absent, a NULL one is
// not counted yet.
std::optional<double> numberOrNothing(const QVariant& value)
{
    return value.isNull() ? std::nullopt : std::optional<double>(value.toDouble());
}

// The driver may report a failure only when a row is fetched.
void finishRead(QSqlQuery& query)
{
    if (query.lastError().isValid())
        throw DatabaseError::from(query.lastError());
    query.finish();
}

// The positions follow kHeaderColumns, so the two must change together. For ABERTA only NULL or
// not matters here.
StockCountHeader headerOf(const QSqlQuery& query)
{
    return {query.value(0).toInt(), query.value(1).toDate(), query.value(2).toString().trimmed(),
            !query.value(3).isNull(), query.value(4).toInt()};
}

// The trailing space lets a WHERE clause be appended directly.
const QString kHeaderColumns = QStringLiteral("SELECT ID, DATA, CLASSE, ABERTA, VERSAO FROM CONTAGEM ");

std::optional<StockCountHeader> readHeader(Connection& connection, const QString& condition, const QVariantMap& params)
{
    QSqlQuery query = connection.execute(kHeaderColumns + condition, params);
    std::optional<StockCountHeader> header;
    if (query.next())
        header = headerOf(query);
    finishRead(query);
    return header;
}

} // namespace

std::optional<StockCountHeader> openStockCountOf(Connection& connection, const QString& group)
{
    // ABERTA holds the group's code while the count is open, so a closed count of the same group,
    // with NULL there, does not match.
    return readHeader(connection, QStringLiteral("WHERE ABERTA = :CLASSE"), {{QStringLiteral("CLASSE"), group}});
}

std::optional<StockCount> readStockCount(Connection& connection, int number)
{
    return connection.inTransaction([&]() -> std::optional<StockCount> {
        const std::optional<StockCountHeader> header =
            readHeader(connection, QStringLiteral("WHERE ID = :ID"), {{QStringLiteral("ID"), number}});
        if (!header)
            return std::nullopt;
        StockCount count{*header, {}};
        // A product removed after the count opened keeps its line, without a name or costs.
        QSqlQuery query = connection.execute(
            QStringLiteral("SELECT I.CODIGO, P.NOME, P.CLASSE, I.ESPERADO, I.CONTADO, P.MEDIO, P.CUSTO "
                           "FROM CONTAGEMITEM I LEFT JOIN PRODUTOS P ON P.CODIGO = I.CODIGO "
                           "WHERE I.CONTAGEM = :ID ORDER BY P.CLASSE, I.CODIGO"),
            {{QStringLiteral("ID"), number}});
        // Rows are sorted by group before code, so two products sharing a code under different
        // groups need not be adjacent; comparing with the previous row would miss them.
        QSet<QString> codes;
        while (query.next()) {
            // A code two product rows share is one line, valued by the first of them.
            const QString code = query.value(0).toString().trimmed();
            if (codes.contains(code))
                continue;
            codes.insert(code);
            // ESPERADO falls back to 0 when NULL, while the counted quantity and the costs stay
            // empty. The group is the product's, so it is empty for a removed product.
            count.lines.push_back({code, query.value(1).toString().trimmed(), query.value(2).toString().trimmed(),
                                   query.value(3).toDouble(), numberOrNothing(query.value(4)),
                                   numberOrNothing(query.value(5)), numberOrNothing(query.value(6))});
        }
        finishRead(query);
        return count;
    });
}

} // namespace zelmar
