#pragma once

#include "reports/definitions/ProductListLayout.h"

namespace zelmar::reports {

// The sale price table (TFormVenQui): code, reference, name, unit and sale price by group.
ReportLayout salePriceLayout(std::vector<ListedProduct> rows, const GroupNames& groups, const ListingHeader& header);

} // namespace zelmar::reports
