#include "registers/UnitEstIni.h"

#include "core/NumberFormat.h"
#include "core/ZelmarError.h"
#include "ledger/StockPosting.h"
#include "ui/AppContext.h"
#include "ui/BoxTable.h"
#include "ui/BoxValues.h"
#include "ui/DateEdit.h"
#include "ui/Dialogs.h"
#include "ui/InputRules.h"
#include "ui/WindowParts.h"
#include "ui/WriteRefusal.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace zelmar {

TFormEstIni::TFormEstIni(AppContext& context, const QString& productCode, const QDate& proposedDate, QWidget* parent)
    : Window(parent), context_(context)
{
    setObjectName(QStringLiteral("FormEstIni"));
    setWindowTitle(QStringLiteral("Estoque Inicial"));

    // Enter in the date box does nothing; in the quantity box it goes to the button.
    const BoxTable boxes(this, nullptr,
                         {{.objectName = QStringLiteral("MaskEdit1"),
                           .label = QStringLiteral("Data"),
                           .makeBox = dateBoxIn(dateBox_),
                           .enterMovesOn = false},
                          {.objectName = QStringLiteral("Edit1"),
                           .label = QStringLiteral("Estoque"),
                           .rules = {.dotToComma = true},
                           .keepIn = &quantityBox_}});
    QPushButton* confirm = makeButton(
        this, {.objectName = QStringLiteral("BitBtn1"), .caption = QStringLiteral("&Confirme"), .onClick = [this] {
                   confirmClicked();
               }});
    chainEnter({quantityBox_, confirm});

    auto* form = new QFormLayout;
    boxes.addRowsTo(form);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(makeHeading(this, QStringLiteral("Informe o Estoque Inicial")));
    layout->addLayout(form);
    layout->addWidget(confirm, 0, Qt::AlignHCenter);

    offerFor(productCode, proposedDate);
}

void TFormEstIni::offerFor(const QString& productCode, const QDate& proposedDate)
{
    productCode_ = productCode;
    openingDate_ = proposedDate;
    posted_ = false;
    dateBox_->setDate(openingDate_);
    quantityBox_->setText(QStringLiteral("0"));
    giveFocus(quantityBox_);
}

void TFormEstIni::confirmClicked()
{
    const std::optional<QDate> date = dateInBox(dateBox_, context_.dialogs, this);
    if (!date)
        return;
    openingDate_ = *date;
    // What the database refused stays typed, to be corrected and confirmed again.
    if (postQuantity() == Posting::Refused)
        return;
    accept();
}

void TFormEstIni::done(int result)
{
    // Closed without a confirmed posting, the window posts what it shows.
    if (!posted_)
        postQuantity();
    QDialog::done(result);
}

TFormEstIni::Posting TFormEstIni::postQuantity()
{
    const std::optional<double> quantity = parseNumber(quantityBox_->text());
    if (!quantity || !std::isfinite(*quantity)) {
        // Said, and the window closes: the register offers it again while the product has no stock figure.
        posted_ = true;
        context_.dialogs.message(this, QStringLiteral("    valor tem quer ser numerico      "));
        return Posting::NotANumber;
    }
    PostingRequest request;
    request.kind = PostingKind::InitialStock;
    request.productCode = productCode_;
    request.date = openingDate_;
    request.quantity = *quantity;
    try {
        // The stock figure and its ledger row go in together or not at all.
        StockPosting(context_.connection()).post(request);
    } catch (const ZelmarError& error) {
        tellWriteRefused(context_.dialogs, this,
                         QStringLiteral("O estoque inicial do produto %1 não foi lançado.").arg(request.productCode),
                         error);
        return Posting::Refused;
    }
    posted_ = true;
    return Posting::Done;
}

} // namespace zelmar
