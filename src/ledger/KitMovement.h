#pragma once

#include "ledger/StockPosting.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace zelmar {

struct KitItemCost;

// A kit moved in or out, as the movement window confirms it.
struct KitMovement {
    QString kitCode; // without its "/"
    bool entry = false;
    double quantity = 0; // of kits
    std::optional<QDate> date;
    QString history;
    int supplier = 0;   // entries
    int costCentre = 0; // exits
    int client = 0;
    QString name;         // what each log line ends with: "[KIT] " and the kit's name
    QString operatorName; // who the log lines name
};

// One posting per component, in the kit's order, each of the component quantity times the kit quantity.
std::vector<PostingRequest> kitComponentPostings(const KitMovement& movement,
                                                 const std::vector<KitItemCost>& components);

// Posts every component of the kit and a log line for each in one transaction, with the lock and retry of a single
// posting: the whole kit is written, or nothing when the database refuses any part of it (the refusal is thrown).
// The results come in the kit's order; a kit without components posts nothing.
std::vector<PostingResult> postKitMovement(StockPosting& posting, const KitMovement& movement);

} // namespace zelmar
