/*
 * Answers small read-only questions about products, suppliers, clients, cost centres and the
 * company. Single-row lookups go through firstRow, which hands back values by position, so the
 * column order of each SELECT is what its caller indexes; the lists walk their own query. A code
 * that is not found gives nullopt, while the two company reads fall back to a default. A failed
 * fetch throws DatabaseError, so it is not mistaken for a missing row.
 */
#include "data/StockLookups.h"

#include "data/Connection.h"
#include "data/DatabaseError.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace zelmar {

namespace {

// The first row of a fixed statement, its columns in order; nullopt without a row.
std::optional<QVariantList> firstRow(Connection& connection, const QString& sql, const QVariantMap& params = {})
{
    QSqlQuery query = connection.execute(sql, params);
    std::optional<QVariantList> row;
    if (query.next()) {
        // Set before the columns are read, so a row of nothing but NULLs still counts as found.
        row.emplace();
        for (int column = 0; column < query.record().count(); ++column)
            row->push_back(query.value(column));
    }
    // The driver may report a failure only when a row is fetched.
    if (query.lastError().isValid())
        throw DatabaseError::from(query.lastError());
    query.finish();
    return row;
}

std::optional<QString> nameByCode(Connection& connection, const QString& sql, int code)
{
    const auto row = firstRow(connection, sql, {{QStringLiteral("CODIGO"), code}});
    // A row whose name is NULL gives an empty string; nullopt is kept for a code with no row.
    return row ? std::optional<QString>(row->at(0).toString()) : std::nullopt;
}

// Both address statements must select six columns in this order: name, address, city, state, CNPJ
// and state registration. The last is IESTADUAL in EMPRESA but ESTADUAL in FORNECEDOR, which
// position hides.
PartyAddress addressOf(const QVariantList& row)
{
    return {row.at(0).toString(), row.at(1).toString(), row.at(2).toString(),
            row.at(3).toString(), row.at(4).toString(), row.at(5).toString()};
}

} // namespace

std::optional<ProductFacts> findProduct(Connection& connection, const QString& code)
{
    // ORDER BY ID makes the choice repeatable when products share a code: of rows with ID 12 and
    // 40, the one with 12 is returned each time.
    const auto row = firstRow(connection,
                              QStringLiteral("SELECT FIRST 1 CODIGO, NOME, UNIDADE, CUSTO, VALOR, ESTGERAL, FORNECEDOR, "
                                             "LOCACAO FROM PRODUTOS WHERE CODIGO = :CODIGO ORDER BY ID"),
                              {{QStringLiteral("CODIGO"), code}});
    if (!row)
        return std::nullopt;
    // NULL numbers become 0, so a cost, price, stock or supplier of 0 may also mean that none is
    // stored.
    return ProductFacts{row->at(0).toString(), row->at(1).toString(), row->at(2).toString(), row->at(3).toDouble(),
                        row->at(4).toDouble(), row->at(5).toDouble(), row->at(6).toInt(), row->at(7).toString()};
}

QStringList linkedSupplierNames(Connection& connection, const QString& productCode)
{
    // A product without links and a code that does not exist both give an empty list. A name
    // linked twice appears twice.
    QSqlQuery query = connection.execute(QStringLiteral("SELECT NOME FROM FORNEPROD WHERE PROD = :PROD ORDER BY ID"),
                                         {{QStringLiteral("PROD"), productCode}});
    QStringList names;
    while (query.next())
        names << query.value(0).toString();
    // The loop also ends when a fetch fails; without this check a list cut short would look
    // complete.
    if (query.lastError().isValid())
        throw DatabaseError::from(query.lastError());
    query.finish();
    return names;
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
    // The column with the name is called GENERO, like its table.
    return nameByCode(connection, QStringLiteral("SELECT FIRST 1 GENERO FROM GENERO WHERE CODIGO = :CODIGO"), code);
}

std::vector<CostCentreEntry> readCostCentres(Connection& connection)
{
    // Listed in ID order, which need not be code order.
    QSqlQuery query = connection.execute(QStringLiteral("SELECT CODIGO, GENERO FROM GENERO ORDER BY ID"));
    std::vector<CostCentreEntry> entries;
    while (query.next())
        entries.push_back({query.value(0).toInt(), query.value(1).toString()});
    if (query.lastError().isValid())
        throw DatabaseError::from(query.lastError());
    query.finish();
    return entries;
}

bool saleFollowsCost(Connection& connection)
{
    const auto row = firstRow(connection, QStringLiteral("SELECT FIRST 1 VENDA FROM EMPRESA"));
    // No company row, NULL and 0 all mean false; another whole number, such as 1, means true.
    return row && row->at(0).toInt() != 0;
}

PartyAddress companyAddress(Connection& connection)
{
    const auto row = firstRow(
        connection, QStringLiteral("SELECT FIRST 1 EMPRESA, ENDERECO, CIDADE, ESTADO, CNPJ, IESTADUAL FROM EMPRESA"));
    // Without a company row the result is a default PartyAddress, so the caller has no missing
    // case to handle.
    return row ? addressOf(*row) : PartyAddress{};
}

std::optional<PartyAddress> supplierAddress(Connection& connection, int code)
{
    const auto row = firstRow(connection,
                              QStringLiteral("SELECT FIRST 1 NOME, ENDERECO, CIDADE, ESTADO, CNPJ, ESTADUAL "
                                             "FROM FORNECEDOR WHERE CODIGO = :CODIGO"),
                              {{QStringLiteral("CODIGO"), code}});
    // Unlike companyAddress, this keeps an unknown code (nullopt) apart from a supplier whose
    // address columns are empty.
    return row ? std::optional<PartyAddress>(addressOf(*row)) : std::nullopt;
}

} // namespace zelmar
