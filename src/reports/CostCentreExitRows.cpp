/*
 * Totals the exits of each product over a period, for one cost centre or for all of them, and
 * supplies the choices for the selection list. The database does the summing; the code here merges
 * sums whose codes differ only in outer blanks, adds the product facts and sorts the result for
 * printing.
 */
#include "reports/CostCentreExitRows.h"

#include "core/NumberFormat.h"
#include "reports/ProductFactsByCode.h"
#include "reports/RowQuery.h"

#include <QSqlQuery>

#include <algorithm>
#include <unordered_map>

namespace zelmar::reports {

QStringList costCentreChoices(Connection& connection)
{
    QStringList choices;
    forEachRow(connection, QStringLiteral("SELECT CODIGO, GENERO FROM GENERO ORDER BY ID"), {}, [&](const QSqlQuery& query) {
        choices << formatNumber(QStringLiteral("000000"), query.value(0).toInt()) + QStringLiteral("  -  ")
                       + query.value(1).toString();
    });
    return choices;
}

// Reads back the six characters costCentreChoices put in front. Text with no number there gives 0,
// which readCostCentreExitRows takes as all cost centres.
int costCentreOfChoice(const QString& choice) { return choice.left(6).trimmed().toInt(); }

// The :CCUSTO placeholder is present only when oneCostCentre is true, so the caller must bind that
// parameter under the same condition.
QString costCentreExitsSql(bool oneCostCentre)
{
    // Sorting the period's rows beats walking the (CODIGO, DATA) index, where each product's rows lie
    // scattered through the table.
    return QStringLiteral("SELECT CODIGO, SUM(SAIDA) FROM ESTFIC WHERE DATA BETWEEN :INICIO AND :FIM AND SAIDA > 0 ")
           + (oneCostCentre ? QStringLiteral("AND CCUSTO = :CCUSTO ") : QString())
           + QStringLiteral("GROUP BY CODIGO PLAN SORT (ESTFIC INDEX (IDX_ESTFIC_DATA))");
}

std::vector<CostCentreExitRow> readCostCentreExitRows(Connection& connection, const QDate& from, const QDate& to,
                                                      int costCentre, ValueBasis basis)
{
    QVariantMap params{{QStringLiteral("INICIO"), from}, {QStringLiteral("FIM"), to}};
    if (costCentre != 0)
        params.insert(QStringLiteral("CCUSTO"), costCentre);
    const ProductFactsByCode products = readProductFacts(connection);
    std::vector<CostCentreExitRow> rows;
    // Maps a trimmed code to its index in rows. An index stays valid when the vector grows, where
    // a pointer to the row would not.
    std::unordered_map<QString, std::size_t> rowOfCode;
    forEachRow(connection, costCentreExitsSql(costCentre != 0), params, [&](const QSqlQuery& query) {
        const QString code = query.value(0).toString().trimmed();
        const double exits = query.value(1).toDouble();
        // Sums of 5 for "A1" and 3 for "A1 " end as one row of 8.
        if (const auto known = rowOfCode.find(code); known != rowOfCode.end()) {
            rows[known->second].exits += exits; // the same code stored with trailing blanks
            return;
        }
        CostCentreExitRow row{code, {}, 0, exits, {}};
        // Without product facts the row keeps its code and exits, with no name and a value of 0.
        if (const ProductFacts* product = findProduct(products, code))
            row = {code, product->name.left(30), product->value(basis), exits, product->group};
        rowOfCode.emplace(code, rows.size());
        rows.push_back(std::move(row));
    });
    // Codes are unique after the merge, so ending the comparison with the code gives the same
    // order on each run.
    std::ranges::sort(rows, [](const CostCentreExitRow& a, const CostCentreExitRow& b) {
        return std::tie(a.group, a.name, a.code) < std::tie(b.group, b.name, b.code);
    });
    return rows;
}

} // namespace zelmar::reports
