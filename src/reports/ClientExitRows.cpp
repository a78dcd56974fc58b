/*
 * Fills the client exit report: it lists the clients to choose from, turns the chosen line back
 * into a code and reads that client's exits for a period. The ledger rows come first, in date
 * order, and the product facts are then looked up by code and added to them.
 */
#include "reports/ClientExitRows.h"

#include "core/NumberFormat.h"
#include "reports/ProductFactsByCode.h"
#include "reports/RowQuery.h"

#include <QSqlQuery>

namespace zelmar::reports {

QStringList clientChoices(Connection& connection)
{
    QStringList choices;
    forEachRow(connection, QStringLiteral("SELECT CODIGO, NOME FROM CLIENTES ORDER BY CODIGO"), {}, [&](const QSqlQuery& query) {
        choices << formatNumber(QStringLiteral("000000"), query.value(0).toInt()) + QStringLiteral("  -  ")
                       + query.value(1).toString().left(20);
    });
    return choices;
}

// Relies on clientChoices putting the code in the first six characters: "000042  -  Name" gives
// 42. Text with no number there gives 0.
int clientOfChoice(const QString& choice) { return choice.left(6).trimmed().toInt(); }

QString clientExitsSql()
{
    return QStringLiteral("SELECT CODIGO, DATA, HISTORICO, SAIDA FROM ESTFIC "
                          "WHERE CLIENTE = :CLIENTE AND DATA BETWEEN :INICIO AND :FIM ORDER BY DATA, ID");
}

std::vector<ClientExitRow> readClientExitRows(Connection& connection, const QDate& from, const QDate& to, int client,
                                              ValueBasis basis)
{
    std::vector<ClientExitRow> rows;
    forEachRow(connection, clientExitsSql(),
               {{QStringLiteral("CLIENTE"), client}, {QStringLiteral("INICIO"), from}, {QStringLiteral("FIM"), to}},
               [&](const QSqlQuery& query) {
                   rows.push_back({query.value(1).toDate(), query.value(0).toString().trimmed(), {}, {}, {},
                                   query.value(2).toString(), query.value(3).toDouble(), 0, {}});
               });
    // With no exits there is nothing to complete, so the product facts are not read.
    if (rows.empty())
        return rows;
    const ProductFactsByCode products = readProductFacts(connection);
    // A row whose code has no product facts stays in the report, with its descriptive fields
    // blank.
    for (ClientExitRow& row : rows)
        if (const ProductFacts* product = findProduct(products, row.code)) {
            row.name = product->name;
            row.unit = product->unit;
            row.location = product->location.left(5);
            row.unitValue = product->value(basis);
            row.group = product->group;
        }
    return rows;
}

} // namespace zelmar::reports
