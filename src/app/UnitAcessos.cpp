#include "app/UnitAcessos.h"

#include "ui/AppContext.h"
#include "ui/Dialogs.h"
#include "ui/InputRules.h"
#include "data/OperatorMatch.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zelmar {

TFormAcessos::TFormAcessos(AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context), tabSenha_(context.connection(), QStringLiteral("TESSINA"))
{
    setObjectName(QStringLiteral("FormAcessos"));
    setWindowTitle(QStringLiteral("Operação Restrita"));
    tabSenha_.setReadOnly(true);

    auto* heading = new QLabel(QStringLiteral("Essa operação precisa de uma senha"), this);
    heading->setObjectName(QStringLiteral("Label1"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);

    edit1_ = new QLineEdit(this);
    edit1_->setObjectName(QStringLiteral("Edit1"));
    applyInputRules(edit1_, {.upperCase = true});
    edit2_ = new QLineEdit(this);
    edit2_->setObjectName(QStringLiteral("Edit2"));
    applyInputRules(edit2_, {.upperCase = true, .password = true});

    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    connect(ok, &QPushButton::clicked, this, &TFormAcessos::BitBtn1Click);
    auto* cancel = new QPushButton(QStringLiteral("Cancela"), this);
    cancel->setObjectName(QStringLiteral("BitBtn2"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    moveOnEnter(edit1_, edit2_);
    moveOnEnter(edit2_, ok);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Nome:"), edit1_);
    form->addRow(QStringLiteral("Senha:"), edit2_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setFixedSize(340, 150);

    tabSenha_.open();
    connect(this, &QDialog::finished, this, [this] { tabSenha_.close(); });
}

void TFormAcessos::BitBtn1Click()
{
    const std::vector<OperatorRow> matches = matchingOperators(tabSenha_, edit1_->text(), edit2_->text());
    for (const OperatorRow& row : matches) {
        context_.session.authorisedMaster = row.master;
        context_.session.authorisedRights = row.rights;
        accept();
    }
    if (!matches.empty())
        return;
    context_.dialogs.message(this, QStringLiteral("Usuário ou Senha -> Está Incorreta"));
    edit1_->setFocus(Qt::OtherFocusReason);
}

} // namespace zelmar
