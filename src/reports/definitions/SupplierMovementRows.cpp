/*
 * Offers the suppliers as list entries, takes the code back out of a chosen entry, and reads the
 * movement of that supplier's products over a period. The product facts are loaded first, so each
 * row of the grouped statement is completed from memory. Sorting happens afterwards, because group
 * and name come from those facts and not from the statement.
 */
#include "reports/definitions/SupplierMovementRows.h"

#include "reports/definitions/CodeNameChoices.h"
#include "reports/definitions/ProductFactsByCode.h"
#include "reports/definitions/RowQuery.h"

#include <QSqlQuery>

#include <algorithm>
#include <unordered_set>

namespace zelmar::reports {

QStringList supplierChoices(Connection& connection)
{
    // The width 5 has to match the one in supplierOfChoice, which reads the code back from the
    // start of the entry.
    return codeNameChoices(connection, QStringLiteral("SELECT CODIGO, NOME FROM FORNECEDOR ORDER BY ID"),
                           5, QStringLiteral(" - "));
}

int supplierOfChoice(const QString& choice) { return codeOfChoice(choice, 5); }

// The dates belong in the join's ON part: in a WHERE they would drop the products without
// movement, whose joined columns are NULL. DISTINCT keeps a product linked twice from having its
// movement summed twice.
QString supplierMovementSql()
{
    // Each linked product once, its own rows found through the (CODIGO, DATA) index.
    return QStringLiteral("SELECT L.PROD, SUM(E.ENTRADA), SUM(E.SAIDA) "
                          "FROM (SELECT DISTINCT PROD FROM FORNEPROD WHERE FORNE = :FORNE) L "
                          "LEFT JOIN ESTFIC E ON E.CODIGO = L.PROD AND E.DATA BETWEEN :INICIO AND :FIM "
                          "GROUP BY L.PROD");
}

std::vector<SupplierMovementRow> readSupplierMovementRows(Connection& connection, const QDate& from, const QDate& to,
                                                          int supplier, ValueBasis basis)
{
    const ProductFactsByCode products = readSupplierProductFacts(connection, supplier);
    std::vector<SupplierMovementRow> rows;
    std::unordered_set<QString> listed;
    forEachRow(connection, supplierMovementSql(),
               {{QStringLiteral("FORNE"), supplier}, {QStringLiteral("INICIO"), from}, {QStringLiteral("FIM"), to}},
               [&](const QSqlQuery& query) {
                   const QString code = query.value(0).toString().trimmed();
                   // insert reports false for a code already listed, which keeps one row per
                   // trimmed code.
                   if (!listed.insert(code).second)
                       return;
                   SupplierMovementRow row{code, {}, {}, query.value(1).toDouble(), query.value(2).toDouble(), 0, {}};
                   // A linked code without product facts still gets a row, with blank texts and a
                   // unit value of 0; its empty group sorts it first.
                   if (const ProductFacts* product = findProduct(products, code)) {
                       row.name = product->name.left(30);
                       row.unit = product->unit;
                       row.unitValue = product->value(basis);
                       row.group = product->group;
                   }
                   rows.push_back(std::move(row));
               });
    // Names compare as already cut to 30 characters, and the code settles the order of those that
    // are then equal.
    std::ranges::sort(rows, [](const SupplierMovementRow& a, const SupplierMovementRow& b) {
        return std::tie(a.group, a.name, a.code) < std::tie(b.group, b.name, b.code);
    });
    return rows;
}

} // namespace zelmar::reports
