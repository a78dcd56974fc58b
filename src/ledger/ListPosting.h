#pragma once

#include "core/ZelmarError.h"
#include "ledger/PendingLine.h"
#include "ledger/StockPosting.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace zelmar {

// The header of a goods receipt when its list is processed.
struct ReceiptHeader {
    QDate date;
    QString document;    // the invoice number as typed
    QString observation; // "Pedido/Obs"
    int supplier = 0;
};

// The header of a goods issue when its list is processed.
struct IssueHeader {
    QDate date;
    QString document; // as typed
    QString history;
    int costCentre = 0;
    int client = 0;
};

// A receipt line's posting: the header's date, supplier and history (receiptHistory), the document's number when
// it is one, and the line's product, quantity, unit cost and new sale price.
PostingRequest receiptLineRequest(const ReceiptHeader& header, const PendingLine& line);
// An issue line's posting: the header's date, cost centre, client and history (issueHistory), the document's
// number when it is one, and the line's product and quantity; the cost is the product's.
PostingRequest issueLineRequest(const IssueHeader& header, const PendingLine& line);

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

// Posts the lines (a copy of the caller's list) in list order, each in its own posting, and calls `linePosted`
// after each, so that the caller drops it from its list at once and processing again never posts it twice. A line
// imported from a purchase order receives its order item in its posting (postReceivingOrderItem), and one imported
// from an electronic invoice records its invoice line (postReceivingInvoiceLine), so that no later import lists it
// again. The first refusal stops the run, and so does a request to end the program, after the line
// under way.
ListPostingOutcome postListLines(StockPosting& posting, std::vector<PendingLine> lines,
                                 const std::function<PostingRequest(const PendingLine&)>& requestFor,
                                 const std::function<void()>& linePosted);

} // namespace zelmar
