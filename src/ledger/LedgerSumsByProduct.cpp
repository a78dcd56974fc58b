/*
 * Reads entries and exits per product from the ledger, in two forms that each run one grouped
 * statement. The period form trims codes at both ends and merges the groups that then coincide.
 * The full form drops only trailing spaces and takes each group as it comes. Both look for a fetch
 * error after their loop, so a broken read is thrown and not returned as partial sums.
 */
#include "ledger/LedgerSumsByProduct.h"

#include "data/Connection.h"
#include "data/DatabaseError.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace zelmar {

QString ledgerSumsByProductSql()
{
    return QStringLiteral("SELECT CODIGO, SUM(ENTRADA) AS TENT, SUM(SAIDA) AS TSAI FROM ESTFIC "
                          "WHERE DATA BETWEEN :INICIO AND :FIM GROUP BY CODIGO "
                          "PLAN SORT (ESTFIC INDEX (IDX_ESTFIC_DATA))");
}

std::vector<ProductLedgerSums> ledgerSumsByProduct(Connection& connection, const QDate& from, const QDate& to)
{
    QSqlQuery query =
        connection.execute(ledgerSumsByProductSql(), {{QStringLiteral("INICIO"), from}, {QStringLiteral("FIM"), to}});
    std::vector<ProductLedgerSums> result;
    // Maps a code to its position in the result; positions stay valid when push_back moves the
    // elements, which pointers to them would not.
    QHash<QString, std::size_t> byCode;
    while (query.next()) {
        const QString code = query.value(0).toString().trimmed();
        const LedgerSums sums{query.value(1).toDouble(), query.value(2).toDouble()};
        const auto found = byCode.constFind(code);
        if (found == byCode.cend()) {
            byCode.insert(code, result.size());
            result.push_back({code, sums});
        } else {
            LedgerSums& kept = result[found.value()].sums;
            kept.entries += sums.entries;
            kept.exits += sums.exits;
        }
    }
    if (query.lastError().isValid())
        throw DatabaseError::from(query.lastError());
    query.finish();
    return result;
}

QString ledgerCodeKey(const QString& code)
{
    // Only spaces at the end are dropped: " A1  " becomes " A1", and a code of spaces alone
    // becomes empty. trimmed() would also take the leading space and join codes the database keeps
    // apart.
    qsizetype length = code.size();
    while (length > 0 && code.at(length - 1) == u' ')
        --length;
    return code.left(length);
}

QHash<QString, LedgerSums> fullLedgerSumsByCode(Connection& connection)
{
    // Grouping by the (CODIGO, DATA) index, Firebird's own choice, visits a scattered ledger page by page in random
    // order; one natural scan sorted in memory reads each page once.
    QSqlQuery query = connection.execute(QStringLiteral("SELECT CODIGO, SUM(ENTRADA), SUM(SAIDA) FROM ESTFIC "
                                                        "WHERE CODIGO IS NOT NULL GROUP BY CODIGO PLAN SORT (ESTFIC NATURAL)"));
    QHash<QString, LedgerSums> sums;
    // insert() would replace an equal key, but the database's grouping has already joined codes
    // that differ only by trailing blanks.
    while (query.next())
        sums.insert(ledgerCodeKey(query.value(0).toString()), {query.value(1).toDouble(), query.value(2).toDouble()});
    if (query.lastError().isValid())
        throw DatabaseError::from(query.lastError());
    query.finish();
    return sums;
}

} // namespace zelmar
