#pragma once

#include "reports/definitions/AddressListRows.h"
#include "reports/definitions/ListingParts.h"
#include "reports/engine/ReportLayout.h"

namespace zelmar::reports {

// The client list (TFormListCliQui) or the supplier list (TFormForQui), A4: one three-line block per partner
// (code, name, address / city, state, post code, CNPJ, state registration / phone, fax) in the order given.
ReportLayout addressListLayout(std::vector<AddressRow> rows, AddressBook book, const ListingHeader& header);

} // namespace zelmar::reports
