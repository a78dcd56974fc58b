#pragma once

#include "reports/definitions/ListingParts.h"
#include "reports/definitions/SupplierMovementRows.h"
#include "reports/engine/ReportLayout.h"

namespace zelmar::reports {

struct SupplierMovementTexts {
    QString supplier; // the chosen list entry
    QString valueHeading;
};

// Entries and exits by supplier (TFormBalFor): one line per linked product in the order given, and the sums
// of entries and exits.
ReportLayout supplierMovementLayout(std::vector<SupplierMovementRow> rows, const SupplierMovementTexts& texts,
                                    const ListingHeader& header);

} // namespace zelmar::reports
