/*
 * Turns what the movement window holds into what the ledger takes: a posting request for a
 * product, a kit movement for a kit. The direction is read through isEntry in both and in the log
 * text, so the three agree on it.
 */
#include "ledger/MovementRequests.h"

namespace zelmar {

std::optional<QString> kitCodeIn(const QString& code)
{
    // The slash must come first: with a blank before it the text is a product's code. A lone "/"
    // gives an empty kit code, not nullopt.
    if (!code.startsWith(u'/'))
        return std::nullopt;
    return code.mid(1).trimmed();
}

// The comparison is exact, so a "0" with a blank beside it counts as an entry.
bool isEntry(const QString& direction) { return direction != QStringLiteral("0"); }

bool linksSupplier(const QString& direction) { return direction == QStringLiteral("1"); }

PostingRequest productMovement(const MovementInputs& inputs)
{
    const bool entry = isEntry(inputs.direction);
    PostingRequest request;
    request.kind = entry ? PostingKind::Entry : PostingKind::Exit;
    request.productCode = inputs.code;
    request.date = inputs.date;
    request.history = inputs.history;
    request.quantity = inputs.quantity;
    request.unitCost = inputs.cost;
    request.client = inputs.client;
    // Only the side that applies is filled; the other field stays as PostingRequest starts it.
    if (entry)
        request.supplier = inputs.supplier;
    else
        request.costCentre = inputs.costCentre;
    return request;
}

KitMovement kitMovement(const MovementInputs& inputs, const QString& name, const QString& operatorName)
{
    return {.kitCode = inputs.code,
            .entry = isEntry(inputs.direction),
            .quantity = inputs.quantity,
            .date = inputs.date,
            .history = inputs.history,
            .supplier = inputs.supplier,
            .costCentre = inputs.costCentre,
            .client = inputs.client,
            .name = name,
            .operatorName = operatorName};
}

QString quantityText(const QString& direction, const QString& quantity)
{
    return quantityText(isEntry(direction), quantity);
}

} // namespace zelmar
