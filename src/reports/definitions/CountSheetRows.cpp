/*
 * Builds the count sheet from two separate reads: the chosen group's products go into a map by
 * code, and the ledger's entries and exits are summed by code up to the given day. The sums then
 * drive the list, so a product without ledger rows gets no line, and neither does a ledger code
 * whose product was not read. The maps have no order of their own, so the final sort alone decides
 * the order of the sheet.
 */
#include "reports/definitions/CountSheetRows.h"

#include "ledger/LedgerBalance.h"
#include "reports/definitions/RowQuery.h"

#include <QSqlQuery>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace zelmar::reports {

namespace {

// Both start at 0 because the lookup that creates an entry is followed at once by an addition.
struct Sums {
    double entries = 0;
    double exits = 0;
};

// A balance this close to 0 is what is left of adding and taking the same quantities.
constexpr double kNoBalance = 1e-9;

} // namespace

QString countSheetBalancesSql()
{
    // Sorting the period's rows beats walking the (CODIGO, DATA) index, where each product's rows lie
    // scattered through the table.
    return QStringLiteral("SELECT CODIGO, SUM(ENTRADA), SUM(SAIDA) FROM ESTFIC WHERE DATA BETWEEN :INICIO AND :FIM "
                          "GROUP BY CODIGO PLAN SORT (ESTFIC INDEX (IDX_ESTFIC_DATA))");
}

std::vector<ListedProduct> readCountSheetRows(Connection& connection, const CountSheetChoice& choice, const QDate& today)
{
    const GroupCondition where = groupCondition(choice.group);
    std::unordered_map<QString, ListedProduct> products;
    // The first product read under a code stays: try_emplace ignores later ones, so a code gives
    // at most one line.
    for (ListedProduct& product : readListedProducts(
             connection,
             QStringLiteral("SELECT CODIGO, REFERENCIA, NOME, COR, CLASSE, UNIDADE, LOCACAO, FORNECEDOR, MINIMO, CUSTO "
                            "FROM PRODUTOS") + where.sql,
             where.params))
        products.try_emplace(product.code, std::move(product));

    std::unordered_map<QString, Sums> sums;
    forEachRow(connection, countSheetBalancesSql(),
               {{QStringLiteral("INICIO"), ledgerStartDate()}, {QStringLiteral("FIM"), today}}, [&](const QSqlQuery& query) {
                   // Cutting and trimming can make two grouped codes equal, such as "A1" and "
                   // A1", so their sums are added and not assigned.
                   Sums& code = sums[query.value(0).toString().left(14).trimmed()];
                   code.entries += query.value(1).toDouble();
                   code.exits += query.value(2).toDouble();
               });

    std::vector<ListedProduct> rows;
    rows.reserve(sums.size());
    for (const auto& [code, sum] : sums) {
        const auto product = products.find(code);
        if (product == products.end())
            continue;
        const double balance = sum.entries - sum.exits;
        // The quantities are doubles: entries of 0.1 and 0.2 less an exit of 0.3 leave about
        // 5.6e-17, which counts as 0. Taking the absolute value keeps negative balances on the
        // sheet.
        if (choice.onlyWithBalance && std::abs(balance) < kNoBalance)
            continue;
        ListedProduct row = product->second;
        row.reference = row.reference.left(14);
        row.name = row.name.left(35);
        row.colour = row.colour.left(15);
        row.group = row.group.left(10);
        row.unit = row.unit.left(3);
        row.location = row.location.left(7);
        row.stock = balance;
        rows.push_back(std::move(row));
    }
    // The code comes last in both orders and is unique here, so the result does not depend on the
    // map's order.
    std::ranges::sort(rows, [&](const ListedProduct& a, const ListedProduct& b) {
        return choice.byName ? std::tie(a.group, a.name, a.code) < std::tie(b.group, b.name, b.code)
                             : std::tie(a.group, a.code) < std::tie(b.group, b.code);
    });
    return rows;
}

} // namespace zelmar::reports
