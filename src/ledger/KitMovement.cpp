/*
 * Turns one kit movement into a posting per component and posts them as a group. The components
 * are read from the kit and expanded into requests before the group posting starts. Its callback
 * then writes the log from those same requests, so the log shows the multiplied quantities and not
 * those of a single kit.
 */
#include "ledger/KitMovement.h"

#include "data/KitDatasets.h"
#include "data/SystemLog.h"
#include "ledger/MovementLog.h"

namespace zelmar {

std::vector<PostingRequest> kitComponentPostings(const KitMovement& movement,
                                                 const std::vector<KitItemCost>& components)
{
    std::vector<PostingRequest> postings;
    for (const KitItemCost& component : components) {
        PostingRequest posting;
        posting.kind = movement.entry ? PostingKind::KitEntry : PostingKind::KitExit;
        posting.productCode = component.productCode;
        posting.date = movement.date;
        posting.history = movement.history;
        // With 2.5 of a component per kit, moving 4 kits posts 10.
        posting.quantity = component.quantity * movement.quantity;
        posting.client = movement.client;
        // The field of the other direction is left at the request's default, even when the
        // movement carries a value for it.
        if (movement.entry)
            posting.supplier = movement.supplier;
        else
            posting.costCentre = movement.costCentre;
        postings.push_back(posting);
    }
    return postings;
}

std::vector<PostingResult> postKitMovement(StockPosting& posting, const KitMovement& movement)
{
    Connection& connection = posting.connection();
    const std::vector<PostingRequest> postings =
        kitComponentPostings(movement, readKitItemCosts(connection, movement.kitCode));
    if (postings.empty())
        return {};
    return posting.postTogether(postings, [&](const std::vector<PostingResult>&) {
        for (const PostingRequest& component : postings)
            writeLogLine(
                connection,
                movementLogText(quantityText(movement.entry, componentQuantity(component.quantity)), movement.name),
                movement.operatorName);
    });
}

} // namespace zelmar
