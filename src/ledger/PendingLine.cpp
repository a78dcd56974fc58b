/*
 * Adds up the pending lines' totals without rounding; an empty list gives 0.
 */
#include "ledger/PendingLine.h"

namespace zelmar {

double pendingTotal(const std::vector<PendingLine>& lines)
{
    double total = 0;
    for (const PendingLine& line : lines)
        total += line.total();
    return total;
}

} // namespace zelmar
