/*
 * Fetches the company details for report headers with a single query, mapping the columns to
 * CompanyRow by position.
 */
#include "reports/definitions/CompanyHeader.h"

#include "data/Connection.h"

#include <QSqlQuery>

namespace zelmar::reports {

CompanyRow readCompanyRow(Connection& connection)
{
    QSqlQuery row = connection.execute(
        QStringLiteral("SELECT FIRST 1 EMPRESA, ENDERECO, CIDADE, ESTADO, CNPJ, IESTADUAL FROM EMPRESA"));
    CompanyRow company;
    // With no row in EMPRESA, the CompanyRow is returned as default-built.
    if (row.next())
        company = {row.value(0).toString(), row.value(1).toString(), row.value(2).toString(),
                   row.value(3).toString(), row.value(4).toString(), row.value(5).toString()};
    row.finish();
    return company;
}

} // namespace zelmar::reports
