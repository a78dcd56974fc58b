/*
 * Receives a purchase order item as a step of its receipt line's posting, passing on the id of the
 * ledger row just posted.
 */
#include "ledger/OrderReceipt.h"

#include "data/PurchaseOrders.h"

namespace zelmar {

PostingResult postReceivingOrderItem(StockPosting& posting, const PostingRequest& request,
                                     const ReceivedOrderItem& item)
{
    return posting.post(request, [&](const std::vector<PostingResult>& posted) {
        receiveOrderItem(posting.connection(), item.order, item.item, posted.front().ledgerId);
    });
}

} // namespace zelmar
