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

    auto dateBox = [](QWidget* owner) -> QLineEdit* { return new DateEdit(owner); };
    const BoxTable boxes(this, tabCompras_,
                         {{.objectName = QStringLiteral("DBEdit5"),
                           .label = QStringLiteral("Pedido"),
                           .column = kCodigo,
                           .readOnly = true},
                          {.objectName = QStringLiteral("DBEdit1"),
                           .label = QStringLiteral("Data pedido"),
                           .column = QStringLiteral("DATA"),
                           .makeBox = dateBox},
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
                           .column = QStringLiteral("FORNE")},
                          {.objectName = QStringLiteral("DBEdit6"),
                           .label = QStringLiteral("Observação"),
                           .column = QStringLiteral("OBS"),
                           .rules = {.upperCase = true}}});
    dbEdit5_ = boxes.at(0);
    dbEdit1_ = static_cast<DateEdit*>(boxes.at(1)); // made as a date box above
    dbEdit2_ = boxes.at(4);
    dbEdit5_->setFocusPolicy(Qt::NoFocus);
    dbText1_ = makeLabel(this, QString(), QStringLiteral("DBText1"));
    QToolButton* pickSupplier = makeToolButton(this,
                                               {.objectName = QStringLiteral("SpeedButton1"),
                                                .caption = QStringLiteral("..."),
                                                .onClick = [this] { SpeedButton1Click(); },
                                                .hint = QStringLiteral("Procurar o fornecedor"),
                                                .takesFocus = false});
    onFocusOut(dbEdit2_, [this] { DBEdit2Exit(); });

    const QList<QPushButton*> orderButtons =
        makeButtons(this,
                    {{QStringLiteral("BitBtn1"), QStringLiteral("&A-Novo Pedido"), [this] { BitBtn1Click(); }},
                     {QStringLiteral("BitBtn2"), QStringLiteral("&B-Ver Pedidos"), [this] { BitBtn2Click(); }},
                     {QStringLiteral("BitBtn3"), QStringLiteral("&C-Excluir Pedido"), [this] { BitBtn3Click(); }},
                     {QStringLiteral("BitBtn6"), QStringLiteral("&D-Confirme"), [this] { BitBtn6Click(); }}});
    const QList<QPushButton*> itemButtons =
        makeButtons(this,
                    {{QStringLiteral("BitBtn4"), QStringLiteral("&E-Inserir"), [this] { BitBtn4Click(); }},
                     {QStringLiteral("BitBtn5"), QStringLiteral("&F-Alterar"), [this] { BitBtn5Click(); }},
                     {QStringLiteral("BitBtn7"), QStringLiteral("&G-Excluir"), [this] { BitBtn7Click(); }}});
    const QList<QPushButton*> closing =
        makeButtons(this,
                    {{QStringLiteral("BitBtn8"), QStringLiteral("&P-Imprimir"), [this] { BitBtn8Click(); }},
                     {QStringLiteral("BitBtn9"), QStringLiteral("&R-Retornar"), [this] { reject(); }}});
    bitBtn4_ = itemButtons.at(0);
    bitBtn8_ = closing.at(0);
    chainEnter({boxes.last(), orderButtons.at(3)});

    auto* form = new QFormLayout;
    for (int row = 0; row < boxes.size(); ++row) {
        if (boxes.at(row) != dbEdit2_) {
            form->addRow(boxes.labelAt(row), boxes.at(row));
            continue;
        }
        auto* supplier = new QHBoxLayout;
        supplier->addWidget(dbEdit2_);
        supplier->addWidget(pickSupplier);
        supplier->addWidget(dbText1_, 1);
        form->addRow(boxes.labelAt(row), supplier);
    }

    auto* itemsBox = new QGroupBox(QStringLiteral("|  Itens do Pedido |"), this);
    dbGrid1_ = new QTableView(itemsBox);
    dbGrid1_->setObjectName(QStringLiteral("DBGrid1"));
    dbGrid1_->setModel(items_);
    dbGrid1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbGrid1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbGrid1_->setSelectionMode(QAbstractItemView::SingleSelection);
    dbGrid1_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    label11_ = totalLabel(this, QStringLiteral("Label11"));
    label15_ = totalLabel(this, QStringLiteral("Label15"));
    label16_ = totalLabel(this, QStringLiteral("Label16"));
    auto* totals = new QGridLayout;
    QLabel* const values[] = {label11_, label15_, label16_};
    const char* const names[] = {"Pedido", "IPI", "Total"};
    for (int row = 0; row < 3; ++row) {
        totals->addWidget(makeLabel(this, QString::fromUtf8(names[row])), row, 0);
        totals->addWidget(values[row], row, 1);
    }
    auto* itemsLayout = new QVBoxLayout(itemsBox);
    itemsLayout->addWidget(dbGrid1_, 1);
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
    showItems();
    giveFocus(dbEdit1_);
}

void TFormCompras::done(int result)
{
    tabCompras_->close(); // a header not confirmed is dropped
    Window::done(result);
}

std::optional<int> TFormCompras::currentOrder() const
{
    if (!tabCompras_->isOpen() || tabCompras_->isEmpty() || dbEdit5_->text().trimmed().isEmpty())
        return std::nullopt;
    return tabCompras_->integer(kCodigo);
}

std::optional<OrderItem> TFormCompras::selectedItem() const
{
    const QModelIndex current = dbGrid1_->currentIndex();
    if (!current.isValid())
        return std::nullopt;
    return items_->row(current.row());
}

void TFormCompras::showItems()
{
    const std::optional<int> order = currentOrder();
    // Without an order there is nothing to list: every total is 0,00.
    items_->setRows(order ? readOrderItems(context_.connection(), *order) : std::vector<OrderItem>{});
    const OrderTotals totals = orderTotals(items_->rows());
    label11_->setText(totalText(totals.items));
    label15_->setText(totalText(totals.ipi));
    label16_->setText(totalText(totals.total()));
    showSupplierName();
}

void TFormCompras::showSupplierName()
{
    const std::optional<int> code = codeNumber(dbEdit2_->text());
    dbText1_->setText(code ? supplierName(context_.connection(), *code).value_or(QString()) : QString());
}

bool TFormCompras::postHeader(HeaderDate date)
{
    // A date typed in part, or one that does not exist, is never kept as none; a confirmed order has its date.
    const bool checked = date == HeaderDate::Required || !dbEdit1_->isBlank();
    if (currentOrder() && checked && !dateInBox(dbEdit1_, context_.dialogs, this))
        return false;
    try {
        tabCompras_->post();
        return true;
    } catch (const ZelmarError& error) {
        tellWriteRefused(context_.dialogs, this, QStringLiteral("O pedido %1 não foi gravado.").arg(dbEdit5_->text()),
                         error);
        return false;
    }
}

void TFormCompras::DBEdit2Exit()
{
    const QString typed = dbEdit2_->text().trimmed();
    const std::optional<int> code = codeNumber(typed);
    if (typed.isEmpty() || (code && supplierName(context_.connection(), *code))) {
        showSupplierName();
        return;
    }
    context_.dialogs.message(this, QStringLiteral("        Fornecedor não Localizado          "));
    giveFocus(dbEdit2_);
}

void TFormCompras::SpeedButton1Click()
{
    if (!currentOrder())
        return;
    TFormBuscaFor search(context_, this);
    context_.dialogs.exec(search);
    if (const std::optional<int> code = codeNumber(context_.session.selectedCode)) {
        tabCompras_->setValue(QStringLiteral("FORNE"), *code);
        dbEdit2_->setText(QString::number(*code));
        showSupplierName();
    }
    giveFocus(dbEdit2_); // the pick ready for typing over
}

void TFormCompras::BitBtn1Click()
{
    if (!context_.dialogs.question(this, QStringLiteral("Cadastrar um novo pedido de Compras ?"),
                                   QStringLiteral("Cadastrar")))
        return;
    if (!postHeader())
        return;
    try {
        // The number is written before the order that takes it, so it is never drawn again.
        const int number = drawOrderNumber(context_.connection());
        tabCompras_->append();
        tabCompras_->setValue(kCodigo, number);
        tabCompras_->post();
    } catch (const ZelmarError& error) {
        tabCompras_->cancel();
        tellWriteRefused(context_.dialogs, this, QStringLiteral("O novo pedido não foi criado."), error);
        showItems();
        return;
    }
    showItems();
    giveFocus(dbEdit1_, Qt::TabFocusReason);
}

void TFormCompras::BitBtn2Click()
{
    if (!postHeader())
        return;
    TFormVerPedComp picker(context_, this);
    context_.dialogs.exec(picker);
    tabCompras_->refresh();
    if (const std::optional<int> number = codeNumber(context_.session.selectedCode))
        tabCompras_->locate(kCodigo, *number);
    showItems();
}

void TFormCompras::BitBtn3Click()
{
    const std::optional<int> order = currentOrder();
    if (!order
        || !context_.dialogs.question(this, QStringLiteral("Deseja excluir este pedido?"), QStringLiteral("Excluir")))
        return;
    tabCompras_->cancel();
    try {
        deleteOrder(context_.connection(), *order);
    } catch (const ZelmarError& error) {
        tellWriteRefused(context_.dialogs, this, QStringLiteral("O pedido %1 não foi excluído.").arg(*order), error,
                         RefusedWrite::Delete);
        return;
    }
    tabCompras_->forgetRow();
    showItems();
}

void TFormCompras::BitBtn6Click()
{
    if (!currentOrder() || !postHeader(HeaderDate::Required))
        return;
    showItems();
    giveFocus(bitBtn4_);
}

void TFormCompras::BitBtn4Click()
{
    const std::optional<int> order = currentOrder();
    if (!order)
        return;
    TFormInsItens window(context_, *order, this);
    context_.dialogs.exec(window);
    showItems();
}

void TFormCompras::BitBtn5Click()
{
    const std::optional<OrderItem> item = selectedItem();
    if (!currentOrder() || !item)
        return;
    TFormAltItens window(context_, *item, this);
    context_.dialogs.exec(window);
    showItems();
}

void TFormCompras::BitBtn7Click()
{
    const std::optional<OrderItem> item = selectedItem();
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
    showItems();
}

void TFormCompras::BitBtn8Click()
{
    const std::optional<int> order = currentOrder();
    if (!order || !postHeader())
        return;
    reports::runReport(
        context_.dialogs, bitBtn8_, reports::ReportOutput::Preview,
        [this, order] {
            reports::PurchaseOrderSheet sheet;
            Connection& connection = context_.connection();
            sheet.company = companyAddress(connection);
            const int supplier = tabCompras_->integer(QStringLiteral("FORNE"));
            sheet.supplier = supplierAddress(connection, supplier).value_or(PartyAddress{});
            sheet.number = *order;
            if (!tabCompras_->isNull(QStringLiteral("DATA")))
                sheet.date = tabCompras_->date(QStringLiteral("DATA"));
            if (!tabCompras_->isNull(QStringLiteral("ENTREGA")))
                sheet.delivery = tabCompras_->date(QStringLiteral("ENTREGA"));
            sheet.term = tabCompras_->text(QStringLiteral("PRAZO"));
            sheet.observation = tabCompras_->text(QStringLiteral("OBS"));
            sheet.items = items_->rows();
            sheet.itemsTotal = label11_->text();
            sheet.ipiTotal = label15_->text();
            sheet.total = label16_->text();
            return std::optional(reports::purchaseOrderLayout(std::move(sheet)));
        },
        this);
    showItems();
}

} // namespace zelmar
