/*
 * Provides the window that lists the stock ledger's entries or exits for a period, for one invoice
 * or all of them. Two small classes at the end pick the side and the wording; everything else is
 * common. Printing checks the boxes, copies their values into a request, reads the rows in the
 * background, then builds the layout for the side and previews it. The window closes only after a
 * preview was shown.
 */
#include "reports/LedgerListingWindow.h"

#include "reports/PreparationProgress.h"
#include "reports/ReportBoxes.h"
#include "reports/ReportInputs.h"
#include "reports/ReportRun.h"
#include "reports/definitions/CompanyHeader.h"
#include "reports/definitions/LedgerListingLayout.h"
#include "ui/AppContext.h"
#include "ui/DateEdit.h"
#include "ui/Dialogs.h"
#include "ui/InputRules.h"
#include "ui/WindowParts.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelmar {

using namespace reports;

LedgerListingWindow::LedgerListingWindow(AppContext& context, ListingSide side, const Texts& texts, QWidget* parent)
    : Window(parent), context_(context), side_(side)
{
    setObjectName(texts.objectName);
    setWindowTitle(texts.caption);

    // Building the table creates the three boxes and stores them in invoiceBox_, startDateBox_ and
    // endDateBox_, so it must come before any line that uses those members.
    const BoxTable boxes(this, nullptr,
                         {{.objectName = QStringLiteral("Edit1"),
                           .label = QStringLiteral("N.Fiscal N."),
                           .hint = QStringLiteral("Informar 0 (zero) para todas"),
                           .maxLength = 10,
                           .enterMovesOn = false,
                           .keepIn = &invoiceBox_},
                          dateBoxRow(QStringLiteral("MaskEdit1"), texts.periodLabel, startDateBox_),
                          dateBoxRow(QStringLiteral("MaskEdit2"), QStringLiteral("a"), endDateBox_)});
    // Starts at 0, so that an operator who leaves the box alone gets all invoices.
    invoiceBox_->setText(QStringLiteral("0"));

    // This window has no progress bar, hence the null. The object is still needed for the
    // background read and for closing or cancelling through the return button.
    progress_ = new PreparationProgress(this, nullptr);
    const QList<QPushButton*> buttons = makeButtons(
        this,
        {{QStringLiteral("BitBtn2"), QStringLiteral("&Imprimir"), [this] { printClicked(); }, printButtonHint()},
         {QStringLiteral("BitBtn3"), QStringLiteral("&Retorna"), [this] { progress_->closeOrCancel(); }}});
    printButton_ = buttons.at(0);
    setEscapeButton(buttons.at(1));
    // Enter goes from the invoice to the start date, the end date and then the print button. The
    // invoice box has its own Enter handling turned off in the table above, and this call supplies
    // it.
    moveOnEnter(invoiceBox_, startDateBox_);
    wirePeriodEnter(startDateBox_, endDateBox_, printButton_);

    auto* form = new QFormLayout;
    boxes.addRowsTo(form);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(makeHeading(this, texts.heading));
    layout->addLayout(form);
    layout->addWidget(makeLabel(this, QStringLiteral("Informar 0 (zero) para todas")));
    layout->addLayout(makeButtonRow(buttons, RowAlignment::Centre));
    setInitialFocus(invoiceBox_);
}

// Each early nullopt leaves the window open with what was typed, so the operator can correct it
// and print again.
void LedgerListingWindow::printClicked()
{
    const bool previewed = runReport(
        context_.dialogs, printButton_, ReportOutput::Preview,
        [this]() -> std::optional<ReportLayout> {
            const auto period = readReportPeriod(startDateBox_, endDateBox_, context_.dialogs, this);
            if (!period)
                return std::nullopt;
            bool isNumber = false;
            const QString typed = invoiceBox_->text().trimmed();
            // The conversion fails for empty text, for letters and for numbers too large for an
            // int: 9999999999 fits the ten characters of the box but exceeds 2147483647, so it
            // brings the message too.
            const int invoice = typed.toInt(&isNumber);
            if (!isNumber) {
                context_.dialogs.message(this,
                                         QStringLiteral("Informar o número da nota fiscal, ou 0 (zero) para todas"));
                giveFocus(invoiceBox_);
                return std::nullopt;
            }
            // Everything the read needs is copied here, so the background work uses no control.
            // Typed "0" becomes an empty invoice, meaning no filter, while "125" becomes 125.
            const LedgerListingRequest request{side_, period->from, period->to,
                                               typed == QLatin1String("0") ? std::nullopt
                                                                           : std::optional<int>(invoice)};
            auto rows = progress_->readAside<std::vector<LedgerListingRow>>(
                context_.connection(), [&request](Connection& connection, const RowProgress&) {
                    return std::optional(readLedgerListingRows(connection, request));
                });
            // No rows object means the read gave no result, which differs from a result with zero
            // rows: that one goes on to the layout.
            if (!rows)
                return std::nullopt;
            // Read on the window's own connection, once the background read has returned.
            const CompanyRow company = readCompanyRow(context_.connection());
            if (side_ == ListingSide::Entries)
                return entryListingLayout(std::move(*rows), company,
                                          startDateBox_->text() + QStringLiteral(" a ") + endDateBox_->text());
            return exitListingLayout(std::move(*rows), company, startDateBox_->text());
        },
        this);
    // False covers a rejected box and a read without result, and the window then stays open.
    if (previewed)
        accept();
}

// The side given here goes into the request for the rows and also selects entryListingLayout in
// printClicked. The texts affect only the window's name, caption, heading and period label.
TFormEntrada::TFormEntrada(AppContext& context, QWidget* parent)
    : LedgerListingWindow(context, ListingSide::Entries,
                          {QStringLiteral("FormEntrada"), QStringLiteral("Listagem de Entrada no estoque"),
                           QStringLiteral("Movimento "), QStringLiteral("Periodo de ")},
                          parent)
{}

// Takes the path after the Entries test in printClicked, which ends in exitListingLayout.
TFormRelSai::TFormRelSai(AppContext& context, QWidget* parent)
    : LedgerListingWindow(context, ListingSide::Exits,
                          {QStringLiteral("FormRelSai"), QStringLiteral("Relatorio de Saida"),
                           QStringLiteral("Movimento de Saida"), QStringLiteral("Periodo ")},
                          parent)
{}

} // namespace zelmar
