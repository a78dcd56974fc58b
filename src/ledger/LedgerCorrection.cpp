/*
 * Decides from the plain sum of four quantities whether a correction stands.
 */
#include "ledger/LedgerCorrection.h"

namespace zelmar {

bool correctionRequested(const CorrectedQuantities& quantities)
{
    return quantities.entryBefore + quantities.exitBefore + quantities.entry + quantities.exit != 0;
}

} // namespace zelmar
