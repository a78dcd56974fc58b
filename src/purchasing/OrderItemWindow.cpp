/*
 * Lets the operator type one item of a purchase order and writes it to the database. The same
 * window serves adding and altering: whether item_ is set decides which boxes are filled at the
 * start, whether the product's cost is proposed, and whether confirmClicked inserts or updates.
 * Leaving the product box looks the product up and shows its name and cost, and typedValues checks
 * everything again on confirming. The two subclasses at the end only choose the mode, the object
 * name and the title.
 */
#include "purchasing/OrderItemWindow.h"

#include "core/NumberFormat.h"
#include "core/ProductCode.h"
#include "core/ZelmarError.h"
#include "data/StockLookups.h"
#include "ledger/PurchaseRules.h"
#include "registers/UnitLcProd.h"
#include "ui/AppContext.h"
#include "ui/BoxTable.h"
#include "ui/Dialogs.h"
#include "ui/InputRules.h"
#include "ui/WindowParts.h"
#include "ui/WriteRefusal.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zelmar {

namespace {

// The one message for whatever typedValues refuses, since it does not say which box is at fault.
const QString kBadItem = QStringLiteral("|        Erro no preenchimento....         |");

// Up to ten decimals, written only when present, so that a cost with four decimals is not cut to
// the two used for display.
QString plainNumber(double value) { return formatNumber(QStringLiteral("0.##########"), value); }

} // namespace

OrderItemWindow::OrderItemWindow(AppContext& context, int orderNumber, std::optional<OrderItem> item, QWidget* parent)
    : Window(parent), context_(context), orderNumber_(orderNumber), item_(std::move(item))
{
    // keepIn fills the box members, which have no value before this, so the table has to be built
    // before anything below uses them.
    const BoxTable boxes(this, nullptr,
                         {{.objectName = QStringLiteral("Edit1"),
                           .label = QStringLiteral("Produto"),
                           .rules = {.upperCase = true},
                           .maxLength = 14,
                           .keepIn = &productBox_},
                          {.objectName = QStringLiteral("Edit3"),
                           .label = QStringLiteral("Quantidade"),
                           .rules = {.dotToComma = true},
                           .keepIn = &quantityBox_},
                          {.objectName = QStringLiteral("Edit2"),
                           .label = QStringLiteral("Custo"),
                           .rules = {.dotToComma = true},
                           .keepIn = &costBox_},
                          {.objectName = QStringLiteral("Edit4"),
                           .label = QStringLiteral("Aliq ICMS"),
                           .maxLength = 4,
                           .keepIn = &icmsBox_},
                          {.objectName = QStringLiteral("Edit5"),
                           .label = QStringLiteral("Aliq IPI"),
                           .maxLength = 4,
                           .keepIn = &ipiBox_}});
    productNameLabel_ = makeLabel(this, QString(), QStringLiteral("Label2"));
    unitLabel_ = makeLabel(this, QString(), QStringLiteral("Label3"));
    previousCostLabel_ = makeLabel(this, QString(), QStringLiteral("Label5"));
    // The button takes no focus, so clicking it does not count as leaving the product box and does
    // not look up a half-typed code.
    QToolButton* search = makeToolButton(this,
                                         {.objectName = QStringLiteral("SpeedButton1"),
                                          .caption = QStringLiteral("..."),
                                          .onClick = [this] { productSearchClicked(); },
                                          .hint = QStringLiteral("Procurar o produto pelo nome"),
                                          .takesFocus = false});
    const QList<QPushButton*> buttons =
        makeButtons(this,
                    {{QStringLiteral("BitBtn1"), QStringLiteral("Confirmar"), [this] { confirmClicked(); }},
                     {QStringLiteral("BitBtn2"), QStringLiteral("Retornar"), [this] { reject(); }}});
    chainEnter({ipiBox_, buttons.at(0)});
    setEscapeButton(buttons.at(1));
    onFocusOut(productBox_, [this] { productLeft(); });

    auto* product = new QHBoxLayout;
    product->addWidget(productBox_);
    product->addWidget(search);
    auto* form = new QFormLayout;
    form->addRow(boxes.labelAt(0), product);
    form->addRow(makeLabel(this, QStringLiteral("Nome do Produto")), productNameLabel_);
    form->addRow(QString(), unitLabel_);
    // Starts at 1 because row 0, the product box, was placed above beside its search button.
    for (int row = 1; row < boxes.size(); ++row)
        form->addRow(boxes.labelAt(row), boxes.at(row));
    auto* note = new QGroupBox(QStringLiteral("| Observação |"), this);
    auto* noteLayout = new QHBoxLayout(note);
    noteLayout->addWidget(makeLabel(note, QStringLiteral("Custo Anterior")));
    noteLayout->addWidget(previousCostLabel_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addLayout(makeButtonRow(buttons, RowAlignment::Centre));

    if (item_) {
        // Plain numbers, so that confirming without a change writes the same values back.
        productBox_->setText(item_->code);
        quantityBox_->setText(plainNumber(item_->quantity));
        costBox_->setText(plainNumber(item_->cost));
        icmsBox_->setText(QString::number(item_->icm));
        ipiBox_->setText(QString::number(item_->ipi));
        // A product that is no longer found leaves the name and previous cost empty, and the
        // item's own values stay in the boxes.
        if (const std::optional<ProductFacts> facts = findProduct(context_.connection(), item_->code)) {
            productNameLabel_->setText(facts->name);
            previousCostLabel_->setText(formatNumber(QStringLiteral("0.00"), facts->cost));
        }
    }
    giveFocus(productBox_);
}

// Runs when the focus leaves the product box and, by a direct call, after a pick from the search.
// An empty box passes without a message, so the operator can go on to another box or leave the
// window.
void OrderItemWindow::productLeft()
{
    const QString code = normaliseProductCode(productBox_->text());
    // The normalised code is written back, so the box shows the same code that is looked up here
    // and read later on confirming.
    productBox_->setText(code);
    if (code.isEmpty())
        return;
    const std::optional<ProductFacts> product = findProduct(context_.connection(), code);
    if (!product) {
        context_.dialogs.message(this, QStringLiteral("        Produto Nao Localizado          "));
        giveFocus(productBox_);
        return;
    }
    productNameLabel_->setText(product->name);
    previousCostLabel_->setText(formatNumber(QStringLiteral("0.00"), product->cost));
    if (item_)
        return; // an item being altered keeps its cost
    // Reached only when adding. The product's current cost replaces whatever the cost box held, so
    // leaving the product box again proposes the cost afresh.
    unitLabel_->setText(QStringLiteral("Unidade.:") + product->unit);
    costBox_->setText(formatNumber(QStringLiteral("0.00"), product->cost));
}

void OrderItemWindow::productSearchClicked()
{
    const std::optional<QString> picked = pickProduct(context_, this);
    if (!picked)
        return;
    productBox_->setText(*picked);
    // Setting the text does not move the focus, so the lookup is called directly to show the
    // picked product.
    productLeft();
    giveFocus(quantityBox_);
}

// Checks in two steps: orderItemValues turns the five texts into values, then the code it gives
// must belong to a product. The texts are passed by position, in the order product, quantity,
// cost, ICMS, IPI.
std::optional<OrderItemValues> OrderItemWindow::typedValues() const
{
    const std::optional<OrderItemValues> values = orderItemValues(
        {productBox_->text(), quantityBox_->text(), costBox_->text(), icmsBox_->text(), ipiBox_->text()});
    if (!values || !findProduct(context_.connection(), values->code))
        return std::nullopt;
    return values;
}

// The window closes only after the item is written. On bad input or a refused write it stays open
// with the boxes as typed, so the operator can correct them and confirm again.
void OrderItemWindow::confirmClicked()
{
    const std::optional<OrderItemValues> values = typedValues();
    if (!values) {
        context_.dialogs.message(this, kBadItem);
        giveFocus(productBox_);
        return;
    }
    try {
        // An altered item is found by its own id; the order number counts only for a new one.
        if (item_)
            updateOrderItem(context_.connection(), item_->id, *values);
        else
            insertOrderItem(context_.connection(), orderNumber_, *values);
    } catch (const ZelmarError& error) {
        tellWriteRefused(context_.dialogs, this,
                         QStringLiteral("O item do produto %1 não foi gravado.").arg(values->code), error);
        return;
    }
    accept();
}

TFormInsItens::TFormInsItens(AppContext& context, int orderNumber, QWidget* parent)
    : OrderItemWindow(context, orderNumber, std::nullopt, parent)
{
    setObjectName(QStringLiteral("FormInsItens"));
    setWindowTitle(QStringLiteral(".: Inserir Itens :."));
}

// The order number is 0 because it is not used here: with an item present, confirmClicked updates
// by the item's id.
TFormAltItens::TFormAltItens(AppContext& context, const OrderItem& item, QWidget* parent)
    : OrderItemWindow(context, 0, item, parent)
{
    setObjectName(QStringLiteral("FormAltItens"));
    setWindowTitle(QStringLiteral(".: Alterar Itens :."));
}

} // namespace zelmar
