/*
 * Prints or previews the stock position at a date. The click gathers the date, group, value basis
 * and stock filter into one request, has PreparationProgress read the rows while the bar moves,
 * and passes the result to the layout. The same progress object serves the return button, so that
 * button can act on a reading in progress as well as on the window. Nothing here closes the window
 * after a report.
 */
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

    const BoxTable dates(this, nullptr, {dateBoxRow(QStringLiteral("MaskEdit2"), QStringLiteral("Data"), dateBox_)});
    // Today is only a starting value; the operator can replace it before printing.
    dateBox_->setDate(QDate::currentDate());

    groupCombo_ = new QComboBox(this);
    groupCombo_->setObjectName(QStringLiteral("ComboBox1"));
    fillGroupCombo(groupCombo_, context_.connection(), QStringLiteral(" - "));

    valueBasisChoice_ = makeValueBasis(stockPositionValueBasis(), 1, this);
    valueBasisChoice_->setObjectName(QStringLiteral("RadioGroup3"));
    stockFilterChoice_ =
        new RadioGroup(QStringLiteral("Estoque"),
                       {QStringLiteral("Todos"), QStringLiteral("Positivo"), QStringLiteral("Negativo")}, 0, this);
    stockFilterChoice_->setObjectName(QStringLiteral("RadioGroup4"));
    outputChoice_ = makeOutputChoice(QStringLiteral("| Opção |"), this);
    outputChoice_->setObjectName(QStringLiteral("RadioGroup1"));
    QGroupBox* progressBox = makeProgressBox(this, &progressBar_);
    // The progress object takes the bar by pointer, so makeProgressBox must have filled
    // progressBar_ first. It must also exist before a click can reach either button's handler.
    progress_ = new PreparationProgress(this, progressBar_);

    const QList<QPushButton*> buttons = makeButtons(
        this,
        {{QStringLiteral("BitBtn1"), QStringLiteral("&Imprimir"), [this] { printClicked(); }, printButtonHint()},
         {QStringLiteral("BitBtn3"), QStringLiteral("&Retorna"), [this] { progress_->closeOrCancel(); },
          QStringLiteral("Retornar ao menu principal")}});
    printButton_ = buttons.at(0);
    // Escape acts through the return button, and so goes through closeOrCancel instead of closing
    // the window directly.
    setEscapeButton(buttons.at(1));
    moveOnEnter(dateBox_, printButton_);

    auto* form = new QFormLayout;
    dates.addRowsTo(form);
    form->addRow(QStringLiteral("Grupo / Família"), groupCombo_);
    auto* choices = new QHBoxLayout;
    choices->addWidget(valueBasisChoice_);
    choices->addWidget(stockFilterChoice_);
    choices->addWidget(outputChoice_);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(form);
    layout->addLayout(choices);
    layout->addWidget(progressBox);
    layout->addLayout(makeButtonRow(buttons, RowAlignment::Centre));
    setInitialFocus(dateBox_);
}

void TFormImpRap::printClicked()
{
    runReport(
        context_.dialogs, printButton_, chosenOutput(outputChoice_),
        [this]() -> std::optional<ReportLayout> {
            const auto date = dateBox_->date();
            // An unreadable date leaves by exception, carrying a message built from the typed
            // text. Returning nullopt is kept for a reading that gave no rows object.
            if (!date)
                throw ZelmarError(notADateText(dateBox_->text()));
            const ValueBasis basis = valueBasisOf(valueBasisChoice_);
            const StockPositionRequest request{*date, selectedGroup(groupCombo_), basis,
                                               StockFilter(stockFilterChoice_->itemIndex())};
            // The reader must use the connection it is handed, not the window's own. Capturing the
            // request by reference works because readAside returns the finished rows, so the local
            // request outlives the reading.
            auto rows = progress_->readAside<std::vector<StockPositionRow>>(
                context_.connection(), [&request](Connection& connection, const RowProgress& progress) {
                    return readStockPositionRows(connection, request, progress);
                });
            // This tests for a missing result, not for an empty one: a reading that finds no
            // products still holds a vector and goes on to the layout.
            if (!rows)
                return std::nullopt;
            // The heading is derived from the same basis as the request, so the column title
            // matches the values beneath it.
            return stockPositionLayout(std::move(*rows), readCompanyRow(context_.connection()), dateBox_->text(),
                                       valueHeading(stockPositionValueBasis(), basis));
        },
        this);
}

} // namespace zelmar
