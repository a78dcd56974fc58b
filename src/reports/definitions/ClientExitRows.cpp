/*
 * Supplies the client exit report with its selection list and its ledger rows. An entry made by
 * clientChoices is turned back into a code by clientOfChoice, and that code, with a period and a
 * value basis, is what readClientExitRows works from.
 */
#include "reports/definitions/ClientExitRows.h"

#include "reports/definitions/CodeNameChoices.h"
#include "reports/definitions/ProductFactsByCode.h"
#include "reports/definitions/RowQuery.h"

#include <QSqlQuery>

#include <unordered_set>

namespace zelmar::reports {

QStringList clientChoices(Connection& connection)
{
    return codeNameChoices(connection, QStringLiteral("SELECT CODIGO, NOME FROM CLIENTES ORDER BY CODIGO"),
                           6, QStringLiteral("  -  "), 20);
}

// The 6 must match the digits used in clientChoices: "000042  -  ANA" gives 42.
int clientOfChoice(const QString& choice) { return codeOfChoice(choice, 6); }

std::vector<ClientExitRow> readClientExitRows(Connection& connection, const QDate& from, const QDate& to, int client,
                                              ValueBasis basis)
{
    // The left join keeps ledger rows whose product isn't in PRODUTOS. Sorting by date first is
    // what lets the layout group the rows by day.
    const QString sql = QStringLiteral("SELECT E.ID, E.CODIGO, E.DATA, E.HISTORICO, E.SAIDA, ") + productFactColumns(QStringLiteral("P"))
                        + QStringLiteral(" FROM ESTFIC E LEFT JOIN PRODUTOS P ON P.CODIGO = E.CODIGO "
                                         "WHERE E.CLIENTE = :CLIENTE AND E.DATA BETWEEN :INICIO AND :FIM ORDER BY E.DATA, E.ID");
    std::vector<ClientExitRow> rows;
    // Ledger IDs already taken. A product code found twice in PRODUTOS makes the join return the
    // same ledger row twice; without this set an exit of 10 would count as 20.
    std::unordered_set<int> listed;
    forEachRow(connection, sql,
               {{QStringLiteral("CLIENTE"), client}, {QStringLiteral("INICIO"), from}, {QStringLiteral("FIM"), to}},
               [&](const QSqlQuery& query) {
                   if (!listed.insert(query.value(0).toInt()).second)
                       return; // a product code kept twice in the register
                   // The five ledger columns take positions 0 to 4, so the product columns begin
                   // at 5; a column added before them moves this offset.
                   const ProductFacts product = productFactsAt(query, 5);
                   rows.push_back({query.value(2).toDate(), query.value(1).toString().trimmed(), product.name, product.unit,
                                   product.location.left(5), query.value(3).toString(), query.value(4).toDouble(),
                                   product.value(basis), product.group});
               });
    return rows;
}

} // namespace zelmar::reports
