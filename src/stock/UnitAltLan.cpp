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

#include <algorithm>

namespace zelmar {

TFormAltLan::TFormAltLan(AppContext& context, QWidget* parent) : Window(parent), context_(context)
{
    setObjectName(QStringLiteral("FormAltLan"));
    setWindowTitle(QStringLiteral("Altera Lançamento"));

    qFic_ = ledgerRowsToCorrect(context_.connection(), this);
    tabSenha_ = operatorList(context_.connection(), this);
    tabSenha_->open();

    const InputRules capitals{.upperCase = true};
    const BoxTable product(this, nullptr,
                           {{.objectName = QStringLiteral("Edit1"),
                             .label = QStringLiteral("Codigo Produto"),
                             .hint = QStringLiteral("Codigo do Produto"),
                             .maxLength = 14,
                             .enterMovesOn = false},
                            {.objectName = QStringLiteral("Edit2"),
                             .label = QStringLiteral("Nome"),
                             .readOnly = true,
                             .hint = QStringLiteral("Nome do produto")}});
    edit1_ = product.at(0);
    edit2_ = product.at(1);
    const BoxTable master(this, nullptr,
                          {{.objectName = QStringLiteral("Edit3"), .label = QStringLiteral("Nome"), .rules = capitals},
                           {.objectName = QStringLiteral("Edit4"),
                            .label = QStringLiteral("Senha"),
                            .rules = {.upperCase = true, .password = true}}});
    edit3_ = master.at(0);
    edit4_ = master.at(1);

    QPushButton* locate = makeButton(this, {QStringLiteral("BitBtn1"), QStringLiteral("&Localizar"), [this] { BitBtn1Click(); }});
    const QList<QPushButton*> buttons = makeButtons(
        this, {{QStringLiteral("BitBtn2"), QStringLiteral("&Confirma"), [this] { BitBtn2Click(); }},
               {QStringLiteral("BitBtn3"), QStringLiteral("&Sair"), [this] { reject(); }, QStringLiteral("Retorna ao menu Principal")}});
    setEscapeButton(buttons.at(1));
    // The product's name is found as its code is left; the operator's name comes next.
    chainEnter({edit1_, edit3_});
    chainEnter({edit4_, buttons.at(0)});
    onFocusIn(edit1_, [this] { Edit1Enter(); });
    onFocusOut(edit1_, [this] { Edit1Exit(); });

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
    setInitialFocus(edit1_);
}

void TFormAltLan::done(int result)
{
    qFic_->close();
    tabSenha_->close();
    QDialog::done(result);
}

void TFormAltLan::Edit1Enter()
{
    edit3_->clear();
    edit4_->clear();
}

void TFormAltLan::Edit1Exit()
{
    edit1_->setText(normaliseProductCode(edit1_->text()));
    if (edit1_->text().isEmpty())
        return;
    if (const std::optional<QString> name = productName(context_.connection(), edit1_->text())) {
        edit2_->setText(*name);
        return;
    }
    edit2_->clear();
    context_.dialogs.message(this, QStringLiteral("        Produto Nao Localizado          "));
    giveFocus(edit1_);
}

void TFormAltLan::BitBtn1Click()
{
    const QString picked = pickProductCode(context_, this).trimmed();
    if (picked.isEmpty())
        return;
    edit1_->setText(picked);
    edit2_->setText(productName(context_.connection(), picked).value_or(QString()));
}

bool TFormAltLan::masterGiven() const
{
    const std::vector<OperatorRow> matches = matchingOperators(*tabSenha_, edit3_->text(), edit4_->text());
    return std::any_of(matches.begin(), matches.end(), [](const OperatorRow& row) { return row.master == QLatin1String("S"); });
}

void TFormAltLan::BitBtn2Click()
{
    if (!masterGiven()) {
        context_.dialogs.message(this, QStringLiteral(" Usuario não Autorizado...."));
        return;
    }
    qFic_->close();
    qFic_->setParam(QStringLiteral("CODIGO"), edit1_->text());
    qFic_->open();
    qFic_->first();
    TFormAltLan2 rows(context_, *qFic_, edit1_->text(), this);
    context_.dialogs.exec(rows);
}

} // namespace zelmar
