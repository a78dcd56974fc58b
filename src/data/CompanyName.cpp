/*
 * Reads the company's name through a read-only Dataset, giving a null text when EMPRESA has no
 * row.
 */
#include "data/CompanyName.h"

#include "data/Dataset.h"

namespace zelmar {

QString readCompanyName(Connection& connection)
{
    Dataset company(connection, QStringLiteral("EMPRESA"));
    company.setReadOnly(true);
    company.open();
    return company.isEmpty() ? QString() : company.text(QStringLiteral("EMPRESA"));
}

} // namespace zelmar
