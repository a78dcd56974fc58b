/*
 * Reads the products that have stock, each with the unit value of the chosen basis. The basis
 * picks the value column and the printed label in two separate switches, which have to stay in
 * step.
 */
#include "reports/definitions/InventoryRows.h"

#include "data/Connection.h"
#include "data/DatabaseError.h"
#include "reports/definitions/ReportValues.h"

#include <QSqlError>
#include <QSqlQuery>

namespace zelmar::reports {

namespace {

// The name goes into the statement text because a column cannot be a bound parameter. Cost falls
// under the default, and so would a basis added without its own case.
QString valueColumnOf(InventoryBasis basis)
{
    switch (basis) {
    case InventoryBasis::Average: return QStringLiteral("MEDIO");
    case InventoryBasis::Sale: return QStringLiteral("VALOR");
    default: return QStringLiteral("CUSTO");
    }
}

} // namespace

QString inventoryBasisLabel(InventoryBasis basis)
{
    switch (basis) {
    case InventoryBasis::Average: return QStringLiteral("C.Medio");
    case InventoryBasis::Sale: return QStringLiteral("Venda");
    default: return QStringLiteral("Custo");
    }
}

std::vector<InventoryRow> readInventoryRows(Connection& connection, const QString& group, InventoryBasis basis)
{
    // One flag decides both the condition and its parameter, so :CLASSE is bound exactly when the
    // statement contains it.
    const bool everyGroup = isAllGroups(group);
    const QString sql = QStringLiteral("SELECT CODIGO, NOME, UNIDADE, CLASSE, ESTGERAL, ") + valueColumnOf(basis)
        + QStringLiteral(" FROM PRODUTOS WHERE ESTGERAL <> 0")
        + (everyGroup ? QString() : QStringLiteral(" AND CLASSE = :CLASSE")) + QStringLiteral(" ORDER BY CLASSE, NOME");
    QSqlQuery query =
        connection.execute(sql, everyGroup ? QVariantMap() : QVariantMap{{QStringLiteral("CLASSE"), group}});
    std::vector<InventoryRow> rows;
    while (query.next())
        rows.push_back({query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                        query.value(3).toString(), query.value(4).toDouble(), query.value(5).toDouble()});
    // next() returns false at the end of the rows and after a failed fetch alike. Without this
    // check a broken read would pass for a shorter inventory.
    if (query.lastError().isValid())
        throw DatabaseError::from(query.lastError());
    query.finish();
    return rows;
}

} // namespace zelmar::reports
