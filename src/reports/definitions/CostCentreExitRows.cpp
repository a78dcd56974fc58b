/*
 * Sums the exits of each product over a period in one grouped statement, joins the sums to the
 * product register and sorts the resulting rows in memory. The choice list is built and parsed
 * with the same code width of 6, so an entry picked from it can be turned back into the number
 * that filters the sums. The number 0 means no filter, and the statement text and its parameters
 * both depend on it.
 */
#include "reports/definitions/CostCentreExitRows.h"

#include "reports/definitions/CodeNameChoices.h"
#include "reports/definitions/ProductFactsByCode.h"
#include "reports/definitions/RowQuery.h"

#include <QSqlQuery>

#include <algorithm>
#include <unordered_set>

namespace zelmar::reports {

QStringList costCentreChoices(Connection& connection)
{
    return codeNameChoices(connection, QStringLiteral("SELECT CODIGO, GENERO FROM GENERO ORDER BY ID"),
                           6, QStringLiteral("  -  "));
}

int costCentreOfChoice(const QString& choice) { return codeOfChoice(choice, 6); }

QString costCentreExitSumsSql(bool oneCostCentre)
{
    // Sorting the period's rows beats walking the (CODIGO, DATA) index, where each product's rows lie
    // scattered through the table.
    return QStringLiteral("SELECT CODIGO, SUM(SAIDA) AS SAIDA FROM ESTFIC WHERE DATA BETWEEN :INICIO AND :FIM AND SAIDA > 0 ")
           + (oneCostCentre ? QStringLiteral("AND CCUSTO = :CCUSTO ") : QString())
           + QStringLiteral("GROUP BY CODIGO PLAN SORT (ESTFIC INDEX (IDX_ESTFIC_DATA))");
}

std::vector<CostCentreExitRow> readCostCentreExitRows(Connection& connection, const QDate& from, const QDate& to,
                                                      int costCentre, ValueBasis basis)
{
    QVariantMap params{{QStringLiteral("INICIO"), from}, {QStringLiteral("FIM"), to}};
    // CCUSTO is bound under the same condition that puts :CCUSTO into the statement below. Change
    // both together, or the statement and its parameters no longer match.
    if (costCentre != 0)
        params.insert(QStringLiteral("CCUSTO"), costCentre);
    // Each product summed once, then looked up by its code.
    const QString sql = QStringLiteral("SELECT S.CODIGO, S.SAIDA, ") + productFactColumns(QStringLiteral("P"))
                        + QStringLiteral(" FROM (") + costCentreExitSumsSql(costCentre != 0)
                        + QStringLiteral(") S LEFT JOIN PRODUTOS P ON P.CODIGO = S.CODIGO");
    std::vector<CostCentreExitRow> rows;
    std::unordered_set<QString> listed;
    forEachRow(connection, sql, params, [&](const QSqlQuery& query) {
        const QString code = query.value(0).toString().trimmed();
        // Each joined duplicate carries the whole sum of its code, so only the first row read is
        // kept and the exits are listed once.
        if (!listed.insert(code).second)
            return; // a product code kept twice in the register
        // Columns 0 and 1 hold the code and the sum, so the product's columns start at 2.
        const ProductFacts product = productFactsAt(query, 2);
        rows.push_back({code, product.name.left(30), product.value(basis), query.value(1).toDouble(), product.group});
    });
    // Sorts on the name already cut to 30 characters, so longer names that agree up to there are
    // ordered by code.
    std::ranges::sort(rows, [](const CostCentreExitRow& a, const CostCentreExitRow& b) {
        return std::tie(a.group, a.name, a.code) < std::tie(b.group, b.name, b.code);
    });
    return rows;
}

} // namespace zelmar::reports
