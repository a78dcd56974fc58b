#pragma once

#include "reports/engine/ReportLayout.h"

#include <QString>

namespace zelmar::reports {

// The company row as the report headers print it.
struct CompanyRow {
    QString name;
    QString address;
    QString city;
    QString state;
    QString cnpj;
    QString stateRegistration; // loaded, not printed
};

// The title "Controle de Zelmar - <subject>", bold, 17 pixels, at `x` mm (most reports: 67.7).
void addReportTitle(Band& header, const QString& subject, double x = 67.7);

// The four lines EMPRESA, ENDEREÇO, CIDADE (with ESTADO on the same line) and CNPJ, each value at 19.1 mm,
// starting `top` mm down the band.
void addCompanyBlock(Band& header, const CompanyRow& company, double top = 7.0);

} // namespace zelmar::reports
