/*
 * Fills a receipt header and a pending list, by typing or by import, and turns each pending line
 * into a posting request that carries that header. The window owns the header boxes, while the
 * panel holds the lines and runs the posting. Both imports write into the same boxes and list, so
 * processClicked() needs no knowledge of where a line came from. Header texts are read when
 * processing starts, and they are cleared only after the panel reports no refusal.
 */
#include "stock/UnitNFEntrada.h"

#include "core/DateText.h"
#include "core/RegisterCode.h"
#include "data/PurchaseOrders.h"
#include "data/StockLookups.h"
#include "ledger/ListPosting.h"
#include "ledger/OrderImport.h"
#include "registers/UnitBuscaFor.h"
#include "reports/preview/ReportPreview.h"
#include "stock/EntryOrderLayout.h"
#include "stock/InvoiceImport.h"
#include "stock/PendingListPanel.h"
#include "stock/UnitVerPedComp.h"
#include "ui/AppContext.h"
#include "ui/BoxTable.h"
#include "ui/DateEdit.h"
#include "ui/Dialogs.h"
#include "ui/InputRules.h"
#include "ui/WindowParts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace zelmar {

namespace {

// A box that must hold a whole number and does not is set to "0"; its number.
int wholeNumberOrZero(QLineEdit* box)
{
    // The box and the returned number change together, so the screen shows the value really used:
    // "abc" returns 0 and leaves "0" in the box.
    const std::optional<int> number = codeNumber(box->text());
    if (!number)
        box->setText(QStringLiteral("0"));
    return number.value_or(0);
}

} // namespace

// The boxes come first because BoxTable fills the member pointers through keepIn, and the
// handlers, the Enter chains and the layout below use them.
TFormNFEntrada::TFormNFEntrada(AppContext& context, QWidget* parent) : Window(parent), context_(context)
{
    setObjectName(QStringLiteral("FormNFEntrada"));
    setWindowTitle(QStringLiteral(".: Entrada N. Fiscais :."));

    const BoxTable header(this, nullptr,
                          documentAndDateRows(QStringLiteral("Nota Fiscal N."), documentBox_, dateBox_)
                              + QList<BoxRow>{{.objectName = QStringLiteral("Edit2"),
                                               .label = QStringLiteral("Pedido/Obs"),
                                               .rules = {.upperCase = true},
                                               .maxLength = 30,
                                               .keepIn = &orderNoteBox_},
                                              {.objectName = QStringLiteral("Edit6"),
                                               .label = QStringLiteral("Fornecedor"),
                                               .rules = {.upperCase = true},
                                               .maxLength = 10,
                                               .keepIn = &supplierBox_}});
    // The order number sits in its own row beside its buttons, so its label is kept here for
    // placing by hand.
    QLabel* orderNumberLabel = nullptr;
    const BoxTable order(this, nullptr,
                         {{.objectName = QStringLiteral("Edit8"),
                           .label = QStringLiteral("Pedido Numero"),
                           .maxLength = 10,
                           .keepIn = &orderNumberBox_,
                           .keepLabelIn = &orderNumberLabel}});

    panel_ = new PendingListPanel(context, *this);
    chainEnter({supplierBox_, panel_->productBox()});
    onFocusOut(supplierBox_, [this] { supplierLeft(); });

    // Without focus of its own, a click on this button does not itself take the focus from the
    // supplier box and run supplierLeft() on a half-typed code.
    QToolButton* pickSupplier = makeToolButton(this,
                                               {.objectName = QStringLiteral("SpeedButton2"),
                                                .caption = QStringLiteral("..."),
                                                .onClick = [this] { supplierSearchClicked(); },
                                                .hint = QStringLiteral("Procurar o fornecedor"),
                                                .takesFocus = false});

    const QList<QPushButton*> orderButtons =
        makeButtons(this,
                    {{QStringLiteral("BitBtn6"), QStringLiteral("Ver Pedidos"), [this] { showOrdersClicked(); }},
                     {QStringLiteral("BitBtn5"), QStringLiteral("Importar Pedido"), [this] { importOrderClicked(); }},
                     {QStringLiteral("BitBtnImportarNFe"), QStringLiteral("Importar &XML da NF-e"),
                      [this] { importInvoiceClicked(); },
                      QStringLiteral("Ler os itens da NF-e do fornecedor, do arquivo XML (Alt+X)")}});
    const QList<QPushButton*> buttons =
        makeButtons(this,
                    {{QStringLiteral("BitBtn7"), QStringLiteral("Imprimir Saida"), [this] { printClicked(); }},
                     {QStringLiteral("BitBtn3"), QStringLiteral("&Processar entrada"), [this] { processClicked(); }},
                     {QStringLiteral("BitBtn2"), QStringLiteral("&Retornar"), [this] { reject(); },
                      QStringLiteral("Retornar ao menu principal")}});
    // Index 1 is "Importar Pedido"; a change in the order of the list above must be followed here.
    chainEnter({orderNumberBox_, orderButtons.at(1)});

    auto* headerForm = new QFormLayout;
    for (int row = 0; row < header.size(); ++row) {
        // The supplier row is recognised by its pointer, not its position, so header rows can be
        // moved without touching this loop. It shares its field with the search button.
        if (header.at(row) != supplierBox_) {
            headerForm->addRow(header.labelAt(row), header.at(row));
            continue;
        }
        auto* supplier = new QHBoxLayout;
        supplier->addWidget(supplierBox_);
        supplier->addWidget(pickSupplier);
        headerForm->addRow(header.labelAt(row), supplier);
    }
    auto* orderRow = new QHBoxLayout;
    orderRow->addWidget(orderNumberLabel);
    orderRow->addWidget(orderNumberBox_);
    for (QPushButton* button : orderButtons)
        orderRow->addWidget(button);
    orderRow->addStretch(1);

    panel_->layOutWindow(QStringLiteral("| Entrada de Nota Fiscal |"), headerForm, orderRow, buttons);
    addButtonShortcut(this, buttons.at(0), QKeySequence(Qt::ALT | Qt::Key_I)); // "Imprimir Saida"
    resize(820, 600);

    giveFocus(documentBox_);
}

// Runs when the supplier box loses focus, and from processClicked() for text that is no code. Text
// that does not parse and a code without a supplier are refused alike. With a current product
// whose supplier is 12, an unknown 999 is replaced by 12; with no current product the box is
// emptied.
void TFormNFEntrada::supplierLeft()
{
    const QString typed = supplierBox_->text().trimmed();
    // A blank box is accepted here; processClicked() turns it into supplier 0.
    if (typed.isEmpty())
        return;
    const std::optional<int> code = codeNumber(typed);
    if (code && supplierName(context_.connection(), *code))
        return;
    context_.dialogs.message(this, QStringLiteral("        Fornecedor não Localizado          "));
    const auto& product = panel_->currentProduct();
    supplierBox_->setText(product ? QString::number(product->supplier) : QString());
    giveFocus(supplierBox_);
}

void TFormNFEntrada::supplierSearchClicked()
{
    // A cancelled search leaves the typed code as it was; the focus returns to the box either way.
    if (const std::optional<int> picked = pickSupplier(context_, this))
        supplierBox_->setText(QString::number(*picked));
    giveFocus(supplierBox_); // the pick ready for typing over
}

void TFormNFEntrada::showOrdersClicked()
{
    const std::optional<int> number = pickOrder(context_, this);
    // The number is taken only if the order yields a supplier, otherwise the box keeps its text.
    // Nothing is imported until the import button is used.
    if (number && orderSupplier(context_.connection(), *number))
        orderNumberBox_->setText(QString::number(*number));
}

void TFormNFEntrada::importOrderClicked()
{
    // A box without a whole number is set to "0" and the import is tried with order 0.
    const std::optional<ImportedOrder> imported =
        importOrder(context_.connection(), wholeNumberOrZero(orderNumberBox_));
    // Without an order, neither the header nor the list is touched.
    if (!imported)
        return;
    supplierBox_->setText(QString::number(imported->supplier));
    orderNoteBox_->setText(imported->note);
    for (const PendingLine& line : imported->lines)
        panel_->appendLine(line);
    // The order brings a supplier and a note but no document number, so that is the next box to
    // fill.
    giveFocus(documentBox_);
    if (imported->receivedBefore > 0)
        context_.dialogs.message(this, receivedBeforeText(imported->receivedBefore));
}

void TFormNFEntrada::importInvoiceClicked()
{
    // The rows already pending are handed to the import along with the window.
    const std::optional<ImportedInvoice> invoice = importInvoice(context_, this, panel_->lines().rows());
    if (!invoice)
        return;
    // Unlike an order, the invoice supplies the document number, and the note box keeps what it
    // holds.
    documentBox_->setText(invoice->number);
    supplierBox_->setText(QString::number(invoice->supplier));
    for (const PendingLine& line : invoice->lines)
        panel_->appendLine(line);
    giveFocus(dateBox_); // the date the goods came in, next
}

void TFormNFEntrada::printClicked()
{
    // Prints the lines pending at this moment and posts nothing. The layout receives no header
    // box, so document, date and supplier may still be blank.
    reports::previewReport(context_.dialogs,
                           reports::entryOrderLayout(panel_->lines().rows(), companyAddress(context_.connection()),
                                                     QStringLiteral("ORDEM DE ENTRADA DE MERCADORIA"),
                                                     QStringLiteral("Entrada")),
                           this);
}

void TFormNFEntrada::processClicked()
{
    // A supplier that is no code is not taken as none.
    if (!supplierBox_->text().trimmed().isEmpty() && !codeNumber(supplierBox_->text())) {
        // The text failed to parse, so this call ends in the refusal message with the focus back
        // in the box; nothing has been posted yet.
        supplierLeft();
        return;
    }
    // Only a blank box or a valid code gets this far, so the zero fallback stands for "no supplier
    // typed".
    const int supplier = wholeNumberOrZero(supplierBox_);
    const std::optional<QDate> date = postingDate(dateBox_, context_.dialogs, this);
    if (!date)
        return;
    // The boxes are read once, so every line of this run gets the same date, document, note and
    // supplier.
    const ReceiptHeader header{
        .date = *date, .document = documentBox_->text(), .observation = orderNoteBox_->text(), .supplier = supplier};
    // The lambda holds header by reference, so post() may call it only before returning.
    const ListPostingOutcome outcome =
        panel_->post([&](const PendingLine& line) { return receiptLineRequest(header, line); });
    // After a refusal the header boxes stay filled, so the remaining lines can be processed again
    // under the same document.
    if (panel_->tellIfRefused(outcome))
        return;
    clearHeader();
    giveFocus(documentBox_);
}

// Also empties the panel's product entry. The order number is not cleared, and a null QDate takes
// the old date out of the date box.
void TFormNFEntrada::clearHeader()
{
    panel_->clearProduct();
    orderNoteBox_->clear();
    supplierBox_->clear();
    documentBox_->clear();
    dateBox_->setDate(QDate());
}

} // namespace zelmar
