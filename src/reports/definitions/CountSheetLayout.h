#pragma once

#include "reports/definitions/ProductListLayout.h"

namespace zelmar::reports {

// The count sheet (TFormConQui): location, unit, supplier, minimum and balance by group, with a line on which
// the counted quantity is written.
ReportLayout countSheetLayout(std::vector<ListedProduct> rows, const ListingHeader& header);

} // namespace zelmar::reports
