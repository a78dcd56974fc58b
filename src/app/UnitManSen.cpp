#include "app/UnitManSen.h"

#include "core/Routines.h"
#include "core/ZelmarError.h"
#include "data/UnitTabela.h"
#include "ui/AppContext.h"
#include "ui/BoxTable.h"
#include "ui/DatasetGridView.h"
#include "ui/Dialogs.h"
#include "ui/InputRules.h"
#include "ui/PasswordBinding.h"
#include "ui/WindowParts.h"
#include "ui/WriteRefusal.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelmar {

namespace {

struct RightBox {
    int bit;
    const char* caption;
};
const std::array<RightBox, 7> kRightBoxes{{{1, "Acesso Cadastro de Produtos"},
                                           {2, "Movimenta Estoque (Entrada/saida)"},
                                           {4, "Imprimir Balnço do Estoque"},
                                           {8, "Imprimir Ficha do Estoque"},
                                           {16, "Cadastro Cli/fornec/Grupos..)"},
                                           {32, "Cadastro de Kits"},
                                           {64, "Pedido de Compras"}}};

// Only a hash is stored, so an operator saved without a password could never log in.
const char* const kNewOperatorNeedsPassword = "Um novo operador precisa de uma senha: digite-a no campo Senha.";
const char* const kEmptyKeepsPassword = "Senha em branco mantém a senha atual do operador.";
} // namespace

TFormManSen::TFormManSen(AppContext& context, QWidget* parent)
    : Window(parent), context_(context), tabSenha_(context.tables.TabSenha())
{
    setObjectName(QStringLiteral("FormManSen"));
    setWindowTitle(QStringLiteral("Manutenção de Senha"));
    tabSenha_.open();

    auto* grid = new DatasetGridView(this);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    bindGrid(grid, tabSenha_, {{QStringLiteral("NOME"), QStringLiteral("Nome"), 130, {}},
                               {QStringLiteral("MASTER"), QStringLiteral("Master"), 50, {}}});
    connect(grid, &DatasetGridView::clicked, this, &TFormManSen::loadCheckBoxes);
    connect(grid, &DatasetGridView::doubleClicked, this, &TFormManSen::loadCheckBoxes);

    const BoxTable boxes(this, &tabSenha_,
                         {{.objectName = QStringLiteral("DBEdit1"), .label = QStringLiteral("Nome"),
                           .column = QStringLiteral("NOME"), .rules = {.upperCase = true}},
                          // The column holds the password's hash; its own binding writes that.
                          {.objectName = QStringLiteral("DBEdit2"), .label = QStringLiteral("Senha"),
                           .rules = {.upperCase = true, .password = true},
                           .hint = QString::fromUtf8(kEmptyKeepsPassword)},
                          {.objectName = QStringLiteral("DBEdit3"), .label = QStringLiteral("Tipo Master"),
                           .column = QStringLiteral("MASTER"), .rules = {.upperCase = true}}});
    dbEdit1_ = boxes.first();
    dbEdit2_ = boxes.at(1);
    password_ = new PasswordBinding(tabSenha_, QStringLiteral("SENHA"), dbEdit2_);
    QLabel* passwordNote = makeLabel(this, QString::fromUtf8(kEmptyKeepsPassword), QStringLiteral("LabelSenha"));
    passwordNote->setWordWrap(true);

    auto* rights = new QGroupBox(this);
    auto* rightsLayout = new QVBoxLayout(rights);
    for (std::size_t i = 0; i < kRightBoxes.size(); ++i) {
        checkBoxes_[i] = new QCheckBox(QString::fromUtf8(kRightBoxes[i].caption), rights);
        checkBoxes_[i]->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        rightsLayout->addWidget(checkBoxes_[i]);
    }

    // Enter moves between the boxes here; it must not press a button by itself.
    const QList<QPushButton*> buttons = makeButtons(
        this, {{.objectName = QStringLiteral("BitBtn1"), .caption = QStringLiteral("&Retornar"),
                .onClick = [this] { reject(); }},
               {.objectName = QStringLiteral("BitBtn2"), .caption = QStringLiteral("&Excluir"),
                .onClick = [this] { BitBtn2Click(); }},
               {.objectName = QStringLiteral("BitBtn3"), .caption = QStringLiteral("&Novo"),
                .onClick = [this] { BitBtn3Click(); }},
               {.objectName = QStringLiteral("BitBtn4"), .caption = QStringLiteral("&Confirmar"),
                .onClick = [this] { BitBtn4Click(); }}});

    // Enter goes on from "Tipo Master" through the rights (Space ticks them) to "&Confirmar".
    QList<QWidget*> enterOrder{boxes.last()};
    for (QCheckBox* check : checkBoxes_)
        enterOrder.append(check);
    enterOrder.append(buttons.last());
    chainEnter(enterOrder);

    QLabel* note = makeLabel(
        this, QStringLiteral("Para que as alterações sejam reconhecidas pelo sistema. fazer novo Logon ao programa"),
        QStringLiteral("Label4"));
    note->setWordWrap(true);

    auto* memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setReadOnly(true);
    memo->setPlainText(
        QStringList{QStringLiteral("É Obrigatório deixar uma senha com o tipo MASTER, pois somente uma senha do "),
                    QStringLiteral("tipo MASTER é que é possivel cadastrar novas senhas e acessar determinadas areas "),
                    QStringLiteral("do sistema"), QStringLiteral("TIPOS DE SENHAS"),
                    QStringLiteral("  S - Master  (Acesso a todo o sistema"),
                    QStringLiteral("  N - Não master acesso ao sistema  com restruição a determidadas areas"),
                    QStringLiteral("AS SENHAS NÃO PODEM SER REPETIDAS")}
            .join(QLatin1Char('\n')));

    auto* form = new QFormLayout;
    boxes.addRowsTo(form);
    form->insertRow(2, QString(), passwordNote);
    QHBoxLayout* buttonRow = makeButtonRow(buttons, RowAlignment::Fill);
    auto* right = new QVBoxLayout;
    right->addLayout(form);
    right->addWidget(rights);
    right->addLayout(buttonRow);
    right->addWidget(note);
    auto* layout = new QGridLayout(this);
    layout->addWidget(grid, 0, 0);
    layout->addLayout(right, 0, 1);
    layout->addWidget(memo, 1, 0, 1, 2);
    resize(720, 560);

    // Every change of row shows that row's rights, whether made with the mouse or the keyboard.
    connect(&tabSenha_, &Dataset::afterScroll, this, &TFormManSen::loadCheckBoxes);
    loadCheckBoxes();
}

void TFormManSen::done(int result)
{
    tabSenha_.cancel();
    tabSenha_.close();
    QDialog::done(result);
}

void TFormManSen::loadCheckBoxes()
{
    const int rights = tabSenha_.isOpen() && !tabSenha_.isEmpty() ? tabSenha_.integer(QStringLiteral("CODVEND")) : 0;
    for (std::size_t i = 0; i < kRightBoxes.size(); ++i)
        checkBoxes_[i]->setChecked(RightTest(rights, kRightBoxes[i].bit) == QLatin1String("S"));
}

void TFormManSen::BitBtn2Click()
{
    if (context_.dialogs.question(this, QStringLiteral("Excluir Usuario?"), QStringLiteral("Confirma"))) {
        const QString name = tabSenha_.isEmpty() ? QString() : tabSenha_.text(QStringLiteral("NOME")).trimmed();
        try {
            tabSenha_.remove();
        } catch (const ZelmarError& error) {
            tellWriteRefused(context_.dialogs, this, QStringLiteral("O usuário %1 não foi excluído.").arg(name), error,
                             RefusedWrite::Delete);
        }
    }
    loadCheckBoxes();
}

void TFormManSen::BitBtn3Click()
{
    tabSenha_.append();
    giveFocus(dbEdit1_);
    loadCheckBoxes();
}

void TFormManSen::BitBtn4Click()
{
    if (tabSenha_.state() == DatasetState::Insert && !password_->holdsPassword()) {
        context_.dialogs.message(this, QString::fromUtf8(kNewOperatorNeedsPassword));
        giveFocus(dbEdit2_);
        return;
    }
    int rights = 0;
    for (std::size_t i = 0; i < kRightBoxes.size(); ++i)
        if (checkBoxes_[i]->isChecked())
            rights += kRightBoxes[i].bit;
    if (!tabSenha_.isEmpty()) {
        try {
            tabSenha_.setValue(QStringLiteral("CODVEND"), rights);
            tabSenha_.post();
        } catch (const ZelmarError& e) {
            // What was typed is lost with the reopening below, so the operator must hear why.
            context_.dialogs.error(this, e.text());
        }
    }
    tabSenha_.close();
    tabSenha_.open();
}

} // namespace zelmar
