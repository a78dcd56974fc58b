/*
 * Turns a window's inputs into posting requests, one for a product or one per component of a kit,
 * and words the related texts. Both kinds of request go through movement, where the direction
 * decides the posting kind and which party is filled in.
 */
#include "stock/MovementRequests.h"

#include "core/NumberFormat.h"

namespace zelmar {

// Every text but "0" counts as an entry, an empty one too.
bool isEntry(const QString& direction) { return direction != QStringLiteral("0"); }

// Narrower than isEntry: "2" is an entry but gives false here.
bool linksSupplier(const QString& direction) { return direction == QStringLiteral("1"); }

namespace {

PostingRequest movement(const MovementInputs& inputs, const QString& code, double quantity, bool kit)
{
    const bool entry = isEntry(inputs.direction);
    PostingRequest request;
    if (kit)
        request.kind = entry ? PostingKind::KitEntry : PostingKind::KitExit;
    else
        request.kind = entry ? PostingKind::Entry : PostingKind::Exit;
    request.productCode = code;
    request.date = inputs.date;
    request.history = inputs.history;
    request.quantity = quantity;
    request.unitCost = inputs.cost; // a kit component's row carries its own cost instead
    request.client = inputs.client;
    // Only one of the two is set; the other keeps the request's default.
    if (entry)
        request.supplier = inputs.supplier;
    else
        request.costCentre = inputs.costCentre;
    return request;
}

} // namespace

PostingRequest productMovement(const MovementInputs& inputs) { return movement(inputs, inputs.code, inputs.quantity, false); }

std::vector<PostingRequest> kitMovement(const MovementInputs& inputs, const std::vector<KitItemCost>& components)
{
    std::vector<PostingRequest> requests;
    // Three kits with 0.5 of a component ask for 1.5 of it; no components give no requests.
    for (const KitItemCost& component : components)
        requests.push_back(movement(inputs, component.productCode, component.quantity * inputs.quantity, true));
    return requests;
}

QString quantityText(const QString& direction, const QString& quantity)
{
    return (isEntry(direction) ? QStringLiteral("Entrada Qt ") : QStringLiteral("Saida Qt ")) + quantity;
}

QString componentQuantity(double quantity) { return formatNumber(QStringLiteral("0.000"), quantity); }

QString movementLogText(const QString& quantityText, const QString& name)
{
    return QStringLiteral("Movimentou Produdo ") + quantityText + QLatin1Char(' ') + name;
}

} // namespace zelmar
