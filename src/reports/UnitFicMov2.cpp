/*
 * Collects a product, optional supplier and client codes and a period, and previews the movement
 * card for them. The product can be typed, in which case leaving the code box normalises the code
 * and looks up its name, or picked in the search window, which fills both boxes. Printing reads
 * the boxes afresh, validates the period, and only then queries the ledger. The report relies on
 * the code box alone for the product; the name box is there for the operator.
 */
#include "reports/UnitFicMov2.h"

#include "core/ProductCode.h"
#include "data/ProductName.h"
#include "registers/UnitLcProd.h"
#include "reports/ReportBoxes.h"
#include "reports/ReportInputs.h"
#include "reports/ReportRun.h"
#include "reports/definitions/CompanyHeader.h"
#include "reports/definitions/MovementCardLayout.h"
#include "reports/definitions/MovementCardRows.h"
#include "ui/AppContext.h"
#include "ui/DateEdit.h"
#include "ui/Dialogs.h"
#include "ui/InputRules.h"
#include "ui/WindowParts.h"

#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelmar {

using namespace reports;

namespace {
const QString kNoSelection = QStringLiteral("Deixar em branco para não selecionar");
}

TFormFicMov2::TFormFicMov2(AppContext& context, QWidget* parent) : Window(parent), context_(context)
{
    setObjectName(QStringLiteral("FormFicMov2"));
    setWindowTitle(QStringLiteral("Ficha de Movimento"));

    // The table stores each new box through its keepIn pointer, so it has to be built before any
    // of the wiring below uses those members.
    const BoxTable boxes(this, nullptr,
                         {{.objectName = QStringLiteral("Edit1"),
                           .label = QStringLiteral("Codigo Produto"),
                           .rules = {.upperCase = true},
                           .hint = QStringLiteral("Codigo do Produto"),
                           .maxLength = 14,
                           .enterMovesOn = false,
                           .keepIn = &productCodeBox_},
                          {.objectName = QStringLiteral("Edit2"),
                           .label = QStringLiteral("Nome"),
                           .hint = QStringLiteral("Nome do produto"),
                           .maxLength = 40,
                           .enterMovesOn = false,
                           .keepIn = &productNameBox_},
                          {.objectName = QStringLiteral("Edit3"),
                           .label = QStringLiteral("Fornecedor"),
                           .hint = kNoSelection,
                           .enterMovesOn = false,
                           .keepIn = &supplierBox_},
                          {.objectName = QStringLiteral("Edit4"),
                           .label = QStringLiteral("Cliente"),
                           .hint = kNoSelection,
                           .enterMovesOn = false,
                           .keepIn = &clientBox_},
                          dateBoxRow(QStringLiteral("MaskEdit1"), QStringLiteral("Periodo"), startDateBox_,
                                     QStringLiteral("Periodo para filtro de data")),
                          dateBoxRow(QStringLiteral("MaskEdit2"), QStringLiteral("a"), endDateBox_,
                                     QStringLiteral("Periodo para filtro de data"))});

    QPushButton* productSearchButton =
        makeButton(this, {QStringLiteral("BitBtn1"), QStringLiteral("&Localizar"), [this] { productSearchClicked(); }});
    const QList<QPushButton*> buttons =
        makeButtons(this,
                    {{QStringLiteral("BitBtn2"), QStringLiteral("&Imprimir"), [this] { printClicked(); }},
                     {QStringLiteral("BitBtn3"), QStringLiteral("&Sair"), [this] { reject(); },
                      QStringLiteral("Retorna ao menu Principal")}});
    printButton_ = buttons.at(0);
    setEscapeButton(buttons.at(1));

    // Enter on the code goes straight to the start date, as the code already settles the product.
    // From the name box the path runs through supplier and client to the same date. These rows
    // have enterMovesOn off so that the links here decide the order.
    moveOnEnter(productCodeBox_, startDateBox_);
    moveOnEnter(productNameBox_, supplierBox_);
    moveOnEnter(supplierBox_, clientBox_);
    moveOnEnter(clientBox_, startDateBox_);
    wirePeriodEnter(startDateBox_, endDateBox_, printButton_);
    // The lookup hangs on losing focus rather than on Enter, so it also happens when the operator
    // leaves with Tab or the mouse.
    onFocusOut(productCodeBox_, [this] { productCodeLeft(); });

    auto* form = new QFormLayout;
    boxes.addRowsTo(form);
    auto* codeRow = new QHBoxLayout;
    codeRow->addStretch();
    codeRow->addWidget(productSearchButton);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(form);
    layout->addWidget(makeLabel(this, QStringLiteral("Fornecedor, Cliente: ") + kNoSelection));
    layout->addLayout(codeRow);
    layout->addLayout(makeButtonRow(buttons, RowAlignment::Centre));
    setInitialFocus(productCodeBox_);
}

void TFormFicMov2::productCodeLeft()
{
    // The normalised code is written back into the box, so the lookup below and a later print use
    // the same text that the operator sees.
    productCodeBox_->setText(normaliseProductCode(productCodeBox_->text()));
    printButton_->setToolTip(printButtonHint());
    // An empty code is accepted without a message, which lets the operator pass through the box to
    // reach the others.
    if (productCodeBox_->text().isEmpty())
        return;
    if (const auto name = productName(context_.connection(), productCodeBox_->text())) {
        productNameBox_->setText(*name);
        return;
    }
    context_.dialogs.message(this, QStringLiteral("        Produto Nao Localizado          "));
    // The unknown code stays in the box and the focus returns to it, ready for correction.
    giveFocus(productCodeBox_);
}

void TFormFicMov2::productSearchClicked()
{
    const std::optional<QString> picked = pickProduct(context_, this);
    if (!picked)
        return;
    // Both boxes change together and only when the picked code has a name, so a failed lookup
    // leaves the earlier code and name as they were.
    if (const auto name = productName(context_.connection(), *picked)) {
        productCodeBox_->setText(*picked);
        productNameBox_->setText(*name);
    }
    giveFocus(startDateBox_);
}

int TFormFicMov2::partyCode(QLineEdit* box) const
{
    // Surrounding spaces are ignored, so " 12 " gives 12. Blank text, "12a" or a number too large
    // for int fails the conversion and gives 0, the value that goes on for an unselected party;
    // the box then shows that 0. The method can be const because it changes the box, not the
    // window's own members.
    bool isNumber = false;
    const int code = box->text().trimmed().toInt(&isNumber);
    if (!isNumber) {
        box->setText(QStringLiteral("0"));
        return 0;
    }
    return code;
}

void TFormFicMov2::printClicked()
{
    runReport(
        context_.dialogs, printButton_, ReportOutput::Preview,
        [this]() -> std::optional<ReportLayout> {
            // Both codes are read before the period is checked, so the boxes already show the
            // values in use even if the period is refused.
            const int supplier = partyCode(supplierBox_);
            const int client = partyCode(clientBox_);
            const auto period = readReportPeriod(startDateBox_, endDateBox_, context_.dialogs, this);
            if (!period)
                return std::nullopt;
            const QString code = productCodeBox_->text();
            auto rows = readMovementCardRows(context_.connection(), {code, period->from, period->to, supplier, client});
            // The name is looked up again from the code being reported instead of being taken from
            // the name box, which the operator can edit freely. A code without a name leaves the
            // heading with its label only.
            const QString name = productName(context_.connection(), code).value_or(QString());
            return movementCardLayout(std::move(rows), readCompanyRow(context_.connection()),
                                      QStringLiteral("PRODUTO  : ") + name, QDateTime::currentDateTime());
        },
        this);
}

} // namespace zelmar
