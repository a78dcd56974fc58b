#pragma once

#include "core/ZelmarError.h"
#include "ledger/MovementRequests.h"
#include "ledger/StockPosting.h"

#include <QString>

#include <optional>

namespace zelmar {

class TLOGON;

// What the log line of a product movement says and whom it names.
struct MovementLogLine {
    QString quantity; // as typed
    QString name;     // the product's name as shown
    QString operatorName;
};

// How a posted product movement went on.
struct ProductMovementOutcome {
    PostingResult posting;
    QString logText; // the log line, written or not
    // The movement stands: what came after it and was refused, to be said.
    std::optional<ZelmarError> logRefusal;
    std::optional<ZelmarError> linkRefusal; // the supplier was not linked to the product
};

// Posts a product movement in a posting of its own, then writes its log line through the connection module, and on
// an entry linking its supplier ("1", linksSupplier) that names a registered supplier, links it to the product
// (linkSupplierOnce). Only the posting's refusal is thrown, and nothing is then written; the posting stands
// whatever follows, so a refused log line or link is handed back instead.
ProductMovementOutcome postProductMovement(StockPosting& posting, TLOGON& logon, const MovementInputs& inputs,
                                           const MovementLogLine& log);

} // namespace zelmar
