#pragma once

#include "reports/definitions/ProductListLayout.h"

namespace zelmar::reports {

// The general product list (TFormLGeral): code, name and unit by group, the group named beside its code.
ReportLayout generalListLayout(std::vector<ListedProduct> rows, const GroupNames& groups, const ListingHeader& header);

} // namespace zelmar::reports
