#include "reports/UnitImpRap.h"

#include "core/DateText.h"
#include "core/ZelmarError.h"
#include "reports/PreparationProgress.h"
#include "reports/ReportBoxes.h"
#include "reports/ReportInputs.h"
#include "reports/ReportRun.h"
#include "reports/definitions/CompanyHeader.h"
#include "reports/definitions/StockPositionLayout.h"
#include "reports/definitions/StockPositionRows.h"
#include "ui/AppContext.h"
#include "ui/DateEdit.h"
#include "ui/InputRules.h"
#include "ui/RadioGroup.h"
#include "ui/WindowParts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelmar {

using namespace reports;

TFormImpRap::TFormImpRap(AppContext& context, QWidget* parent) : Window(parent), context_(context)
{
    setObjectName(QStringLiteral("FormImpRap"));
    setWindowTitle(QStringLiteral(".: Zelmar  - Impressão Rapida :."));

    const BoxTable dates(this, nullptr, {dateBoxRow(QStringLiteral("MaskEdit2"), QStringLiteral("Data"), maskEdit2_)});
    maskEdit2_->setDate(QDate::currentDate());

    comboBox1_ = new QComboBox(this);
    comboBox1_->setObjectName(QStringLiteral("ComboBox1"));
    fillGroupCombo(comboBox1_, context_.connection(), QStringLiteral(" - "));

    radioGroup3_ = makeValueBasis(stockPositionValueBasis(), 1, this);
    radioGroup3_->setObjectName(QStringLiteral("RadioGroup3"));
    radioGroup4_ =
        new RadioGroup(QStringLiteral("Estoque"),
                       {QStringLiteral("Todos"), QStringLiteral("Positivo"), QStringLiteral("Negativo")}, 0, this);
    radioGroup4_->setObjectName(QStringLiteral("RadioGroup4"));
    radioGroup1_ = makeOutputChoice(QStringLiteral("| Opção |"), this);
    radioGroup1_->setObjectName(QStringLiteral("RadioGroup1"));
    QGroupBox* progressBox = makeProgressBox(this, &progressBar1_);
    progress_ = new PreparationProgress(this, progressBar1_);

    const QList<QPushButton*> buttons = makeButtons(
        this,
        {{QStringLiteral("BitBtn1"), QStringLiteral("&Imprimir"), [this] { BitBtn1Click(); }, printButtonHint()},
         {QStringLiteral("BitBtn3"), QStringLiteral("&Retorna"), [this] { progress_->closeOrCancel(); },
          QStringLiteral("Retornar ao menu principal")}});
    bitBtn1_ = buttons.at(0);
    setEscapeButton(buttons.at(1));
    moveOnEnter(maskEdit2_, bitBtn1_);

    auto* form = new QFormLayout;
    dates.addRowsTo(form);
    form->addRow(QStringLiteral("Grupo / Família"), comboBox1_);
    auto* choices = new QHBoxLayout;
    choices->addWidget(radioGroup3_);
    choices->addWidget(radioGroup4_);
    choices->addWidget(radioGroup1_);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(form);
    layout->addLayout(choices);
    layout->addWidget(progressBox);
    layout->addLayout(makeButtonRow(buttons, RowAlignment::Centre));
    setInitialFocus(maskEdit2_);
}

void TFormImpRap::BitBtn1Click()
{
    runReport(
        context_.dialogs, bitBtn1_, chosenOutput(radioGroup1_),
        [this]() -> std::optional<ReportLayout> {
            const auto date = maskEdit2_->date();
            if (!date)
                throw ZelmarError(notADateText(maskEdit2_->text()));
            const ValueBasis basis = valueBasisOf(radioGroup3_);
            const StockPositionRequest request{*date, selectedGroup(comboBox1_), basis,
                                               StockFilter(radioGroup4_->itemIndex())};
            auto rows = progress_->readAside<std::vector<StockPositionRow>>(
                context_.connection(), [&request](Connection& connection, const RowProgress& progress) {
                    return readStockPositionRows(connection, request, progress);
                });
            if (!rows)
                return std::nullopt;
            return stockPositionLayout(std::move(*rows), readCompanyRow(context_.connection()), maskEdit2_->text(),
                                       valueHeading(stockPositionValueBasis(), basis));
        },
        this);
}

} // namespace zelmar
