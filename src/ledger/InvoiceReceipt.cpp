/*
 * Takes a supplier's invoice from its items to posted receipts. An item is matched to a product,
 * and the invoice is split into received and waiting lines by the records kept under its access
 * key. Each posting writes such a record from its own callback, and that record is what a later
 * split reads, so a line posted here is no longer listed as waiting.
 */
#include "ledger/InvoiceReceipt.h"

#include "core/ZelmarError.h"
#include "data/InvoiceRecords.h"

#include <algorithm>

namespace zelmar {

namespace {
QString dateText(const QDate& date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }
} // namespace

double invoiceUnitCost(const NfeItem& item)
{
    // The quantity must not be 0. A total of 100 with a discount of 10, freight of 6 and IPI of 4
    // over 20 units costs 5 each.
    return (item.total - item.discount + item.freight + item.ipi) / item.quantity;
}

MatchedItem matchInvoiceItem(Connection& connection, int supplier, const NfeItem& item)
{
    if (const std::optional<QString> linked = linkedProductCode(connection, supplier, item.code))
        if (std::optional<ProductFacts> product = findProduct(connection, *linked))
            return {std::move(product), ItemMatch::Linked};
    if (!item.ean.isEmpty())
        if (std::optional<ProductFacts> product = findProduct(connection, item.ean))
            return {std::move(product), ItemMatch::SameCode};
    return {};
}

QString receivedDatesText(const std::map<int, QDate>& received)
{
    if (received.empty())
        return {};
    // The map is ordered by item number, not by date: item 1 may have been received after item 2,
    // so both ends have to be searched for.
    const auto [first, last] = std::minmax_element(received.begin(), received.end(),
                                                   [](const auto& a, const auto& b) { return a.second < b.second; });
    if (first->second == last->second)
        return QStringLiteral("em %1").arg(dateText(first->second));
    return QStringLiteral("entre %1 e %2").arg(dateText(first->second), dateText(last->second));
}

InvoiceBacklog invoiceBacklog(Connection& connection, const NfeInvoice& invoice)
{
    InvoiceBacklog backlog;
    backlog.received = receivedInvoiceLines(connection, invoice.accessKey);
    for (const NfeItem& item : invoice.items)
        if (!backlog.received.contains(item.number))
            backlog.waiting.push_back(item);
    if (backlog.waiting.empty())
        throw ZelmarError(QStringLiteral("A NF-e %1 já foi recebida %2: nenhuma linha foi posta na lista.")
                              .arg(invoice.number, receivedDatesText(backlog.received)));
    return backlog;
}

PostingResult postReceivingInvoiceLine(StockPosting& posting, const PostingRequest& request,
                                       const ReceivedInvoiceLine& line)
{
    return posting.post(request, [&](const std::vector<PostingResult>& posted) {
        Connection& connection = posting.connection();
        // The record carries the id of the ledger row just posted, which is known only inside this
        // callback. A request without a date is recorded under today's.
        receiveInvoiceLine(connection, line.accessKey, line.item, request.date.value_or(QDate::currentDate()),
                           posted.front().ledgerId);
        if (line.linkedByHand)
            linkSupplierItem(connection, line.supplier, line.supplierItemCode, request.productCode);
    });
}

} // namespace zelmar
