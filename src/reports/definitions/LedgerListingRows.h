#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace zelmar {
class Connection;
}

namespace zelmar::reports {

// Which ledger rows a listing shows: those whose ENTRADA, or whose SAIDA, is set and not zero.
enum class ListingSide { Entries, Exits };

// One ledger row of an entry or exit listing, with its product's name and location (blank without a product).
struct LedgerListingRow {
    QString code;
    QDate date;
    QString name;        // the first 30 characters
    QString location;    // LOCACAO, the first 30 characters
    double value = 0;    // VALOR
    double quantity = 0; // ENTRADA or SAIDA
};

struct LedgerListingRequest {
    ListingSide side = ListingSide::Entries;
    QDate from;
    QDate to;
    std::optional<int> invoice; // only the rows of this NFISCAL; none: every row
};

// The period's rows of that side, both dates included, ordered by date and invoice number.
std::vector<LedgerListingRow> readLedgerListingRows(Connection& connection, const LedgerListingRequest& request);

} // namespace zelmar::reports
