/*
 * Builds and runs the query for one product's ledger rows and turns each result row into a struct.
 * The code and the period are fixed conditions; a supplier or client above 0 adds its own. The SQL
 * text and the parameter map have to grow together, and ORDER BY goes on last because the
 * conditions are appended to the text.
 */
#include "reports/definitions/MovementCardRows.h"

#include "data/Connection.h"
#include "data/DatabaseError.h"

#include <QSqlError>
#include <QSqlQuery>

namespace zelmar::reports {

namespace {

// A null column becomes nullopt, whereas value<T>() alone would turn it into 0 or an invalid date.
template <typename T> std::optional<T> valueOf(const QVariant& value)
{
    return value.isNull() ? std::nullopt : std::optional<T>(value.value<T>());
}

} // namespace

std::vector<MovementCardRow> readMovementCardRows(Connection& connection, const MovementCardRequest& request)
{
    QString sql = QStringLiteral("SELECT DATA, HISTORICO, ENTRADA, SAIDA, PEDIDO, CLIENTE, CCUSTO FROM ESTFIC "
                                 "WHERE CODIGO = :CODIGO AND DATA BETWEEN :INICIO AND :FIM");
    QVariantMap params{{QStringLiteral("CODIGO"), request.code},
                       {QStringLiteral("INICIO"), request.from},
                       {QStringLiteral("FIM"), request.to}};
    if (request.supplier > 0) {
        sql += QStringLiteral(" AND PEDIDO = :PEDIDO");
        params.insert(QStringLiteral("PEDIDO"), request.supplier);
    }
    if (request.client > 0) {
        sql += QStringLiteral(" AND CLIENTE = :CLIENTE");
        params.insert(QStringLiteral("CLIENTE"), request.client);
    }
    sql += QStringLiteral(" ORDER BY DATA, ID");
    QSqlQuery query = connection.execute(sql, params);
    std::vector<MovementCardRow> rows;
    while (query.next())
        rows.push_back({valueOf<QDate>(query.value(0)), query.value(1).toString(), valueOf<double>(query.value(2)),
                        valueOf<double>(query.value(3)), valueOf<int>(query.value(4)), valueOf<int>(query.value(5)),
                        valueOf<int>(query.value(6))});
    // next() returns false at the end of the rows and on a failed fetch alike; without this test a
    // broken read would pass for a short card.
    if (query.lastError().isValid())
        throw DatabaseError::from(query.lastError());
    query.finish();
    return rows;
}

} // namespace zelmar::reports
