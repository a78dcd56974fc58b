#pragma once

#include "reports/definitions/ProductListLayout.h"

namespace zelmar::reports {

// The minimum-stock list (TFormMinQui): stock, minimum and cost by group, with a line for a note; no PDF.
ReportLayout minimumStockLayout(std::vector<ListedProduct> rows, const ListingHeader& header);

} // namespace zelmar::reports
