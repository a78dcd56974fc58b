/*
 * Shows the operators in a grid and lets a master add, change and delete them, with one check box
 * for each right. Name and master flag are bound to columns and the password goes through its own
 * binding, but the rights are packed into the number in CODVEND, which no box is bound to. So
 * showRowRights() unpacks that number whenever the row changes, and confirmClicked() packs the
 * ticks again just before posting. The dataset comes from the shared tables: the constructor opens
 * it and done() closes it.
 */
#include "app/UnitManSen.h"

#include "core/ZelmarError.h"
#include "data/OperatorRights.h"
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

// Only a hash is stored, so an operator saved without a password could never log in.
const char* const kNewOperatorNeedsPassword = "Um novo operador precisa de uma senha: digite-a no campo Senha.";
// Serves both as the password box's hint and as the note beneath it. It holds accented letters,
// hence the fromUtf8() where it is used.
const char* const kEmptyKeepsPassword = "Senha em branco mantém a senha atual do operador.";
} // namespace

TFormManSen::TFormManSen(AppContext& context, QWidget* parent)
    : Window(parent), context_(context), tabSenha_(context.tables.TabSenha())
{
    setObjectName(QStringLiteral("FormManSen"));
    setWindowTitle(QStringLiteral("Manutenção de Senha"));
    // Opened before the grid and the boxes are bound to it, and before afterScroll is connected
    // further down.
    tabSenha_.open();

    auto* grid = new DatasetGridView(this);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    bindGrid(grid, tabSenha_, {{QStringLiteral("NOME"), QStringLiteral("Nome"), 130, {}},
                               {QStringLiteral("MASTER"), QStringLiteral("Master"), 50, {}}});
    connect(grid, &DatasetGridView::clicked, this, &TFormManSen::showRowRights);
    connect(grid, &DatasetGridView::doubleClicked, this, &TFormManSen::showRowRights);

    const BoxTable boxes(this, &tabSenha_,
                         {{.objectName = QStringLiteral("DBEdit1"),
                           .label = QStringLiteral("Nome"),
                           .column = QStringLiteral("NOME"),
                           .rules = {.upperCase = true},
                           .keepIn = &nameBox_},
                          // The column holds the password's hash; its own binding writes that.
                          {.objectName = QStringLiteral("DBEdit2"),
                           .label = QStringLiteral("Senha"),
                           .rules = {.upperCase = true, .password = true},
                           .hint = QString::fromUtf8(kEmptyKeepsPassword),
                           .keepIn = &passwordBox_},
                          {.objectName = QStringLiteral("DBEdit3"),
                           .label = QStringLiteral("Tipo Master"),
                           .column = QStringLiteral("MASTER"),
                           .rules = {.upperCase = true}}});
    // Has to follow the box table, which fills passwordBox_ through keepIn.
    password_ = new PasswordBinding(tabSenha_, QStringLiteral("SENHA"), passwordBox_);
    QLabel* passwordNote = makeLabel(this, QString::fromUtf8(kEmptyKeepsPassword), QStringLiteral("LabelSenha"));
    passwordNote->setWordWrap(true);

    auto* rights = new QGroupBox(this);
    auto* rightsLayout = new QVBoxLayout(rights);
    // The index ties each box to its entry in rightTable(), and showRowRights() and
    // confirmClicked() rely on the same pairing. rightBoxes_ has kRightCount places, so the table
    // must not grow beyond that. Names count from 1, so index 0 is CheckBox1.
    for (std::size_t i = 0; i < rightTable().size(); ++i) {
        rightBoxes_[i] = new QCheckBox(QString::fromUtf8(rightTable()[i].caption), rights);
        rightBoxes_[i]->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        rightsLayout->addWidget(rightBoxes_[i]);
    }

    // Enter moves between the boxes here; it must not press a button by itself.
    const QList<QPushButton*> buttons = makeButtons(this,
                                                    {{.objectName = QStringLiteral("BitBtn1"),
                                                      .caption = QStringLiteral("&Retornar"),
                                                      .onClick = [this] { reject(); }},
                                                     {.objectName = QStringLiteral("BitBtn2"),
                                                      .caption = QStringLiteral("&Excluir"),
                                                      .onClick = [this] { deleteClicked(); }},
                                                     {.objectName = QStringLiteral("BitBtn3"),
                                                      .caption = QStringLiteral("&Novo"),
                                                      .onClick = [this] { newClicked(); }},
                                                     {.objectName = QStringLiteral("BitBtn4"),
                                                      .caption = QStringLiteral("&Confirmar"),
                                                      .onClick = [this] { confirmClicked(); }}});

    // Enter goes on from "Tipo Master" through the rights (Space ticks them) to "&Confirmar".
    QList<QWidget*> enterOrder{boxes.last()};
    // The boxes were created in the order of rightTable(), so Enter walks them from top to bottom.
    for (QCheckBox* check : rightBoxes_)
        enterOrder.append(check);
    // "&Confirmar" is found by being last in the button list; a button added after it would become
    // the end of the Enter chain instead.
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
    // The rows are Nome at 0 and Senha at 1, so inserting at 2 puts the note right under the
    // password and moves "Tipo Master" down.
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
    connect(&tabSenha_, &Dataset::afterScroll, this, &TFormManSen::showRowRights);
    // The dataset was opened before the signal was connected, so the first row's rights have to be
    // shown by hand.
    showRowRights();
}

// Accepting, rejecting and closing a dialog all end here, so this is the one place that gives the
// dataset back. cancel() comes first to drop a row still being typed; the close then has nothing
// pending.
void TFormManSen::done(int result)
{
    tabSenha_.cancel();
    tabSenha_.close();
    QDialog::done(result);
}

void TFormManSen::showRowRights()
{
    // A closed or empty dataset has no row to read, so its rights count as 0.
    const int rights = tabSenha_.isOpen() && !tabSenha_.isEmpty() ? tabSenha_.integer(QStringLiteral("CODVEND")) : 0;
    for (std::size_t i = 0; i < rightTable().size(); ++i)
        rightBoxes_[i]->setChecked(holdsRight(rights, rightTable()[i].right));
}

void TFormManSen::deleteClicked()
{
    if (context_.dialogs.question(this, QStringLiteral("Excluir Usuario?"), QStringLiteral("Confirma"))) {
        // Read before the removal, while the row is still the current one, because the refusal
        // text needs it. An empty table gives an empty name.
        const QString name = tabSenha_.isEmpty() ? QString() : tabSenha_.text(QStringLiteral("NOME")).trimmed();
        try {
            tabSenha_.remove();
        } catch (const ZelmarError& error) {
            tellWriteRefused(context_.dialogs, this, QStringLiteral("O usuário %1 não foi excluído.").arg(name), error,
                             RefusedWrite::Delete);
        }
    }
    // Runs after a removal, a refusal and a "no" alike, so the ticks match whatever row is current
    // now.
    showRowRights();
}

// The new row exists only in the dataset until confirmClicked() posts it; leaving the window drops
// it through done(). Refreshing the ticks keeps the previous operator's rights from staying on
// screen as if they belonged to the new one.
void TFormManSen::newClicked()
{
    tabSenha_.append();
    giveFocus(nameBox_);
    showRowRights();
}

void TFormManSen::confirmClicked()
{
    // Only a new row must have a password; for an existing one a blank box means no change.
    // Returning here skips the reopening below, so the name and ticks already entered are kept
    // while the operator types the password.
    if (tabSenha_.state() == DatasetState::Insert && !password_->holdsPassword()) {
        context_.dialogs.message(this, QString::fromUtf8(kNewOperatorNeedsPassword));
        giveFocus(passwordBox_);
        return;
    }
    // The sum is built from nothing and each table entry adds its bit at most once. An unticked
    // box therefore takes the right away, and whatever CODVEND held outside rightTable() is not
    // carried over.
    int rights = 0;
    for (std::size_t i = 0; i < rightTable().size(); ++i)
        if (rightBoxes_[i]->isChecked())
            rights += rightBit(rightTable()[i].right);
    // Without a row there is nothing to write, and only the reopening happens.
    if (!tabSenha_.isEmpty()) {
        try {
            // Set just before the post because ticking a box does not touch the dataset; a tick
            // that is never confirmed is forgotten at the next change of row.
            tabSenha_.setValue(QStringLiteral("CODVEND"), rights);
            tabSenha_.post();
        } catch (const ZelmarError& e) {
            // What was typed is lost with the reopening below, so the operator must hear why.
            context_.dialogs.error(this, e.text());
        }
    }
    // Done after a success and after a refusal alike, so the grid shows what the table really
    // holds.
    tabSenha_.close();
    tabSenha_.open();
}

} // namespace zelmar
