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

    const BoxTable boxes(this, nullptr,
                         {{.objectName = QStringLiteral("Edit1"),
                           .label = QStringLiteral("Codigo Produto"),
                           .rules = {.upperCase = true},
                           .hint = QStringLiteral("Codigo do Produto"),
                           .maxLength = 14,
                           .enterMovesOn = false},
                          {.objectName = QStringLiteral("Edit2"),
                           .label = QStringLiteral("Nome"),
                           .hint = QStringLiteral("Nome do produto"),
                           .maxLength = 40,
                           .enterMovesOn = false},
                          {.objectName = QStringLiteral("Edit3"),
                           .label = QStringLiteral("Fornecedor"),
                           .hint = kNoSelection,
                           .enterMovesOn = false},
                          {.objectName = QStringLiteral("Edit4"),
                           .label = QStringLiteral("Cliente"),
                           .hint = kNoSelection,
                           .enterMovesOn = false},
                          dateBoxRow(QStringLiteral("MaskEdit1"), QStringLiteral("Periodo"), maskEdit1_,
                                     QStringLiteral("Periodo para filtro de data")),
                          dateBoxRow(QStringLiteral("MaskEdit2"), QStringLiteral("a"), maskEdit2_,
                                     QStringLiteral("Periodo para filtro de data"))});
    edit1_ = boxes.at(0);
    edit2_ = boxes.at(1);
    edit3_ = boxes.at(2);
    edit4_ = boxes.at(3);

    QPushButton* bitBtn1 =
        makeButton(this, {QStringLiteral("BitBtn1"), QStringLiteral("&Localizar"), [this] { BitBtn1Click(); }});
    const QList<QPushButton*> buttons =
        makeButtons(this,
                    {{QStringLiteral("BitBtn2"), QStringLiteral("&Imprimir"), [this] { BitBtn2Click(); }},
                     {QStringLiteral("BitBtn3"), QStringLiteral("&Sair"), [this] { reject(); },
                      QStringLiteral("Retorna ao menu Principal")}});
    bitBtn2_ = buttons.at(0);
    setEscapeButton(buttons.at(1));

    moveOnEnter(edit1_, maskEdit1_);
    moveOnEnter(edit2_, edit3_);
    moveOnEnter(edit3_, edit4_);
    moveOnEnter(edit4_, maskEdit1_);
    wirePeriodEnter(maskEdit1_, maskEdit2_, bitBtn2_);
    onFocusOut(edit1_, [this] { Edit1Exit(); });

    auto* form = new QFormLayout;
    boxes.addRowsTo(form);
    auto* codeRow = new QHBoxLayout;
    codeRow->addStretch();
    codeRow->addWidget(bitBtn1);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(form);
    layout->addWidget(makeLabel(this, QStringLiteral("Fornecedor, Cliente: ") + kNoSelection));
    layout->addLayout(codeRow);
    layout->addLayout(makeButtonRow(buttons, RowAlignment::Centre));
    setInitialFocus(edit1_);
}

void TFormFicMov2::Edit1Exit()
{
    edit1_->setText(normaliseProductCode(edit1_->text()));
    bitBtn2_->setToolTip(printButtonHint());
    if (edit1_->text().isEmpty())
        return;
    if (const auto name = productName(context_.connection(), edit1_->text())) {
        edit2_->setText(*name);
        return;
    }
    context_.dialogs.message(this, QStringLiteral("        Produto Nao Localizado          "));
    giveFocus(edit1_);
}

void TFormFicMov2::BitBtn1Click()
{
    const QString picked = pickProductCode(context_, this);
    if (picked.isEmpty())
        return;
    if (const auto name = productName(context_.connection(), picked)) {
        edit1_->setText(picked);
        edit2_->setText(*name);
    }
    giveFocus(maskEdit1_);
}

int TFormFicMov2::partyCode(QLineEdit* box) const
{
    bool isNumber = false;
    const int code = box->text().trimmed().toInt(&isNumber);
    if (!isNumber) {
        box->setText(QStringLiteral("0"));
        return 0;
    }
    return code;
}

void TFormFicMov2::BitBtn2Click()
{
    runReport(
        context_.dialogs, bitBtn2_, ReportOutput::Preview,
        [this]() -> std::optional<ReportLayout> {
            const int supplier = partyCode(edit3_);
            const int client = partyCode(edit4_);
            const auto period = readReportPeriod(maskEdit1_, maskEdit2_, context_.dialogs, this);
            if (!period)
                return std::nullopt;
            const QString code = edit1_->text();
            auto rows = readMovementCardRows(context_.connection(), {code, period->from, period->to, supplier, client});
            const QString name = productName(context_.connection(), code).value_or(QString());
            return movementCardLayout(std::move(rows), readCompanyRow(context_.connection()),
                                      QStringLiteral("PRODUTO  : ") + name, QDateTime::currentDateTime());
        },
        this);
}

} // namespace zelmar
