/*
 * Looks up what a stock movement refers to: products, their linked suppliers, and suppliers,
 * clients and cost centres by code. The public functions supply a fixed statement and a function
 * that builds one value from the current row, and readRows runs the loop and the error check for
 * them. Single lookups then take the front of the returned vector, or nothing when it is empty.
 */
#include "data/MovementLookups.h"

#include "data/Connection.h"
#include "data/DatabaseError.h"

#include <QSqlQuery>

namespace zelmar {

namespace {

// Every row of a fixed statement, each made by `row`; a failure the driver reports only on fetch is thrown.
template <typename Row, typename Make>
std::vector<Row> readRows(Connection& connection, const QString& sql, const QVariantMap& params, Make row)
{
    // The make function sees the query standing on a row and reads columns by position, so the
    // order of a SELECT list and its lambda must change together.
    QSqlQuery query = connection.execute(sql, params);
    std::vector<Row> rows;
    while (query.next())
        rows.push_back(row(query));
    if (query.lastError().isValid())
        throw DatabaseError::from(query.lastError());
    query.finish();
    return rows;
}

// The statement must take a parameter called CODIGO and select the name as its first column.
std::optional<QString> nameByCode(Connection& connection, const QString& sql, int code)
{
    const std::vector<QString> names = readRows<QString>(connection, sql, {{QStringLiteral("CODIGO"), code}},
                                                         [](const QSqlQuery& q) { return q.value(0).toString(); });
    if (names.empty())
        return std::nullopt;
    // A row whose name is null still counts as found: the caller gets an empty text, not nullopt.
    return names.front();
}

} // namespace

std::optional<ProductForMovement> readProductForMovement(Connection& connection, const QString& code)
{
    // Should several rows share the code, the one with the lowest ID is taken.
    const auto products = readRows<ProductForMovement>(
        connection,
        QStringLiteral("SELECT FIRST 1 CODIGO, NOME, CUSTO, FORNECEDOR, LOCACAO FROM PRODUTOS WHERE CODIGO = :CODIGO "
                       "ORDER BY ID"),
        {{QStringLiteral("CODIGO"), code}}, [](const QSqlQuery& q) {
            // The values follow the field order of ProductForMovement. A null CUSTO or FORNECEDOR
            // reads as 0, so the caller cannot tell it from a stored 0.
            return ProductForMovement{q.value(0).toString(), q.value(1).toString(), q.value(2).toDouble(),
                                      q.value(3).toInt(), q.value(4).toString()};
        });
    if (products.empty())
        return std::nullopt;
    return products.front();
}

QStringList linkedSupplierNames(Connection& connection, const QString& productCode)
{
    // FORNEPROD carries its own copy of the supplier's name, so no join with FORNECEDOR is made; a
    // product without links gives an empty list.
    const std::vector<QString> names = readRows<QString>(
        connection, QStringLiteral("SELECT NOME FROM FORNEPROD WHERE PROD = :PROD ORDER BY ID"),
        {{QStringLiteral("PROD"), productCode}}, [](const QSqlQuery& q) { return q.value(0).toString(); });
    return QStringList(names.begin(), names.end());
}

std::optional<QString> supplierName(Connection& connection, int code)
{
    return nameByCode(connection, QStringLiteral("SELECT FIRST 1 NOME FROM FORNECEDOR WHERE CODIGO = :CODIGO"), code);
}

std::optional<QString> clientName(Connection& connection, int code)
{
    return nameByCode(connection, QStringLiteral("SELECT FIRST 1 NOME FROM CLIENTES WHERE CODIGO = :CODIGO"), code);
}

std::optional<QString> costCentreName(Connection& connection, int code)
{
    // GENERO is both the table and its name column.
    return nameByCode(connection, QStringLiteral("SELECT FIRST 1 GENERO FROM GENERO WHERE CODIGO = :CODIGO"), code);
}

std::vector<CostCentreEntry> readCostCentres(Connection& connection)
{
    return readRows<CostCentreEntry>(connection, QStringLiteral("SELECT CODIGO, GENERO FROM GENERO ORDER BY ID"), {},
                                     [](const QSqlQuery& q) {
                                         return CostCentreEntry{q.value(0).toInt(), q.value(1).toString()};
                                     });
}

} // namespace zelmar
