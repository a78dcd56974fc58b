#pragma once

#include "reports/definitions/ClientExitRows.h"
#include "reports/definitions/ListingParts.h"
#include "reports/engine/ReportLayout.h"

namespace zelmar::reports {

struct ClientExitTexts {
    QString period;
    QString client; // the chosen list entry
    QString valueHeading;
};

// Exits by client (TFormBalCliQui): two lines per ledger row, grouped by date with each day's exits and value,
// and the value of the whole report.
ReportLayout clientExitLayout(std::vector<ClientExitRow> rows, const ClientExitTexts& texts, const ListingHeader& header);

} // namespace zelmar::reports
