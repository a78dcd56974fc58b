/*
 * Changes sale or cost prices by a percentage, for one product group or for all of them. A single
 * group combo serves two frames, each with its own percentage box and button. Both buttons lead to
 * update(), which reads the number, cuts the group code from the combo's text and hands them to
 * updatePrices() with the price column to change.
 */
#include "stock/UnitAtuPreco.h"

#include "core/RegisterCode.h"
#include "core/ZelmarError.h"
#include "data/GroupList.h"
#include "ui/AppContext.h"
#include "ui/BoxTable.h"
#include "ui/BoxValues.h"
#include "ui/Dialogs.h"
#include "ui/WindowParts.h"
#include "ui/WriteRefusal.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelmar {

namespace {

const QString percentLabel = QStringLiteral("Entre com o percentual");

// One frame of the window: its percentage box and its button.
QGroupBox* percentFrame(QWidget* parent, const QString& caption, const BoxRow& box, const ButtonRow& confirm,
                        QLineEdit** made)
{
    auto* frame = new QGroupBox(caption, parent);
    QLabel* label = nullptr;
    // The row is copied so that the places for its box and label can be added. BoxTable fills both
    // while it is constructed, so `made` can be used right after; it must point to a member,
    // because the box is read long after this function returns.
    BoxRow kept = box;
    kept.keepIn = made;
    kept.keepLabelIn = &label;
    const BoxTable boxes(frame, nullptr, {kept});
    (*made)->setText(QStringLiteral("0"));
    QPushButton* button = makeButton(frame, confirm);
    chainEnter({*made, button});
    auto* row = new QHBoxLayout(frame);
    // The row is laid out by hand to put the percent sign and the button beside the box, which is
    // why the label was kept.
    row->addWidget(label);
    row->addWidget(*made);
    row->addWidget(makeLabel(frame, QStringLiteral("%")));
    row->addWidget(button);
    return frame;
}

} // namespace

TFormAtuPreco::TFormAtuPreco(AppContext& context, QWidget* parent) : Window(parent), context_(context)
{
    setObjectName(QStringLiteral("FormAtuPreco"));
    setWindowTitle(QStringLiteral("Atualiza Preços  (Custos/Vendas)"));

    auto* groupFrame = new QGroupBox(QStringLiteral("| Selecione o Grupo |"), this);
    groupCombo_ = new QComboBox(groupFrame);
    groupCombo_->setObjectName(QStringLiteral("ComboBox1"));
    // Each entry has to begin with a six-character code, since update() takes it back with
    // left(6): "000042 - X" gives "000042". The code for all groups must keep that length too.
    groupCombo_->addItem(allGroupsCode() + QStringLiteral(" - Todos"));
    for (const GroupEntry& group : readGroups(context_.connection()))
        groupCombo_->addItem(sixDigitCode(group.code) + QStringLiteral(" - ") + group.name);
    // All groups is the starting choice, so a confirmation without touching the combo applies to
    // every group.
    groupCombo_->setCurrentIndex(0);
    (new QVBoxLayout(groupFrame))->addWidget(groupCombo_);

    const InputRules percent{.dotToComma = true};
    QGroupBox* saleFrame = percentFrame(
        this, QStringLiteral("| Atualiza Preços de Vendas |"),
        {.objectName = QStringLiteral("Edit1"), .label = percentLabel, .rules = percent},
        {QStringLiteral("BitBtn1"), QStringLiteral("Confirma"), [this] { updateSalesClicked(); }}, &salePercentBox_);
    QGroupBox* costFrame = percentFrame(
        this, QStringLiteral("| Atualiza Preços de Custo |"),
        {.objectName = QStringLiteral("Edit2"), .label = percentLabel, .rules = percent},
        {QStringLiteral("BitBtn3"), QStringLiteral("Confirma"), [this] { updateCostsClicked(); }}, &costPercentBox_);
    QPushButton* back = makeButton(this, {QStringLiteral("BitBtn2"), QStringLiteral("Retorna"), [this] { reject(); }});
    setEscapeButton(back);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(groupFrame);
    layout->addWidget(saleFrame);
    layout->addWidget(costFrame);
    layout->addWidget(back, 0, Qt::AlignRight);
    setInitialFocus(salePercentBox_);
}

void TFormAtuPreco::updateSalesClicked()
{
    update(salePercentBox_, PriceColumn::Sale, QStringLiteral("|      Preços de Vendas Atualizados         |"));
}

void TFormAtuPreco::updateCostsClicked()
{
    update(costPercentBox_, PriceColumn::Cost, QStringLiteral("|      Preços de Custos Atualizados         |"));
}

void TFormAtuPreco::update(QLineEdit* percentBox, PriceColumn column, const QString& updated)
{
    // The trimmed text is put back first, so the box shows exactly what numberInBox() reads. A
    // refused number ends the method before any price is written.
    percentBox->setText(percentBox->text().trimmed());
    // Refused as every stock window refuses a number: said naming the box, which gets the focus back.
    const std::optional<double> percent = numberInBox(percentBox, context_.dialogs, this);
    if (!percent)
        return;
    try {
        // The percentage is passed as typed: 10 goes on as 10, not as 0.10.
        updatePrices(context_.connection(), column, *percent, groupCombo_->currentText().left(6));
    } catch (const ZelmarError& error) {
        // The return after this keeps the message of success from following a refusal; the
        // percentage stays in its box for another try.
        tellWriteRefused(context_.dialogs, this, QStringLiteral("Nenhum preço foi alterado."), error);
        return;
    }
    context_.dialogs.message(this, updated);
}

} // namespace zelmar
