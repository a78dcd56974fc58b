/*
 * Posts a pending list line by line, each in a posting of its own, so that a later refusal leaves
 * the earlier lines posted. The loop knows only the function it is given for making a request from
 * a line, which lets receipts and issues share it. It returns how far it got and, if it stopped
 * early, why.
 */
#include "ledger/ListPosting.h"

#include "core/RegisterCode.h"
#include "core/TerminationSignals.h"
#include "ledger/InvoiceReceipt.h"
#include "ledger/OrderReceipt.h"
#include "ledger/PostingRules.h"

namespace zelmar {

PostingRequest receiptLineRequest(const ReceiptHeader& header, const PendingLine& line)
{
    PostingRequest request;
    request.kind = PostingKind::ReceiptLine;
    request.productCode = line.code;
    request.date = header.date;
    request.history = receiptHistory(header.document, header.observation);
    request.quantity = line.quantity;
    request.unitCost = line.cost;
    request.salePrice = line.salePrice;
    request.supplier = header.supplier;
    request.document = codeNumber(header.document);
    return request;
}

PostingRequest issueLineRequest(const IssueHeader& header, const PendingLine& line)
{
    PostingRequest request;
    request.kind = PostingKind::IssueLine;
    request.productCode = line.code;
    request.date = header.date;
    request.history = issueHistory(header.document, header.history);
    request.quantity = line.quantity;
    request.client = header.client;
    request.costCentre = header.costCentre;
    request.document = codeNumber(header.document);
    return request;
}

ListPostingOutcome postListLines(StockPosting& posting, std::vector<PendingLine> lines,
                                 const std::function<PostingRequest(const PendingLine&)>& requestFor,
                                 const std::function<void()>& linePosted)
{
    ListPostingOutcome outcome;
    // The loop runs over its own copy because linePosted() may remove lines from the caller's list
    // meanwhile.
    for (const PendingLine& line : lines) {
        if (TerminationSignals::requested()) {
            outcome.interrupted = true;
            return outcome;
        }
        try {
            const PostingRequest request = requestFor(line);
            // A line that carries both an order and an invoice is received as an order item only.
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
        // Kept outside the try: the line is already posted, so an error thrown by the callback
        // must not be reported as its refusal.
        linePosted();
        ++outcome.postedLines;
    }
    return outcome;
}

} // namespace zelmar
