/*
 * Reads the whole client or supplier table into address rows, in code order or name order. One
 * query text serves both tables, which therefore need the same column names.
 */
#include "reports/definitions/AddressListRows.h"

#include "reports/definitions/RowQuery.h"

#include <QSqlQuery>

namespace zelmar::reports {

std::vector<AddressRow> readAddressRows(Connection& connection, AddressBook book, bool byName)
{
    const QString table = book == AddressBook::Clients ? QStringLiteral("CLIENTES") : QStringLiteral("FORNECEDOR");
    std::vector<AddressRow> rows;
    // Ordering by name adds CODIGO as a second key, so partners with equal names come out by code.
    forEachRow(connection,
               QStringLiteral("SELECT CODIGO, NOME, ENDERECO, CIDADE, ESTADO, CEP, CNPJ, ESTADUAL, FONE, FAX FROM ") + table
                   + (byName ? QStringLiteral(" ORDER BY NOME, CODIGO") : QStringLiteral(" ORDER BY CODIGO")),
               {}, [&](const QSqlQuery& query) {
                   // Filled by position: the SELECT list and the fields of AddressRow must keep
                   // the same order. A NULL column becomes an empty string.
                   rows.push_back({query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                                   query.value(3).toString(), query.value(4).toString(), query.value(5).toString(),
                                   query.value(6).toString(), query.value(7).toString(), query.value(8).toString(),
                                   query.value(9).toString()});
               });
    return rows;
}

} // namespace zelmar::reports
