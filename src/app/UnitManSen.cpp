#include "app/UnitManSen.h"

#include "ui/AppContext.h"
#include "ui/DatasetGrid.h"
#include "ui/Dialogs.h"
#include "ui/FieldBinding.h"
#include "ui/InputRules.h"
#include "ui/PasswordBinding.h"
#include "core/Routines.h"
#include "data/UnitTabela.h"
#include "ui/WindowParts.h"
#include "core/ZelmarError.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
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

QLineEdit* boundBox(Dataset& dataset, const QString& field, const QString& name, int maxLength, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    applyInputRules(edit, {.upperCase = true});
    new FieldBinding(dataset, field, edit);
    return edit;
}


} // namespace

TFormManSen::TFormManSen(AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context), tabSenha_(context.tables.TabSenha())
{
    setObjectName(QStringLiteral("FormManSen"));
    setWindowTitle(QStringLiteral("Manutenção de Senha"));
    tabSenha_.open();

    auto* grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    bindGrid(grid, tabSenha_, {{QStringLiteral("NOME"), QStringLiteral("Nome"), 130, {}},
                               {QStringLiteral("MASTER"), QStringLiteral("Master"), 50, {}}});
    connect(grid, &QTableView::clicked, this, &TFormManSen::loadCheckBoxes);
    connect(grid, &QTableView::doubleClicked, this, &TFormManSen::loadCheckBoxes);

    dbEdit1_ = boundBox(tabSenha_, QStringLiteral("NOME"), QStringLiteral("DBEdit1"), 15, this);
    auto* dbEdit2 = new QLineEdit(this);
    dbEdit2->setObjectName(QStringLiteral("DBEdit2"));
    dbEdit2->setMaxLength(10);
    applyInputRules(dbEdit2, {.upperCase = true, .password = true});
    new PasswordBinding(tabSenha_, QStringLiteral("SENHA"), dbEdit2);
    auto* dbEdit3 = boundBox(tabSenha_, QStringLiteral("MASTER"), QStringLiteral("DBEdit3"), 1, this);
    moveOnEnter(dbEdit1_, dbEdit2);
    moveOnEnter(dbEdit2, dbEdit3);

    auto* rights = new QGroupBox(this);
    auto* rightsLayout = new QVBoxLayout(rights);
    for (std::size_t i = 0; i < kRightBoxes.size(); ++i) {
        checkBoxes_[i] = new QCheckBox(QString::fromUtf8(kRightBoxes[i].caption), rights);
        checkBoxes_[i]->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        rightsLayout->addWidget(checkBoxes_[i]);
    }

    auto* back = namedButton(QStringLiteral("BitBtn1"), QStringLiteral("&Retornar"), this);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    auto* remove = namedButton(QStringLiteral("BitBtn2"), QStringLiteral("&Excluir"), this);
    connect(remove, &QPushButton::clicked, this, &TFormManSen::BitBtn2Click);
    auto* add = namedButton(QStringLiteral("BitBtn3"), QStringLiteral("&Novo"), this);
    connect(add, &QPushButton::clicked, this, &TFormManSen::BitBtn3Click);
    auto* confirm = namedButton(QStringLiteral("BitBtn4"), QStringLiteral("&Confirmar"), this);
    // Enter moves between the boxes here; it must not press a button by itself.
    for (QPushButton* button : {back, remove, add, confirm})
        button->setAutoDefault(false);
    connect(confirm, &QPushButton::clicked, this, &TFormManSen::BitBtn4Click);

    auto* note = new QLabel(
        QStringLiteral("Para que as alterações sejam reconhecidas pelo sistema. fazer novo Logon ao programa"), this);
    note->setObjectName(QStringLiteral("Label4"));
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

    auto* boxes = new QFormLayout;
    boxes->addRow(QStringLiteral("Nome"), dbEdit1_);
    boxes->addRow(QStringLiteral("Senha"), dbEdit2);
    boxes->addRow(QStringLiteral("Tipo Master"), dbEdit3);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {back, remove, add, confirm})
        buttons->addWidget(b);
    auto* right = new QVBoxLayout;
    right->addLayout(boxes);
    right->addWidget(rights);
    right->addLayout(buttons);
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
    if (context_.dialogs.question(this, QStringLiteral("Excluir Usuario?"), QStringLiteral("Confirma")))
        tabSenha_.remove();
    loadCheckBoxes();
}

void TFormManSen::BitBtn3Click()
{
    tabSenha_.append();
    dbEdit1_->setFocus(Qt::OtherFocusReason);
    loadCheckBoxes();
}

void TFormManSen::BitBtn4Click()
{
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
