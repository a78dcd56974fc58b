#pragma once

#include "reports/definitions/ProductListLayout.h"

namespace zelmar::reports {

// The expired-validity list (TFormDatValidQ): unit, validity date and stock by group.
ReportLayout expiredValidityLayout(std::vector<ListedProduct> rows, const ListingHeader& header);

} // namespace zelmar::reports
