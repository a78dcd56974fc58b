#pragma once

#include "reports/definitions/CostCentreExitRows.h"
#include "reports/definitions/ListingParts.h"
#include "reports/definitions/ProductFactsByCode.h"
#include "reports/engine/ReportLayout.h"

namespace zelmar::reports {

// What a run of the cost-centre report prints besides its rows.
struct CostCentreExitTexts {
    QString period;     // "Periodo de ... a ..."
    QString costCentre; // the chosen list entry
    QString valueHeading;
};

// Exits by cost centre (TFormBalCenQui): one line per product, grouped by product group with the group's
// exits and value, and the value of the whole report.
ReportLayout costCentreExitLayout(std::vector<CostCentreExitRow> rows, const CostCentreExitTexts& texts,
                                  const GroupNames& groups, const ListingHeader& header);

} // namespace zelmar::reports
