/*
 * Builds the window of the monthly balance and runs its report. The print button goes through
 * runReport(), whose builder reads the dates, gathers the choices into one request, reads the rows
 * with progress shown and lays them out. Refused dates or a read that brings no rows object end
 * the run with nullopt, before anything is printed or previewed.
 */
#include "reports/UnitBalMen.h"

#include "reports/PreparationProgress.h"
#include "reports/ReportBoxes.h"
#include "reports/ReportInputs.h"
#include "reports/ReportRun.h"
#include "reports/definitions/CompanyHeader.h"
#include "reports/definitions/MonthlyBalanceLayout.h"
#include "reports/definitions/MonthlyBalanceRows.h"
#include "ui/AppContext.h"
#include "ui/DateEdit.h"
#include "ui/RadioGroup.h"
#include "ui/WindowParts.h"

#include <QComboBox>
#include <QFont>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelmar {

using namespace reports;

TFormBalMen::TFormBalMen(AppContext& context, QWidget* parent) : Window(parent), context_(context)
{
    setObjectName(QStringLiteral("FormBalMen"));
    setWindowTitle(QStringLiteral("Balancete Mensal"));

    // The table also fills startDateBox_ and endDateBox_, which the Enter wiring and the initial
    // focus below need.
    const BoxTable dates(
        this, nullptr,
        {dateBoxRow(QStringLiteral("MaskEdit1"), QStringLiteral("Periodo"), startDateBox_, periodHint()),
         dateBoxRow(QStringLiteral("MaskEdit2"), QStringLiteral("a "), endDateBox_, periodHint())});

    groupCombo_ = new QComboBox(this);
    groupCombo_->setObjectName(QStringLiteral("ComboBox1"));
    fillGroupCombo(groupCombo_, context_.connection(), QStringLiteral("-"));

    outputChoice_ = makeOutputChoice(QStringLiteral("Opção"), this);
    outputChoice_->setObjectName(QStringLiteral("RadioGroup1"));
    valueBasisChoice_ = makeValueBasis(standardValueBasis(), 0, this);
    valueBasisChoice_->setObjectName(QStringLiteral("RadioGroup4"));
    stockFilterChoice_ =
        new RadioGroup(QStringLiteral("RadioGroup3"), {QStringLiteral("Todos"), QStringLiteral("Positivo")}, 1, this);
    stockFilterChoice_->setObjectName(QStringLiteral("RadioGroup3"));
    // makeProgressBox() fills progressBar_, so it has to run before PreparationProgress is given
    // the bar.
    QGroupBox* progressBox = makeProgressBox(this, &progressBar_);
    progress_ = new PreparationProgress(this, progressBar_);

    const QList<QPushButton*> buttons = makeButtons(
        this,
        {{QStringLiteral("BitBtn2"), QStringLiteral("&Imprimir"), [this] { printClicked(); }, printButtonHint()},
         {QStringLiteral("BitBtn3"), QStringLiteral("&Retorna"), [this] { progress_->closeOrCancel(); },
          QStringLiteral("Retornar ao menu principal")}});
    // The positions follow the list above: 0 prints, 1 returns. A button put in front would shift
    // both.
    printButton_ = buttons.at(0);
    setEscapeButton(buttons.at(1));
    wirePeriodEnter(startDateBox_, endDateBox_, printButton_);

    QLabel* note =
        makeLabel(this, QStringLiteral("Esse relatório pode demorar um pouco a sua emissão"), QStringLiteral("Label6"));
    QFont bold = note->font();
    bold.setBold(true);
    note->setFont(bold);

    auto* form = new QFormLayout;
    dates.addRowsTo(form);
    form->addRow(QStringLiteral("Grupo / Família"), groupCombo_);
    auto* choices = new QHBoxLayout;
    choices->addWidget(outputChoice_);
    choices->addWidget(valueBasisChoice_);
    choices->addWidget(stockFilterChoice_);
    auto* layout = new QVBoxLayout(this);
    // The window keeps to the size its contents ask for and cannot be resized by the operator.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(form);
    layout->addLayout(choices);
    layout->addWidget(progressBox);
    layout->addWidget(note);
    layout->addLayout(makeButtonRow(buttons, RowAlignment::Centre));
    setInitialFocus(startDateBox_);
}

void TFormBalMen::printClicked()
{
    runReport(
        context_.dialogs, printButton_, chosenOutput(outputChoice_),
        [this]() -> std::optional<ReportLayout> {
            // The end date is read first: with both dates wrong, the operator hears of the end
            // date only, and of the start date on the next try.
            const auto end = readReportDate(endDateBox_, DateMessage::WrongDate, context_.dialogs, this);
            if (!end)
                return std::nullopt;
            const auto start = readReportDate(startDateBox_, DateMessage::WrongDate, context_.dialogs, this);
            if (!start)
                return std::nullopt;
            const ValueBasis basis = valueBasisOf(valueBasisChoice_);
            const MonthlyBalanceRequest request{*start, *end, balanceGroupNumber(selectedGroup(groupCombo_)), basis,
                                                stockFilterChoice_->itemIndex() == 1};
            // The reader uses the connection handed to it, not the window's own, and reports each
            // step through `progress`. It holds `request` by reference, so the request must
            // outlive the read.
            auto rows = progress_->readAside<std::vector<MonthlyBalanceRow>>(
                context_.connection(), [&request](Connection& connection, const RowProgress& progress) {
                    return readMonthlyBalanceRows(connection, request, progress);
                });
            // Without a result there is no layout, and runReport() then leaves the output alone.
            // An empty list of rows is a result and goes on to the layout.
            if (!rows)
                return std::nullopt;
            // The rows are moved, not copied, and are not to be used after this. The period in the
            // heading is the text of the two boxes as typed.
            return monthlyBalanceLayout(std::move(*rows), readCompanyRow(context_.connection()),
                                        startDateBox_->text() + QStringLiteral(" a ") + endDateBox_->text(),
                                        valueHeading(standardValueBasis(), basis));
        },
        this);
}

} // namespace zelmar
