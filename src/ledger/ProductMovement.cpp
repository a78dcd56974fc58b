/*
 * Posts a product movement, then writes its log line and links its supplier. The posting runs
 * outside the try blocks, so its refusal ends the call before the other two steps. Each of those
 * has its own catch, so a refused log line does not keep the supplier from being linked.
 */
#include "ledger/ProductMovement.h"

#include "data/StockLookups.h"
#include "data/SystemLog.h"
#include "ledger/SupplierLinks.h"

namespace zelmar {

namespace {

// A movement without a known supplier links none.
void linkSupplier(Connection& connection, const MovementInputs& inputs)
{
    // Supplier 0 means none was given and is not looked up; a number without a name links nothing
    // either.
    const std::optional<QString> name = inputs.supplier == 0 ? std::nullopt : supplierName(connection, inputs.supplier);
    if (name)
        linkSupplierOnce(connection, inputs.supplier, *name, inputs.code, inputs.date);
}

} // namespace

ProductMovementOutcome postProductMovement(StockPosting& posting, TLOGON& logon, const MovementInputs& inputs,
                                           const MovementLogLine& log)
{
    ProductMovementOutcome outcome;
    outcome.posting = posting.post(productMovement(inputs));
    outcome.logText = movementLogText(quantityText(inputs.direction, log.quantity), log.name);
    try {
        writeLogLine(logon, outcome.logText, log.operatorName);
    } catch (const ZelmarError& error) {
        outcome.logRefusal = error;
    }
    if (!linksSupplier(inputs.direction))
        return outcome;
    try {
        linkSupplier(posting.connection(), inputs);
    } catch (const ZelmarError& error) {
        outcome.linkRefusal = error;
    }
    return outcome;
}

} // namespace zelmar
