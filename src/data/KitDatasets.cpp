/*
 * Reads, checks and deletes kits, whose header is a KITMASTER row and whose items are the KITPROD
 * rows with the same CODIGO. That code is what ties the functions together: it filters the items
 * shown, finds the header and gathers the item costs that compositionCost adds up.
 */
#include "data/KitDatasets.h"

#include "data/Connection.h"
#include "data/Dataset.h"
#include "data/DatabaseError.h"

#include <QSqlQuery>

namespace zelmar {

namespace {
const QString codigoParam = QStringLiteral("CODIGO");
} // namespace

// The filter keeps its own copy of kitCode, since it is called after this function has returned.
void showItemsOfKit(Dataset& items, const QString& kitCode)
{
    items.setTextFilter(codigoParam, [kitCode](QStringView code) { return code == kitCode; });
}

bool kitCodeInUse(Connection& connection, const QString& code)
{
    return connection.scalar(QStringLiteral("SELECT COUNT(*) FROM KITMASTER WHERE CODIGO = :CODIGO"),
                             {{codigoParam, code}})
               .toInt()
           > 0;
}

// Empty when no kit has the code; of several, the one with the lowest ID. A null VALOT reads as 0.
std::optional<KitHeader> readKit(Connection& connection, const QString& code)
{
    QSqlQuery query = connection.execute(
        QStringLiteral("SELECT FIRST 1 CODIGO, NOME, VALOT FROM KITMASTER WHERE CODIGO = :CODIGO ORDER BY ID"),
        {{codigoParam, code}});
    std::optional<KitHeader> kit;
    if (query.next())
        kit = KitHeader{query.value(0).toString(), query.value(1).toString(), query.value(2).toDouble()};
    if (query.lastError().isValid())
        throw DatabaseError::from(query.lastError());
    query.finish();
    return kit;
}

std::vector<KitItemCost> readKitItemCosts(Connection& connection, const QString& kitCode)
{
    // A product code the register holds twice gives its first row's cost, not two lines.
    QSqlQuery query = connection.execute(
        QStringLiteral("SELECT K.CODPROD, K.NOME, K.QUANT, "
                       "(SELECT FIRST 1 P.CUSTO FROM PRODUTOS P WHERE P.CODIGO = K.CODPROD ORDER BY P.ID) "
                       "FROM KITPROD K WHERE K.CODIGO = :CODIGO ORDER BY K.ID"),
        {{codigoParam, kitCode}});
    std::vector<KitItemCost> items;
    while (query.next()) {
        const QVariant cost = query.value(3);
        items.push_back({query.value(0).toString(), query.value(1).toString(), query.value(2).toDouble(),
                         cost.isNull() ? std::nullopt : std::optional<double>(cost.toDouble())});
    }
    if (query.lastError().isValid())
        throw DatabaseError::from(query.lastError());
    query.finish();
    return items;
}

// The items go by the kit's code and the header by its ID, so both arguments must belong to the
// same kit.
void deleteKit(Connection& connection, int kitId, const QString& kitCode)
{
    connection.inTransaction([&] {
        connection.execute(QStringLiteral("DELETE FROM KITPROD WHERE CODIGO = :CODIGO"), {{codigoParam, kitCode}});
        connection.execute(QStringLiteral("DELETE FROM KITMASTER WHERE ID = :ID"), {{QStringLiteral("ID"), kitId}});
    });
}

// An empty list costs 0. What an item without a known cost adds is decided by its total().
double compositionCost(const std::vector<KitItemCost>& items)
{
    double cost = 0;
    for (const KitItemCost& item : items)
        cost += item.total();
    return cost;
}

} // namespace zelmar
