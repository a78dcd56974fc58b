#include "purchasing/OrderItemWindow.h"

#include "core/NumberFormat.h"
#include "core/ProductCode.h"
#include "core/ZelmarError.h"
#include "data/StockLookups.h"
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

#include <cmath>

namespace zelmar {

namespace {

const QString kBadItem = QStringLiteral("|        Erro no preenchimento....         |");

QString plainNumber(double value) { return formatNumber(QStringLiteral("0.##########"), value); }

std::optional<double> typedNumber(const QLineEdit* box)
{
    const std::optional<double> number = parseNumber(box->text());
    return number && std::isfinite(*number) ? number : std::nullopt;
}

// Rates are stored as whole percentages.
std::optional<int> typedRate(const QLineEdit* box)
{
    if (box->text().trimmed().isEmpty())
        return 0;
    const std::optional<double> number = typedNumber(box);
    if (!number || *number != std::round(*number) || std::abs(*number) > 1000)
        return std::nullopt;
    return int(*number);
}

} // namespace

OrderItemWindow::OrderItemWindow(AppContext& context, int orderNumber, std::optional<OrderItem> item, QWidget* parent)
    : Window(parent), context_(context), orderNumber_(orderNumber), item_(std::move(item))
{
    const BoxTable boxes(
        this, nullptr,
        {{.objectName = QStringLiteral("Edit1"),
          .label = QStringLiteral("Produto"),
          .rules = {.upperCase = true},
          .maxLength = 14},
         {.objectName = QStringLiteral("Edit3"), .label = QStringLiteral("Quantidade"), .rules = {.dotToComma = true}},
         {.objectName = QStringLiteral("Edit2"), .label = QStringLiteral("Custo"), .rules = {.dotToComma = true}},
         {.objectName = QStringLiteral("Edit4"), .label = QStringLiteral("Aliq ICMS"), .maxLength = 4},
         {.objectName = QStringLiteral("Edit5"), .label = QStringLiteral("Aliq IPI"), .maxLength = 4}});
    edit1_ = boxes.at(0);
    edit3_ = boxes.at(1);
    edit2_ = boxes.at(2);
    edit4_ = boxes.at(3);
    edit5_ = boxes.at(4);
    label2_ = makeLabel(this, QString(), QStringLiteral("Label2"));
    label3_ = makeLabel(this, QString(), QStringLiteral("Label3"));
    label5_ = makeLabel(this, QString(), QStringLiteral("Label5"));
    QToolButton* search = makeToolButton(this,
                                         {.objectName = QStringLiteral("SpeedButton1"),
                                          .caption = QStringLiteral("..."),
                                          .onClick = [this] { SpeedButton1Click(); },
                                          .hint = QStringLiteral("Procurar o produto pelo nome"),
                                          .takesFocus = false});
    const QList<QPushButton*> buttons =
        makeButtons(this,
                    {{QStringLiteral("BitBtn1"), QStringLiteral("Confirmar"), [this] { BitBtn1Click(); }},
                     {QStringLiteral("BitBtn2"), QStringLiteral("Retornar"), [this] { reject(); }}});
    chainEnter({edit5_, buttons.at(0)});
    setEscapeButton(buttons.at(1));
    onFocusOut(edit1_, [this] { Edit1Exit(); });

    auto* product = new QHBoxLayout;
    product->addWidget(edit1_);
    product->addWidget(search);
    auto* form = new QFormLayout;
    form->addRow(boxes.labelAt(0), product);
    form->addRow(makeLabel(this, QStringLiteral("Nome do Produto")), label2_);
    form->addRow(QString(), label3_);
    for (int row = 1; row < boxes.size(); ++row)
        form->addRow(boxes.labelAt(row), boxes.at(row));
    auto* note = new QGroupBox(QStringLiteral("| Observação |"), this);
    auto* noteLayout = new QHBoxLayout(note);
    noteLayout->addWidget(makeLabel(note, QStringLiteral("Custo Anterior")));
    noteLayout->addWidget(label5_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addLayout(makeButtonRow(buttons, RowAlignment::Centre));

    if (item_) {
        // Plain numbers, so that confirming without a change writes the same values back.
        edit1_->setText(item_->code);
        edit3_->setText(plainNumber(item_->quantity));
        edit2_->setText(plainNumber(item_->cost));
        edit4_->setText(QString::number(item_->icm));
        edit5_->setText(QString::number(item_->ipi));
        if (const std::optional<ProductFacts> facts = findProduct(context_.connection(), item_->code)) {
            label2_->setText(facts->name);
            label5_->setText(formatNumber(QStringLiteral("0.00"), facts->cost));
        }
    }
    giveFocus(edit1_);
}

void OrderItemWindow::Edit1Exit()
{
    const QString code = normaliseProductCode(edit1_->text());
    edit1_->setText(code);
    if (code.isEmpty())
        return;
    const std::optional<ProductFacts> product = findProduct(context_.connection(), code);
    if (!product) {
        context_.dialogs.message(this, QStringLiteral("        Produto Nao Localizado          "));
        giveFocus(edit1_);
        return;
    }
    label2_->setText(product->name);
    label5_->setText(formatNumber(QStringLiteral("0.00"), product->cost));
    if (item_)
        return; // an item being altered keeps its cost
    label3_->setText(QStringLiteral("Unidade.:") + product->unit);
    edit2_->setText(formatNumber(QStringLiteral("0.00"), product->cost));
}

void OrderItemWindow::SpeedButton1Click()
{
    const QString picked = pickProductCode(context_, this);
    if (picked.isEmpty())
        return;
    edit1_->setText(picked);
    Edit1Exit();
    giveFocus(edit3_);
}

std::optional<OrderItemValues> OrderItemWindow::typedValues() const
{
    const QString code = normaliseProductCode(edit1_->text());
    const std::optional<double> quantity = typedNumber(edit3_);
    const std::optional<double> cost = edit2_->text().trimmed().isEmpty() ? 0.0 : typedNumber(edit2_);
    const std::optional<int> icm = typedRate(edit4_);
    const std::optional<int> ipi = typedRate(edit5_);
    if (code.isEmpty() || !quantity || !cost || !icm || !ipi || !findProduct(context_.connection(), code))
        return std::nullopt;
    return OrderItemValues{code, *quantity, *cost, *icm, *ipi};
}

void OrderItemWindow::BitBtn1Click()
{
    const std::optional<OrderItemValues> values = typedValues();
    if (!values) {
        context_.dialogs.message(this, kBadItem);
        giveFocus(edit1_);
        return;
    }
    try {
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

TFormAltItens::TFormAltItens(AppContext& context, const OrderItem& item, QWidget* parent)
    : OrderItemWindow(context, 0, item, parent)
{
    setObjectName(QStringLiteral("FormAltItens"));
    setWindowTitle(QStringLiteral(".: Alterar Itens :."));
}

} // namespace zelmar
