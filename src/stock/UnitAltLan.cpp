/*
 * Lets a master operator into the correction of one product's ledger rows. Leaving the code box,
 * or picking from the search, fills in the product's name. Confirming checks the operator against
 * the list opened in the constructor, then runs the ledger query for the code and lends the open
 * dataset to TFormAltLan2 while that window runs. The query is only prepared in the constructor,
 * because it needs the product code first; done() closes both datasets.
 */
#include "stock/UnitAltLan.h"

#include "core/ProductCode.h"
#include "data/Dataset.h"
#include "data/LedgerDatasets.h"
#include "data/OperatorMatch.h"
#include "data/ProductName.h"
#include "registers/UnitLcProd.h"
#include "stock/UnitAltLan2.h"
#include "ui/AppContext.h"
#include "ui/BoxTable.h"
#include "ui/Dialogs.h"
#include "ui/InputRules.h"
#include "ui/WindowParts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelmar {

TFormAltLan::TFormAltLan(AppContext& context, QWidget* parent) : Window(parent), context_(context)
{
    setObjectName(QStringLiteral("FormAltLan"));
    setWindowTitle(QStringLiteral("Altera Lançamento"));

    qFic_ = ledgerRowsToCorrect(context_.connection(), this);
    tabSenha_ = operatorList(context_.connection(), this);
    tabSenha_->open();

    const InputRules capitals{.upperCase = true};
    // keepIn fills the box members while a table is built, so both tables must come before the
    // Enter chain, the focus hooks and setInitialFocus(), which use those pointers. Edit1 sets
    // enterMovesOn to false because the next box in its table is read-only; chainEnter() below
    // sends it to the operator's name instead.
    const BoxTable product(this, nullptr,
                           {{.objectName = QStringLiteral("Edit1"),
                             .label = QStringLiteral("Codigo Produto"),
                             .hint = QStringLiteral("Codigo do Produto"),
                             .maxLength = 14,
                             .enterMovesOn = false,
                             .keepIn = &productCodeBox_},
                            {.objectName = QStringLiteral("Edit2"),
                             .label = QStringLiteral("Nome"),
                             .readOnly = true,
                             .hint = QStringLiteral("Nome do produto"),
                             .keepIn = &productNameBox_}});
    const BoxTable master(this, nullptr,
                          {{.objectName = QStringLiteral("Edit3"),
                            .label = QStringLiteral("Nome"),
                            .rules = capitals,
                            .keepIn = &masterNameBox_},
                           {.objectName = QStringLiteral("Edit4"),
                            .label = QStringLiteral("Senha"),
                            .rules = {.upperCase = true, .password = true},
                            .keepIn = &masterPasswordBox_}});

    QPushButton* locate =
        makeButton(this, {QStringLiteral("BitBtn1"), QStringLiteral("&Localizar"), [this] { locateClicked(); }});
    const QList<QPushButton*> buttons =
        makeButtons(this,
                    {{QStringLiteral("BitBtn2"), QStringLiteral("&Confirma"), [this] { confirmClicked(); }},
                     {QStringLiteral("BitBtn3"), QStringLiteral("&Sair"), [this] { reject(); },
                      QStringLiteral("Retorna ao menu Principal")}});
    // The buttons are reached by their place in the list above: 0 is "&Confirma" and 1 is "&Sair".
    // A button inserted before them would shift both the Escape key and the Enter chain.
    setEscapeButton(buttons.at(1));
    // The product's name is found as its code is left; the operator's name comes next.
    chainEnter({productCodeBox_, masterNameBox_});
    chainEnter({masterPasswordBox_, buttons.at(0)});
    onFocusIn(productCodeBox_, [this] { productBoxFocused(); });
    onFocusOut(productCodeBox_, [this] { productCodeLeft(); });

    auto* productForm = new QFormLayout;
    product.addRowsTo(productForm);
    productForm->addRow(QString(), locate);
    auto* masterForm = new QFormLayout;
    master.addRowsTo(masterForm);
    QLabel* masterWord = makeLabel(this, QStringLiteral("senha MASTER"));
    QFont bold = masterWord->font();
    bold.setBold(true);
    masterWord->setFont(bold);
    auto* masterNote = new QHBoxLayout;
    masterNote->addWidget(makeLabel(this, QStringLiteral("Essa operação, necessita de ")));
    masterNote->addWidget(masterWord);
    masterNote->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(productForm);
    layout->addLayout(masterNote);
    layout->addLayout(masterForm);
    layout->addLayout(makeButtonRow(buttons, RowAlignment::Centre));
    setInitialFocus(productCodeBox_);
}

// QDialog passes both accept() and reject() through done(), so the datasets are closed whichever
// way the window ends.
void TFormAltLan::done(int result)
{
    qFic_->close();
    tabSenha_->close();
    QDialog::done(result);
}

// Going back to the product box wipes the operator's name and password, so they must be typed
// again before the next confirmation. This also happens when productCodeLeft() returns the focus
// after an unknown code.
void TFormAltLan::productBoxFocused()
{
    masterNameBox_->clear();
    masterPasswordBox_->clear();
}

void TFormAltLan::productCodeLeft()
{
    // The normalised code goes back into the box first, so the lookup below and the query in
    // confirmClicked() use the same form. A blank box then returns with no message.
    productCodeBox_->setText(normaliseProductCode(productCodeBox_->text()));
    if (productCodeBox_->text().isEmpty())
        return;
    if (const std::optional<QString> name = productName(context_.connection(), productCodeBox_->text())) {
        productNameBox_->setText(*name);
        return;
    }
    productNameBox_->clear();
    context_.dialogs.message(this, QStringLiteral("        Produto Nao Localizado          "));
    giveFocus(productCodeBox_);
}

void TFormAltLan::locateClicked()
{
    // A search that returns no product and one that returns blanks both become an empty string
    // here, and the boxes stay as they were.
    const QString picked = pickProduct(context_, this).value_or(QString()).trimmed();
    if (picked.isEmpty())
        return;
    productCodeBox_->setText(picked);
    // Setting the text does not move the focus, so productCodeLeft() is not run by it and the name
    // has to be looked up here.
    productNameBox_->setText(productName(context_.connection(), picked).value_or(QString()));
}

void TFormAltLan::confirmClicked()
{
    // Checked at each press and before the ledger is read; an earlier success is not remembered.
    if (!isMasterOperator(*tabSenha_, masterNameBox_->text(), masterPasswordBox_->text())) {
        context_.dialogs.message(this, QStringLiteral(" Usuario não Autorizado...."));
        return;
    }
    // The dataset is still open after an earlier confirmation. Closing it before the parameter
    // changes makes open() fetch the rows of the code now in the box.
    qFic_->close();
    qFic_->setParam(QStringLiteral("CODIGO"), productCodeBox_->text());
    qFic_->open();
    qFic_->first();
    TFormAltLan2 rows(context_, *qFic_, productCodeBox_->text(), this);
    context_.dialogs.exec(rows);
}

} // namespace zelmar
