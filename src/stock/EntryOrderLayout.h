#pragma once

#include "data/StockLookups.h"
#include "reports/engine/ReportLayout.h"
#include "stock/PendingLines.h"

#include <vector>

namespace zelmar::reports {

// The entry order (TFormEntSaiQui), A4: a framed title band on the first page (the title, the company, the
// column headings Codigo, Produto and the quantity heading), one line per pending line, and a summary with
// "Observação" and three signature lines, "Encarregado" under the first.
ReportLayout entryOrderLayout(std::vector<PendingLine> lines, const PartyAddress& company, const QString& title,
                              const QString& quantityHeading);

} // namespace zelmar::reports
