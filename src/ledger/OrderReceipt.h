#pragma once

#include "ledger/StockPosting.h"

namespace zelmar {

// The purchase order item a receipt line was imported from.
struct ReceivedOrderItem {
    int order = 0; // COMPRAS.CODIGO
    int item = 0;  // COMPPED.ID
};

// Posts a receipt line and receives its order item in the same transaction (receiveOrderItem), so that whatever
// stops a receipt, each item is received once and the order leaves the purchase control with its last item. An
// item that waits no more is refused, and nothing of the line is posted.
PostingResult postReceivingOrderItem(StockPosting& posting, const PostingRequest& request,
                                     const ReceivedOrderItem& item);

} // namespace zelmar
