/*
 * Reads the company's own details from the database and draws them, with the report title, in a
 * report's header band. The row is read once and passed in, so the drawing functions need no
 * connection.
 */
#include "reports/CompanyHeader.h"

#include "data/Connection.h"

#include <QSqlQuery>

namespace zelmar::reports {

namespace {
const FontSpec kLabelFont = FontSpec::pixels(QStringLiteral("Arial"), 11, true);
const FontSpec kValueFont = FontSpec::pixels(QStringLiteral("Arial"), 11);
constexpr double kLineStep = 4.0;
constexpr double kValueX = 19.1;
} // namespace

// An empty EMPRESA table is no error: the company comes back with every field blank and the header
// prints labels only.
CompanyRow readCompanyRow(Connection& connection)
{
    QSqlQuery row = connection.execute(
        QStringLiteral("SELECT FIRST 1 EMPRESA, ENDERECO, CIDADE, ESTADO, CNPJ, IESTADUAL FROM EMPRESA"));
    CompanyRow company;
    if (row.next())
        company = {row.value(0).toString(), row.value(1).toString(), row.value(2).toString(),
                   row.value(3).toString(), row.value(4).toString(), row.value(5).toString()};
    row.finish();
    return company;
}

void addReportTitle(Band& header, const QString& subject, double x)
{
    header.text({x, 0}, QStringLiteral("Controle de Zelmar - ") + subject,
                FontSpec::pixels(QStringLiteral("Arial"), 17, true));
}

void addCompanyBlock(Band& header, const CompanyRow& company, double top)
{
    const struct {
        const char* label;
        QString value;
    } lines[] = {{"EMPRESA", company.name}, {"ENDEREÇO", company.address}, {"CIDADE", company.city}, {"CNPJ", company.cnpj}};
    // With top at 10, the four lines fall at 10, 14, 18 and 22.
    double y = top;
    for (const auto& line : lines) {
        header.text({0, y}, QString::fromUtf8(line.label), kLabelFont).text({kValueX, y}, line.value, kValueFont);
        y += kLineStep;
    }
    // ESTADO shares the line of CIDADE, the third entry of the list, hence two steps below top.
    // Reordering the entries means changing this factor too.
    const double cityLine = top + 2 * kLineStep;
    header.text({69.8, cityLine}, QStringLiteral("ESTADO"), kLabelFont).text({82.5, cityLine}, company.state, kValueFont);
}

} // namespace zelmar::reports
