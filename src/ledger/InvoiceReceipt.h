#pragma once

#include "core/NfeInvoice.h"
#include "data/StockLookups.h"
#include "ledger/StockPosting.h"

#include <QDate>

#include <map>
#include <optional>
#include <vector>

namespace zelmar {

// The line of a supplier's electronic invoice a receipt line was imported from.
struct ReceivedInvoiceLine {
    QString accessKey;
    int item = 0;              // det/@nItem
    int supplier = 0;          // whose item code it is
    QString supplierItemCode;  // cProd
    bool linkedByHand = false; // the operator picked the product: the link is remembered with the posting
};

// The unit cost an invoice item is received at: the item's value less its discount, with its freight and IPI,
// per unit (vProd - vDesc + vFrete + vIPI) / qCom.
double invoiceUnitCost(const NfeItem& item);

// How an invoice item found its product.
enum class ItemMatch { Linked, SameCode, None };
struct MatchedItem {
    std::optional<ProductFacts> product;
    ItemMatch match = ItemMatch::None;
};
// The product an item stands for: the one the supplier's item code was linked to, else the one whose code is the
// item's EAN, else none (a link to a product no longer in the register counts as none).
MatchedItem matchInvoiceItem(Connection& connection, int supplier, const NfeItem& item);

// The items of an invoice still to be received, in the invoice's order, and the dates the others were received on.
struct InvoiceBacklog {
    std::vector<NfeItem> waiting;
    std::map<int, QDate> received; // by item number
};
// Throws ZelmarError, naming the date, when every line of the invoice was received.
InvoiceBacklog invoiceBacklog(Connection& connection, const NfeInvoice& invoice);
// "em 10/12/2026", or "entre 10/12/2026 e 12/12/2026" for lines received on several days.
QString receivedDatesText(const std::map<int, QDate>& received);

// Posts a receipt line and records its invoice line as received in the same transaction (receiveInvoiceLine), with
// the link of a product picked by hand; so, whatever stops a receipt, each invoice line is received once. A line
// received already is refused, and nothing of it is posted.
PostingResult postReceivingInvoiceLine(StockPosting& posting, const PostingRequest& request,
                                       const ReceivedInvoiceLine& line);

} // namespace zelmar
