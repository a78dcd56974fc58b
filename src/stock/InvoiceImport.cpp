/*
 * Turns an invoice file into pending lines, asking the operator where the register has no answer.
 * importInvoice reads the file, refuses an invoice that is already listed or whose backlog cannot
 * be had, and settles the supplier before it matches the items, because matching needs the
 * supplier's code. Giving up at one of those steps ends the import before a line is built. Each
 * line carries the access key, item number and supplier's item code that its posting needs later.
 */
#include "stock/InvoiceImport.h"

#include "core/ZelmarError.h"
#include "data/InvoiceRecords.h"
#include "data/StockLookups.h"
#include "ledger/InvoiceReceipt.h"
#include "registers/UnitBuscaFor.h"
#include "registers/UnitLcProd.h"
#include "ui/AppContext.h"
#include "ui/Dialogs.h"

#include <QStringList>

#include <algorithm>

namespace zelmar {

namespace {

// A cancelled dialog gives an empty path and ends quietly; an unreadable file ends with the
// reader's own message. Both return nullopt, so the caller has nothing more to say.
std::optional<NfeInvoice> pickInvoice(AppContext& context, QWidget* parent)
{
    const QString path = context.dialogs.openFileName(parent, QStringLiteral("Importar NF-e"),
                                                      QStringLiteral("NF-e (*.xml);;Todos os arquivos (*)"));
    if (path.isEmpty())
        return std::nullopt;
    try {
        return readNfeInvoiceFile(path);
    } catch (const ZelmarError& error) {
        context.dialogs.message(parent, error.text() + QStringLiteral("\nNada foi posto na lista."));
        return std::nullopt;
    }
}

bool isInList(const std::vector<PendingLine>& pending, const QString& accessKey)
{
    // Lines without an invoice are passed over before the key is read. One line left from the
    // invoice is enough to count it as listed.
    return std::any_of(pending.begin(), pending.end(),
                       [&](const PendingLine& line) { return line.invoice && line.invoice->accessKey == accessKey; });
}

// A picked code counts only if the register has a name for it; otherwise the result is the same as
// picking nothing.
std::optional<int> pickedSupplier(AppContext& context, QWidget* parent)
{
    const std::optional<int> code = pickSupplier(context, parent);
    if (code && supplierName(context.connection(), *code))
        return code;
    return std::nullopt;
}

// The invoice's supplier in the register: by CNPJ, else made from the issuer or picked, as the operator says.
std::optional<int> invoiceSupplier(AppContext& context, QWidget* parent, const NfeIssuer& issuer)
{
    if (const std::optional<int> known = supplierByTaxId(context.connection(), issuer.taxId))
        return known;
    const bool make = context.dialogs.question(
        parent,
        QStringLiteral("O fornecedor da NF-e, %1 (CNPJ %2), não está cadastrado.\n"
                       "Cadastrá-lo com os dados da nota? (Não: escolher um fornecedor na busca)")
            .arg(issuer.name, punctuatedTaxId(issuer.taxId)),
        QStringLiteral("Fornecedor"));
    if (make)
        return insertSupplierFromIssuer(context.connection(), issuer);
    // Answering no is not a cancel: it leads to the search, and only coming back without a
    // registered supplier ends the import.
    const std::optional<int> picked = pickedSupplier(context, parent);
    if (!picked)
        context.dialogs.message(parent, QStringLiteral("Nenhum fornecedor foi escolhido: nada foi posto na lista."));
    return picked;
}

// The product the operator picks for an item the register cannot match; nullopt leaves the item out.
std::optional<ProductFacts> pickedProduct(AppContext& context, QWidget* parent, const NfeItem& item)
{
    // The description and code go in through one two-argument call, so a "%3" inside a description
    // is not taken for a placeholder.
    const bool pick = context.dialogs.question(
        parent,
        QStringLiteral("O item %1 da NF-e, %2 (código %3 do fornecedor), não está ligado a nenhum produto.\n"
                       "Escolher o produto na busca? (Não: o item fica fora da lista)")
            .arg(item.number)
            .arg(item.description, item.code),
        QStringLiteral("Produto"));
    if (!pick)
        return std::nullopt;
    // The search gives only a code, so the product's facts are read here; if they are not found,
    // the item is left out as if nothing had been picked.
    const std::optional<QString> code = pickProduct(context, parent);
    return code ? findProduct(context.connection(), *code) : std::nullopt;
}

// Expects at least one item, since an empty list would take the plural: "3" and "7" give "Os itens
// 3, 7 ficaram fora da lista."
QString leftOutText(const QStringList& items)
{
    return items.size() == 1
        ? QStringLiteral("O item %1 ficou fora da lista.").arg(items.front())
        : QStringLiteral("Os itens %1 ficaram fora da lista.").arg(items.join(QStringLiteral(", ")));
}

QString receivedBeforeText(const std::map<int, QDate>& received)
{
    return received.size() == 1
        ? QStringLiteral("1 item desta NF-e já foi recebido %1 e não foi posto na lista.")
              .arg(receivedDatesText(received))
        : QStringLiteral("%1 itens desta NF-e já foram recebidos %2 e não foram postos na lista.")
              .arg(received.size())
              .arg(receivedDatesText(received));
}

} // namespace

std::optional<ImportedInvoice> importInvoice(AppContext& context, QWidget* parent,
                                             const std::vector<PendingLine>& pending)
{
    const std::optional<NfeInvoice> invoice = pickInvoice(context, parent);
    if (!invoice)
        return std::nullopt;
    // Listed lines are not posted yet, so this has to be looked up in the list itself and not in
    // the database.
    if (isInList(pending, invoice->accessKey)) {
        context.dialogs.message(parent, QStringLiteral("As linhas da NF-e %1 já estão na lista.").arg(invoice->number));
        return std::nullopt;
    }
    InvoiceBacklog backlog;
    try {
        backlog = invoiceBacklog(context.connection(), *invoice);
    } catch (const ZelmarError& error) {
        context.dialogs.message(parent, error.text());
        return std::nullopt;
    }
    const std::optional<int> supplier = invoiceSupplier(context, parent, invoice->issuer);
    if (!supplier)
        return std::nullopt;

    ImportedInvoice imported{.number = invoice->number, .supplier = *supplier, .lines = {}};
    QStringList leftOut;
    // Only items still waiting are matched; those received before are merely reported below.
    for (const NfeItem& item : backlog.waiting) {
        MatchedItem matched = matchInvoiceItem(context.connection(), *supplier, item);
        // Noted before the operator is asked, because the pick fills the same field. It goes into
        // the line as linkedByHand and tells a picked link from one the register supplied.
        const bool byHand = !matched.product;
        if (byHand)
            matched.product = pickedProduct(context, parent, item);
        if (!matched.product) {
            leftOut << QString::number(item.number);
            continue;
        }
        // Code and name are the register's, quantity and cost come from the invoice item. The
        // order stays empty because postPendingLines looks at it first and would post the line as
        // an order item.
        imported.lines.push_back({.code = matched.product->code,
                                  .name = matched.product->name,
                                  .quantity = item.quantity,
                                  .cost = invoiceUnitCost(item),
                                  .salePrice = std::nullopt,
                                  .order = std::nullopt,
                                  .invoice = ReceivedInvoiceLine{.accessKey = invoice->accessKey,
                                                                 .item = item.number,
                                                                 .supplier = *supplier,
                                                                 .supplierItemCode = item.code,
                                                                 .linkedByHand = byHand}});
    }
    // Both remarks go into one message, which appears even when no line is left to add.
    QStringList said;
    if (!backlog.received.empty())
        said << receivedBeforeText(backlog.received);
    if (!leftOut.isEmpty())
        said << leftOutText(leftOut);
    if (!said.isEmpty())
        context.dialogs.message(parent, said.join(u'\n'));
    // An invoice that is returned therefore has at least one line.
    if (imported.lines.empty())
        return std::nullopt;
    return imported;
}

} // namespace zelmar
