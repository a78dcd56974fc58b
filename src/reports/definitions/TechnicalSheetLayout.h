#pragma once

#include "data/KitDatasets.h"
#include "reports/engine/CompanyBlock.h"
#include "reports/engine/ReportLayout.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace zelmar {

// What the kit window sets before the technical sheet is previewed.
struct TechnicalSheet {
    QString heading;      // after "Produto": the kit code, " / " and its name
    QString kitValueText; // after "Custo Total": the kit's value as the window formats it
    std::vector<KitItemCost> items;
};

// The technical sheet of one kit (TFormImpPratoQui): title, company block, date and kit heading; one line per
// item (code, name, quantity, product cost, quantity times cost); the summary gives the running total as
// "TOTAL GERAL" and "Custo da Composição", and the kit value as "Custo Total". The total is summed as the
// lines print and starts again after the summary, so a second rendering gives the same figures.
reports::ReportLayout technicalSheetLayout(TechnicalSheet sheet, const reports::CompanyRow& company,
                                           const QDateTime& printedAt);

} // namespace zelmar
