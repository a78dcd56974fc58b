#pragma once

#include "core/ZelmarError.h"
#include "ledger/StockPosting.h"
#include "stock/PendingLines.h"

#include <functional>
#include <optional>

class QWidget;

namespace zelmar {

class Dialogs;

// How one processing of a pending list went.
struct ListPostingOutcome {
    int postedLines = 0;
    // The line the database refused, counted from 1 in the list as it stood, with the refusal; it and the lines
    // after it are still in the list.
    int refusedLine = 0;
    std::optional<ZelmarError> refusal;
    // The program was told to end (TerminationSignals): the run stopped after the line it was posting.
    bool interrupted = false;
    bool complete() const { return !refusal && !interrupted; }
};

// Posts the lines in list order, each in its own posting. A posted line leaves the list at once, so that
// processing again never posts it twice; a line imported from a purchase order receives its order item in its
// posting, and one imported from an electronic invoice records its invoice line, so that no later import lists
// it again; the first refusal stops the run, and so does a request to
// end the program, after the line under way.
ListPostingOutcome postPendingLines(StockPosting& posting, PendingLinesModel& lines,
                                    const std::function<PostingRequest(const PendingLine&)>& requestFor);

// Says which line was refused and why, that the lines before it were posted and that it stays in the list with
// the lines after it.
void tellLineRefused(Dialogs& dialogs, QWidget* parent, const ListPostingOutcome& outcome,
                     const PendingLinesModel& remaining);

} // namespace zelmar
