#pragma once

#include "data/KitDatasets.h"
#include "reports/engine/CompanyBlock.h"
#include "reports/engine/ReportLayout.h"

#include <vector>

namespace zelmar {

// The kit list (TFormImpKits): the title and company block, the column headings ruled above and below, one line
// per kit (code, name, value) in the order given, a closing rule.
reports::ReportLayout kitListLayout(std::vector<KitHeader> kits, const reports::CompanyRow& company);

} // namespace zelmar
