/*
 * Recalculates the stock counters as of a chosen date and then previews an inventory valued from
 * the product rows. The order matters: the date is checked first, the rebuild runs under
 * PreparationProgress, and the rows are read only once it reports completion. Because the rebuild
 * changes stored counters, printing here is more than a read. The window closes after a preview
 * and stays open otherwise.
 */
#include "reports/UnitInve.h"

#include "ledger/InventoryRebuild.h"
#include "reports/PreparationProgress.h"
#include "reports/ReportBoxes.h"
#include "reports/ReportInputs.h"
#include "reports/ReportRun.h"
#include "reports/definitions/CompanyHeader.h"
#include "reports/definitions/InventoryLayout.h"
#include "reports/definitions/InventoryRows.h"
#include "ui/AppContext.h"
#include "ui/DateEdit.h"
#include "ui/Dialogs.h"
#include "ui/InputRules.h"
#include "ui/RadioGroup.h"
#include "ui/WindowParts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelmar {

using namespace reports;

TFormInve::TFormInve(AppContext& context, QWidget* parent) : Window(parent), context_(context)
{
    setObjectName(QStringLiteral("FormInve"));
    setWindowTitle(QStringLiteral("Relatorio - Inventario"));

    const BoxTable dates(
        this, nullptr,
        {dateBoxRow(QStringLiteral("MaskEdit2"), QStringLiteral("Data do Inventario"), inventoryDateBox_)});

    groupCombo_ = new QComboBox(this);
    groupCombo_->setObjectName(QStringLiteral("ComboBox1"));
    fillGroupCombo(groupCombo_, context_.connection(), QStringLiteral(" - "));

    valueBasisChoice_ =
        new RadioGroup(QStringLiteral("RadioGroup1"),
                       {QStringLiteral("Cusro Medio"), QStringLiteral("Custo Real"), QStringLiteral("Venda")}, 1, this);
    valueBasisChoice_->setObjectName(QStringLiteral("RadioGroup1"));
    QGroupBox* progressBox = makeProgressBox(this, &progressBar_);
    // The bar has to exist before this object is made, and this object before the return button
    // can be clicked, since that button calls it.
    progress_ = new PreparationProgress(this, progressBar_);

    const QList<QPushButton*> buttons = makeButtons(
        this,
        {{QStringLiteral("BitBtn2"), QStringLiteral("&Imprimir"), [this] { printClicked(); }, printButtonHint()},
         {QStringLiteral("BitBtn3"), QStringLiteral("&Retorna"), [this] { progress_->closeOrCancel(); }}});
    printButton_ = buttons.at(0);
    setEscapeButton(buttons.at(1));
    moveOnEnter(inventoryDateBox_, printButton_);

    auto* form = new QFormLayout;
    dates.addRowsTo(form);
    form->addRow(QStringLiteral("Centro de Custo"), groupCombo_);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(form);
    layout->addWidget(valueBasisChoice_);
    layout->addWidget(progressBox);
    layout->addLayout(makeButtonRow(buttons, RowAlignment::Centre));
    setInitialFocus(inventoryDateBox_);
}

void TFormInve::printClicked()
{
    const bool previewed = runReport(
        context_.dialogs, printButton_, ReportOutput::Preview,
        [this]() -> std::optional<ReportLayout> {
            // A missing date ends the run here, before the rebuild has touched any counter.
            const auto date = readReportDate(inventoryDateBox_, DateMessage::InformDate, context_.dialogs, this);
            if (!date)
                return std::nullopt;
            // The row query below receives a group and a basis but no date, so the inventory date
            // takes effect only through this rebuild. Moving the query ahead of it would list the
            // counters as they stood before.
            const std::optional<bool> rebuilt = progress_->readAside<bool>(
                context_.connection(), [&date](Connection& connection, const RowProgress& rows) -> std::optional<bool> {
                    return rebuildStockCounters(connection, *date, rows).completed;
                });
            // Two outcomes meet here: no result from readAside, and a rebuild that returned with
            // completed false. Both count as cancelled, and no report is made from the counters.
            if (!rebuilt.value_or(false)) {
                context_.dialogs.message(this, QStringLiteral("Inventário cancelado: nenhum estoque foi alterado."));
                return std::nullopt;
            }
            // The index becomes the enum value directly, so the three captions in the constructor
            // must keep the order of InventoryBasis. The same value selects the figures and the
            // label, which keeps them in step.
            const auto basis = InventoryBasis(valueBasisChoice_->itemIndex());
            return inventoryLayout(readInventoryRows(context_.connection(), selectedGroup(groupCombo_), basis),
                                   readCompanyRow(context_.connection()), inventoryDateBox_->text(),
                                   inventoryBasisLabel(basis));
        },
        this);
    // A refused date or a cancelled rebuild yields no layout, so the window remains for another
    // try.
    if (previewed)
        accept();
}

} // namespace zelmar
