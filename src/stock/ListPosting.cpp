/*
 * Posts the list from the top, taking row 0 off after each success, until the list is empty, a
 * line is refused or the program is told to end. What is still listed is what has not been posted,
 * and tellLineRefused counts on that to find the refused line in row 0.
 */
#include "stock/ListPosting.h"

#include "core/TerminationSignals.h"
#include "ledger/InvoiceReceipt.h"
#include "ledger/OrderReceipt.h"
#include "ui/WriteRefusal.h"

namespace zelmar {

ListPostingOutcome postPendingLines(StockPosting& posting, PendingLinesModel& lines,
                                    const std::function<PostingRequest(const PendingLine&)>& requestFor)
{
    ListPostingOutcome outcome;
    while (lines.rowCount() > 0) {
        if (TerminationSignals::requested()) {
            outcome.interrupted = true;
            return outcome;
        }
        const PendingLine line = lines.row(0);
        try {
            const PostingRequest request = requestFor(line);
            if (line.order)
                postReceivingOrderItem(posting, request, *line.order);
            else if (line.invoice)
                postReceivingInvoiceLine(posting, request, *line.invoice);
            else
                posting.post(request);
        } catch (const ZelmarError& error) {
            outcome.refusedLine = outcome.postedLines + 1;
            outcome.refusal = error;
            return outcome;
        }
        // Removed only once the posting has returned, so a refused line is not lost.
        lines.remove(0);
        ++outcome.postedLines;
    }
    return outcome;
}

void tellLineRefused(Dialogs& dialogs, QWidget* parent, const ListPostingOutcome& outcome,
                     const PendingLinesModel& remaining)
{
    const QString code = remaining.rowCount() > 0 ? remaining.row(0).code : QString();
    QString said =
        QStringLiteral("A linha %1 da lista (produto %2) não foi lançada.").arg(outcome.refusedLine).arg(code);
    if (outcome.refusedLine > 1)
        said += QStringLiteral(" As linhas antes dela foram lançadas.");
    // Needs an outcome with a refusal; an interrupted run has none.
    tellWriteRefused(dialogs, parent, said, *outcome.refusal, RefusedWrite::List);
}

} // namespace zelmar
