/*
 * Runs the purchase order window, where the operator browses, creates, edits, deletes and prints
 * orders and manages their items. The order's header is edited through the tabCompras_ dataset, to
 * which the boxes are bound, and stays pending until postHeader writes it. The items are not part
 * of that dataset: showItems reads them from the database for the current order and refreshes
 * grid, totals and supplier name. It is called when the dataset moves or its rows change and again
 * after each action that may alter the items. Handlers that need an order get it from currentOrder
 * and do nothing without one.
 */
#include "purchasing/UnitCompras.h"

#include "core/NumberFormat.h"
#include "core/RegisterCode.h"
#include "core/ZelmarError.h"
#include "data/Dataset.h"
#include "data/StockLookups.h"
#include "ledger/PurchaseRules.h"
#include "purchasing/OrderItemWindow.h"
#include "registers/UnitBuscaFor.h"
#include "reports/ReportRun.h"
#include "reports/definitions/PurchaseOrderLayout.h"
#include "stock/UnitVerPedComp.h"
#include "ui/AppContext.h"
#include "ui/BoxTable.h"
#include "ui/BoxValues.h"
#include "ui/DateEdit.h"
#include "ui/Dialogs.h"
#include "ui/InputRules.h"
#include "ui/NavigationButtons.h"
#include "ui/WindowParts.h"
#include "ui/WriteRefusal.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace zelmar {

namespace {

const QString kCodigo = QStringLiteral("CODIGO");

QString totalText(double value) { return formatNumber(QStringLiteral("#0.00"), value); }

// Each column computes its cell from the OrderItem of the row, so the total is worked out by
// total() when it is shown, not kept as a value of its own. The constructor refers to the name
// column by its position, 1, so moving the columns means changing that too.
RowTableModel<OrderItem>* makeItemsModel(QObject* parent)
{
    using Column = RowColumn<OrderItem>;
    return new RowTableModel<OrderItem>(
        {
            Column(QStringLiteral("CODIGO"), [](const OrderItem& item) { return QVariant(item.code); }),
            Column(QStringLiteral("Nome"), [](const OrderItem& item) { return QVariant(item.name); }),
            Column(QStringLiteral("UNID"), [](const OrderItem& item) { return QVariant(item.unit); }),
            Column(QStringLiteral("QUANT"), [](const OrderItem& item) { return QVariant(item.quantity); }),
            Column(
                QStringLiteral("CUSTO"), [](const OrderItem& item) { return QVariant(item.cost); },
                QStringLiteral("0.00")),
            Column(QStringLiteral("IPI"), [](const OrderItem& item) { return QVariant(item.ipi); }),
            Column(QStringLiteral("ICM"), [](const OrderItem& item) { return QVariant(item.icm); }),
            Column(
                QStringLiteral("Total"), [](const OrderItem& item) { return QVariant(item.total()); },
                QStringLiteral("0.00")),
        },
        parent);
}

QLabel* totalLabel(QWidget* parent, const QString& objectName)
{
    QLabel* label = makeLabel(parent, QString(), objectName);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(90);
    return label;
}

} // namespace

TFormCompras::TFormCompras(AppContext& context, QWidget* parent)
    : Window(parent), context_(context), tabCompras_(ordersToEdit(context.connection(), this)),
      items_(makeItemsModel(this))
{
    setObjectName(QStringLiteral("FormCompras"));
    setWindowTitle(QStringLiteral(".: Controle de Compras :."));
    tabCompras_->open();

    // The delivery date only needs a date box. The order date goes through dateBoxIn instead,
    // which keeps the box in orderDateBox_, where postHeader checks it.
    auto dateBox = [](QWidget* owner) -> QLineEdit* { return new DateEdit(owner); };
    const BoxTable boxes(this, tabCompras_,
                         {{.objectName = QStringLiteral("DBEdit5"),
                           .label = QStringLiteral("Pedido"),
                           .column = kCodigo,
                           .readOnly = true,
                           .keepIn = &orderBox_},
                          {.objectName = QStringLiteral("DBEdit1"),
                           .label = QStringLiteral("Data pedido"),
                           .column = QStringLiteral("DATA"),
                           .makeBox = dateBoxIn(orderDateBox_)},
                          {.objectName = QStringLiteral("DBEdit3"),
                           .label = QStringLiteral("Data para entrega"),
                           .column = QStringLiteral("ENTREGA"),
                           .makeBox = dateBox},
                          {.objectName = QStringLiteral("DBEdit4"),
                           .label = QStringLiteral("Prazo"),
                           .column = QStringLiteral("PRAZO"),
                           .rules = {.upperCase = true}},
                          {.objectName = QStringLiteral("DBEdit2"),
                           .label = QStringLiteral("Fornecedor"),
                           .column = QStringLiteral("FORNE"),
                           .keepIn = &supplierBox_},
                          {.objectName = QStringLiteral("DBEdit6"),
                           .label = QStringLiteral("Observação"),
                           .column = QStringLiteral("OBS"),
                           .rules = {.upperCase = true}}});
    // The number is shown, not typed, but the box still matters to the code: currentOrder takes
    // its being empty as having no order.
    orderBox_->setFocusPolicy(Qt::NoFocus);
    supplierNameLabel_ = makeLabel(this, QString(), QStringLiteral("DBText1"));
    // Takes no focus, so a click on it does not leave the supplier box and set off the check in
    // supplierLeft on a half-typed code.
    QToolButton* pickSupplier = makeToolButton(this,
                                               {.objectName = QStringLiteral("SpeedButton1"),
                                                .caption = QStringLiteral("..."),
                                                .onClick = [this] { supplierSearchClicked(); },
                                                .hint = QStringLiteral("Procurar o fornecedor"),
                                                .takesFocus = false});
    onFocusOut(supplierBox_, [this] { supplierLeft(); });

    const QList<QPushButton*> orderButtons =
        makeButtons(this,
                    {{QStringLiteral("BitBtn1"), QStringLiteral("&A-Novo Pedido"), [this] { newOrderClicked(); }},
                     {QStringLiteral("BitBtn2"), QStringLiteral("&B-Ver Pedidos"), [this] { browseOrdersClicked(); }},
                     {QStringLiteral("BitBtn3"), QStringLiteral("&C-Excluir Pedido"), [this] { deleteOrderClicked(); }},
                     {QStringLiteral("BitBtn6"), QStringLiteral("&D-Confirme"), [this] { confirmOrderClicked(); }}});
    const QList<QPushButton*> itemButtons =
        makeButtons(this,
                    {{QStringLiteral("BitBtn4"), QStringLiteral("&E-Inserir"), [this] { insertItemClicked(); }},
                     {QStringLiteral("BitBtn5"), QStringLiteral("&F-Alterar"), [this] { alterItemClicked(); }},
                     {QStringLiteral("BitBtn7"), QStringLiteral("&G-Excluir"), [this] { deleteItemClicked(); }}});
    const QList<QPushButton*> closing =
        makeButtons(this,
                    {{QStringLiteral("BitBtn8"), QStringLiteral("&P-Imprimir"), [this] { printClicked(); }},
                     {QStringLiteral("BitBtn9"), QStringLiteral("&R-Retornar"), [this] { reject(); }}});
    // The buttons are taken by position, so adding or moving one in the lists above shifts these
    // indexes, and also the 3 below, which is the confirm button.
    insertItemButton_ = itemButtons.at(0);
    printButton_ = closing.at(0);
    chainEnter({boxes.last(), orderButtons.at(3)});

    auto* form = new QFormLayout;
    for (int row = 0; row < boxes.size(); ++row) {
        // The supplier's row holds more than its box, so it is the one built by hand, with the
        // search button and the supplier's name beside the box.
        if (boxes.at(row) != supplierBox_) {
            form->addRow(boxes.labelAt(row), boxes.at(row));
            continue;
        }
        auto* supplier = new QHBoxLayout;
        supplier->addWidget(supplierBox_);
        supplier->addWidget(pickSupplier);
        supplier->addWidget(supplierNameLabel_, 1);
        form->addRow(boxes.labelAt(row), supplier);
    }

    auto* itemsBox = new QGroupBox(QStringLiteral("|  Itens do Pedido |"), this);
    itemGrid_ = new QTableView(itemsBox);
    itemGrid_->setObjectName(QStringLiteral("DBGrid1"));
    itemGrid_->setModel(items_);
    itemGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    itemGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    itemGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Column 1 is the product name, which takes the width the other columns leave.
    itemGrid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    itemsTotalLabel_ = totalLabel(this, QStringLiteral("Label11"));
    ipiTotalLabel_ = totalLabel(this, QStringLiteral("Label15"));
    orderTotalLabel_ = totalLabel(this, QStringLiteral("Label16"));
    auto* totals = new QGridLayout;
    // The labels and their captions are paired by position: row 1 of both arrays is the IPI, and a
    // new total needs an entry in each and a higher row count in the loop.
    QLabel* const values[] = {itemsTotalLabel_, ipiTotalLabel_, orderTotalLabel_};
    const char* const names[] = {"Pedido", "IPI", "Total"};
    for (int row = 0; row < 3; ++row) {
        totals->addWidget(makeLabel(this, QString::fromUtf8(names[row])), row, 0);
        totals->addWidget(values[row], row, 1);
    }
    auto* itemsLayout = new QVBoxLayout(itemsBox);
    itemsLayout->addWidget(itemGrid_, 1);
    auto* underGrid = new QHBoxLayout;
    for (QPushButton* button : itemButtons)
        underGrid->addWidget(button);
    underGrid->addStretch(1);
    underGrid->addLayout(totals);
    itemsLayout->addLayout(underGrid);

    auto* top = new QHBoxLayout;
    top->addLayout(form, 1);
    auto* side = new QVBoxLayout;
    for (QPushButton* button : orderButtons)
        side->addWidget(button);
    side->addStretch(1);
    top->addLayout(side);

    auto* bottom = new QHBoxLayout;
    addNavigationButtons(bottom, this, *tabCompras_, [] {});
    bottom->addStretch(1);
    for (QPushButton* button : closing)
        bottom->addWidget(button);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(itemsBox, 1);
    layout->addLayout(bottom);
    resize(860, 620);

    // The items follow the order the window is on, however it got there.
    connect(tabCompras_, &Dataset::afterScroll, this, [this] { showItems(); });
    connect(tabCompras_, &Dataset::rowsChanged, this, [this] { showItems(); });
    // The dataset was opened before these connections were made, so the first order has to be
    // shown by a direct call. It comes this late because showItems uses the grid's model, the
    // total labels and the supplier label.
    showItems();
    giveFocus(orderDateBox_);
}

void TFormCompras::done(int result)
{
    tabCompras_->close(); // a header not confirmed is dropped
    Window::done(result);
}

// There is an order only when the dataset is open, has a row, and that row shows a number. The
// checks go in that order, so the CODIGO column is read only when there is a row to read it from.
std::optional<int> TFormCompras::currentOrder() const
{
    if (!tabCompras_->isOpen() || tabCompras_->isEmpty() || orderBox_->text().trimmed().isEmpty())
        return std::nullopt;
    return tabCompras_->integer(kCodigo);
}

// Gives a copy of the row, so the item stays valid for a handler while showItems replaces the rows
// of the model.
std::optional<OrderItem> TFormCompras::selectedItem() const
{
    const QModelIndex current = itemGrid_->currentIndex();
    if (!current.isValid())
        return std::nullopt;
    return items_->row(current.row());
}

// Reads the items from the database on each call, so the grid shows what was really written, also
// after a refused change. The totals are computed from the rows just set, which keeps them in step
// with the grid.
void TFormCompras::showItems()
{
    const std::optional<int> order = currentOrder();
    // Without an order there is nothing to list: every total is 0,00.
    items_->setRows(order ? readOrderItems(context_.connection(), *order) : std::vector<OrderItem>{});
    const OrderTotals totals = orderTotals(items_->rows());
    itemsTotalLabel_->setText(totalText(totals.items));
    ipiTotalLabel_->setText(totalText(totals.ipi));
    orderTotalLabel_->setText(totalText(totals.total()));
    showSupplierName();
}

// Goes by the text of the box, not by the dataset, so it also follows a code that is typed but not
// yet posted. Text that is no code and a code without a supplier both leave the label empty; the
// message about them comes from supplierLeft.
void TFormCompras::showSupplierName()
{
    const std::optional<int> code = codeNumber(supplierBox_->text());
    supplierNameLabel_->setText(code ? supplierName(context_.connection(), *code).value_or(QString()) : QString());
}

// Writes the pending header and tells whether the caller may go on; on false the operator has
// already been told why, so callers just return. A blank date is let through unless the caller
// passes HeaderDate::Required, while a date typed in part is not blank and is checked either way.
bool TFormCompras::postHeader(HeaderDate date)
{
    // A date typed in part, or one that does not exist, is never kept as none; a confirmed order has its date.
    const bool checked = date == HeaderDate::Required || !orderDateBox_->isBlank();
    // Without a current order there is no date to check, and the dataset is posted directly.
    if (currentOrder() && checked && !dateInBox(orderDateBox_, context_.dialogs, this))
        return false;
    try {
        tabCompras_->post();
        return true;
    } catch (const ZelmarError& error) {
        tellWriteRefused(context_.dialogs, this, QStringLiteral("O pedido %1 não foi gravado.").arg(orderBox_->text()),
                         error);
        return false;
    }
}

// Runs when the focus leaves the supplier box. An empty box is accepted, so an order can be filled
// in before its supplier is known. Text that is not a number gives no code and ends in the same
// message as a number no supplier has.
void TFormCompras::supplierLeft()
{
    const QString typed = supplierBox_->text().trimmed();
    const std::optional<int> code = codeNumber(typed);
    if (typed.isEmpty() || (code && supplierName(context_.connection(), *code))) {
        showSupplierName();
        return;
    }
    context_.dialogs.message(this, QStringLiteral("        Fornecedor não Localizado          "));
    giveFocus(supplierBox_);
}

void TFormCompras::supplierSearchClicked()
{
    if (!currentOrder())
        return;
    if (const std::optional<int> code = pickSupplier(context_, this)) {
        // The pick goes to both places: the dataset holds the value that will be posted, and the
        // box holds the text showSupplierName reads next.
        tabCompras_->setValue(QStringLiteral("FORNE"), *code);
        supplierBox_->setText(QString::number(*code));
        showSupplierName();
    }
    giveFocus(supplierBox_); // the pick ready for typing over
}

void TFormCompras::newOrderClicked()
{
    if (!context_.dialogs.question(this, QStringLiteral("Cadastrar um novo pedido de Compras ?"),
                                   QStringLiteral("Cadastrar")))
        return;
    // The header on screen is written before another order is appended. If that is refused, the
    // window stays on this order with its edits and no new one is created.
    if (!postHeader())
        return;
    try {
        appendNewOrder(context_.connection(), *tabCompras_);
    } catch (const ZelmarError& error) {
        tellWriteRefused(context_.dialogs, this, QStringLiteral("O novo pedido não foi criado."), error);
        // The dataset may stand on another row after a failed append, so the items are shown again
        // for the order it is on now.
        showItems();
        return;
    }
    showItems();
    giveFocus(orderDateBox_, Qt::TabFocusReason);
}

// Pending edits of the header are written before the list opens, because the refresh that follows
// reads the rows again.
void TFormCompras::browseOrdersClicked()
{
    if (!postHeader())
        return;
    const std::optional<int> picked = pickOrder(context_, this);
    // The refresh comes before locate, so the picked order is searched for among the rows as they
    // are now. It is done without a pick too, and then only the rows are renewed.
    tabCompras_->refresh();
    if (picked)
        tabCompras_->locate(kCodigo, *picked);
    showItems();
}

void TFormCompras::deleteOrderClicked()
{
    // The order's number is taken before cancel(), since the dataset's state may change with it,
    // and both the deletion and the message need the number.
    const std::optional<int> order = currentOrder();
    if (!order
        || !context_.dialogs.question(this, QStringLiteral("Deseja excluir este pedido?"), QStringLiteral("Excluir")))
        return;
    // Pending edits are dropped before the deletion, so the dataset has nothing left to write to a
    // row that will be gone.
    tabCompras_->cancel();
    try {
        deleteOrder(context_.connection(), *order);
    } catch (const ZelmarError& error) {
        tellWriteRefused(context_.dialogs, this, QStringLiteral("O pedido %1 não foi excluído.").arg(*order), error,
                         RefusedWrite::Delete);
        return;
    }
    // deleteOrder removed the order directly in the database, so the dataset still holds its row
    // and is told to let go of it. After a refused deletion this is not reached and the order
    // stays on screen.
    tabCompras_->forgetRow();
    showItems();
}

// The one handler that insists on a date: a blank one stops it, while starting a new order,
// browsing and printing let it pass. On success the focus goes to the button for inserting items,
// the next step of filling in an order.
void TFormCompras::confirmOrderClicked()
{
    if (!currentOrder() || !postHeader(HeaderDate::Required))
        return;
    showItems();
    giveFocus(insertItemButton_);
}

void TFormCompras::insertItemClicked()
{
    const std::optional<int> order = currentOrder();
    if (!order)
        return;
    TFormInsItens window(context_, *order, this);
    context_.dialogs.exec(window);
    // The window's answer is not looked at: the item is written before the window closes, and
    // reading the items again is right whether it was confirmed or cancelled.
    showItems();
}

void TFormCompras::alterItemClicked()
{
    const std::optional<OrderItem> item = selectedItem();
    if (!currentOrder() || !item)
        return;
    // The item window works on its own copy of the item and writes by the item's id, so the grid
    // shows the change only once showItems has read it back.
    TFormAltItens window(context_, *item, this);
    context_.dialogs.exec(window);
    showItems();
}

void TFormCompras::deleteItemClicked()
{
    const std::optional<OrderItem> item = selectedItem();
    // The question comes last in the condition, so it is not asked when there is no order or no
    // item is selected.
    if (!currentOrder() || !item
        || !context_.dialogs.question(this, QStringLiteral("Deseja Excluir Este Registro ?"),
                                      QStringLiteral("Excluir")))
        return;
    try {
        deleteOrderItem(context_.connection(), item->id);
    } catch (const ZelmarError& error) {
        tellWriteRefused(context_.dialogs, this,
                         QStringLiteral("O item do produto %1 não foi excluído.").arg(item->code), error,
                         RefusedWrite::Delete);
    }
    // Also runs after a refused deletion, so the grid shows what the database still holds.
    showItems();
}

void TFormCompras::printClicked()
{
    const std::optional<int> order = currentOrder();
    // The header is posted before printing, because the sheet takes its dates, term, supplier and
    // observation from the dataset, and the paper should match what is stored.
    if (!order || !postHeader())
        return;
    // The function passed here builds the sheet when runReport calls it. It holds its own copy of
    // the order number, but reads the header and items from the window, so the window must still
    // be on that order at that moment.
    reports::runReport(
        context_.dialogs, printButton_, reports::ReportOutput::Preview,
        [this, order] {
            reports::PurchaseOrderSheet sheet;
            Connection& connection = context_.connection();
            sheet.company = companyAddress(connection);
            const int supplier = tabCompras_->integer(QStringLiteral("FORNE"));
            // A supplier that is not found gives an empty address, so the order can still be
            // printed.
            sheet.supplier = supplierAddress(connection, supplier).value_or(PartyAddress{});
            sheet.number = *order;
            // An empty date column leaves the sheet's date unset instead of passing on whatever
            // date() makes of an empty value; the delivery date is handled in the same way.
            if (!tabCompras_->isNull(QStringLiteral("DATA")))
                sheet.date = tabCompras_->date(QStringLiteral("DATA"));
            if (!tabCompras_->isNull(QStringLiteral("ENTREGA")))
                sheet.delivery = tabCompras_->date(QStringLiteral("ENTREGA"));
            sheet.term = tabCompras_->text(QStringLiteral("PRAZO"));
            sheet.observation = tabCompras_->text(QStringLiteral("OBS"));
            // These are the rows the grid shows, as showItems last read them, so paper and screen
            // list the same items.
            sheet.items = items_->rows();
            return std::optional(reports::purchaseOrderLayout(std::move(sheet)));
        },
        this);
    showItems();
}

} // namespace zelmar
