#pragma once

#include "ledger/KitMovement.h"
#include "ledger/MovementLog.h"
#include "ledger/StockPosting.h"

#include <QDate>
#include <QString>

#include <optional>

namespace zelmar {

// What the single-item movement window holds when a movement is confirmed, numbers already read (what was not
// a number is 0).
struct MovementInputs {
    QString code; // a product code, or the kit's own code without its "/"
    std::optional<QDate> date;
    QString history;
    QString direction; // "0" exit; anything else is an entry
    double quantity = 0;
    double cost = 0;
    int supplier = 0;
    int costCentre = 0;
    int client = 0;
};

// The kit a movement's code names: "/" and the kit's code, which comes back trimmed; nullopt for a product's code.
std::optional<QString> kitCodeIn(const QString& code);

bool isEntry(const QString& direction);
// Only a direction of exactly "1" links the supplier to the product.
bool linksSupplier(const QString& direction);

// The posting of a product movement: an entry carries the supplier and the cost, an exit the cost centre and the
// cost shown; both the client. No document number: the window has none.
PostingRequest productMovement(const MovementInputs& inputs);
// The kit movement of a kit's code (without its "/"), logged under `name` for `operatorName`.
KitMovement kitMovement(const MovementInputs& inputs, const QString& name, const QString& operatorName);

// The quantity text of the log line, for the direction typed.
QString quantityText(const QString& direction, const QString& quantity);

} // namespace zelmar
