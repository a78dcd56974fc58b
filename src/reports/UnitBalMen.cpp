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

    const BoxTable dates(this, nullptr,
                         {dateBoxRow(QStringLiteral("MaskEdit1"), QStringLiteral("Periodo"), maskEdit1_, periodHint()),
                          dateBoxRow(QStringLiteral("MaskEdit2"), QStringLiteral("a "), maskEdit2_, periodHint())});

    comboBox1_ = new QComboBox(this);
    comboBox1_->setObjectName(QStringLiteral("ComboBox1"));
    fillGroupCombo(comboBox1_, context_.connection(), QStringLiteral("-"));

    radioGroup1_ = makeOutputChoice(QStringLiteral("Opção"), this);
    radioGroup1_->setObjectName(QStringLiteral("RadioGroup1"));
    radioGroup4_ = makeValueBasis(standardValueBasis(), 0, this);
    radioGroup4_->setObjectName(QStringLiteral("RadioGroup4"));
    radioGroup3_ =
        new RadioGroup(QStringLiteral("RadioGroup3"), {QStringLiteral("Todos"), QStringLiteral("Positivo")}, 1, this);
    radioGroup3_->setObjectName(QStringLiteral("RadioGroup3"));
    QGroupBox* progressBox = makeProgressBox(this, &progressBar1_);
    progress_ = new PreparationProgress(this, progressBar1_);

    const QList<QPushButton*> buttons = makeButtons(
        this,
        {{QStringLiteral("BitBtn2"), QStringLiteral("&Imprimir"), [this] { BitBtn2Click(); }, printButtonHint()},
         {QStringLiteral("BitBtn3"), QStringLiteral("&Retorna"), [this] { progress_->closeOrCancel(); },
          QStringLiteral("Retornar ao menu principal")}});
    bitBtn2_ = buttons.at(0);
    setEscapeButton(buttons.at(1));
    wirePeriodEnter(maskEdit1_, maskEdit2_, bitBtn2_);

    QLabel* note =
        makeLabel(this, QStringLiteral("Esse relatório pode demorar um pouco a sua emissão"), QStringLiteral("Label6"));
    QFont bold = note->font();
    bold.setBold(true);
    note->setFont(bold);

    auto* form = new QFormLayout;
    dates.addRowsTo(form);
    form->addRow(QStringLiteral("Grupo / Família"), comboBox1_);
    auto* choices = new QHBoxLayout;
    choices->addWidget(radioGroup1_);
    choices->addWidget(radioGroup4_);
    choices->addWidget(radioGroup3_);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(form);
    layout->addLayout(choices);
    layout->addWidget(progressBox);
    layout->addWidget(note);
    layout->addLayout(makeButtonRow(buttons, RowAlignment::Centre));
    setInitialFocus(maskEdit1_);
}

void TFormBalMen::BitBtn2Click()
{
    runReport(
        context_.dialogs, bitBtn2_, chosenOutput(radioGroup1_),
        [this]() -> std::optional<ReportLayout> {
            const auto end = readReportDate(maskEdit2_, DateMessage::WrongDate, context_.dialogs, this);
            if (!end)
                return std::nullopt;
            const auto start = readReportDate(maskEdit1_, DateMessage::WrongDate, context_.dialogs, this);
            if (!start)
                return std::nullopt;
            const ValueBasis basis = valueBasisOf(radioGroup4_);
            const MonthlyBalanceRequest request{*start, *end, balanceGroupNumber(selectedGroup(comboBox1_)), basis,
                                                radioGroup3_->itemIndex() == 1};
            auto rows = progress_->readAside<std::vector<MonthlyBalanceRow>>(
                context_.connection(), [&request](Connection& connection, const RowProgress& progress) {
                    return readMonthlyBalanceRows(connection, request, progress);
                });
            if (!rows)
                return std::nullopt;
            return monthlyBalanceLayout(std::move(*rows), readCompanyRow(context_.connection()),
                                        maskEdit1_->text() + QStringLiteral(" a ") + maskEdit2_->text(),
                                        valueHeading(standardValueBasis(), basis));
        },
        this);
}

} // namespace zelmar
