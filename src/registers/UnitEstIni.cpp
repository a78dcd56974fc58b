#include "registers/UnitEstIni.h"

#include "ui/AppContext.h"
#include "ui/DateEdit.h"
#include "ui/Dialogs.h"
#include "ui/InputRules.h"
#include "core/NumberFormat.h"
#include "core/ZelmarError.h"
#include "ledger/StockPosting.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace zelmar {

TFormEstIni::TFormEstIni(AppContext& context, QWidget* parent) : QDialog(parent), context_(context)
{
    setObjectName(QStringLiteral("FormEstIni"));
    setWindowTitle(QStringLiteral("Estoque Inicial"));
    setFixedSize(300, 170);

    auto* heading = new QLabel(QStringLiteral("Informe o Estoque Inicial"), this);
    heading->setGeometry(20, 12, 260, 22);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);

    auto* dateLabel = new QLabel(QStringLiteral("Data"), this);
    dateLabel->setGeometry(20, 48, 70, 22);
    maskEdit1_ = new DateEdit(this);
    maskEdit1_->setObjectName(QStringLiteral("MaskEdit1"));
    maskEdit1_->setGeometry(100, 48, 90, 24);
    maskEdit1_->setDate(context_.session.initialStockDate);

    auto* stockLabel = new QLabel(QStringLiteral("Estoque"), this);
    stockLabel->setGeometry(20, 82, 70, 22);
    edit1_ = new QLineEdit(QStringLiteral("0"), this);
    edit1_->setObjectName(QStringLiteral("Edit1"));
    edit1_->setGeometry(100, 82, 90, 24);
    applyInputRules(edit1_, {.dotToComma = true});

    auto* confirm = new QPushButton(QStringLiteral("&Confirme"), this);
    confirm->setObjectName(QStringLiteral("BitBtn1"));
    confirm->setGeometry(100, 122, 100, 30);
    confirm->setAutoDefault(false);
    connect(confirm, &QPushButton::clicked, this, &TFormEstIni::BitBtn1Click);
    moveOnEnter(edit1_, confirm);

    edit1_->setFocus();
}

void TFormEstIni::BitBtn1Click()
{
    const auto date = maskEdit1_->date();
    if (!date)
        throw ZelmarError(QStringLiteral("'%1' is not a valid date").arg(maskEdit1_->text()));
    context_.session.initialStockDate = *date;
    accept();
}

void TFormEstIni::done(int result)
{
    if (!closed_) {
        closed_ = true;
        FormClose();
    }
    QDialog::done(result);
}

void TFormEstIni::FormClose()
{
    const std::optional<double> quantity = parseNumber(edit1_->text());
    const QString notANumber = QStringLiteral("    valor tem quer ser numerico      ");
    if (!quantity || !std::isfinite(*quantity)) {
        context_.dialogs.message(this, notANumber);
        return;
    }
    PostingRequest request;
    request.kind = PostingKind::InitialStock;
    request.productCode = context_.session.selectedCode;
    request.date = context_.session.initialStockDate;
    request.quantity = *quantity;
    try {
        // The stock figure and its ledger row go in together or not at all.
        StockPosting(context_.connection()).post(request);
    } catch (const ZelmarError&) {
        context_.dialogs.message(this, notANumber);
    }
}

} // namespace zelmar
