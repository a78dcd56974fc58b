/*
 * Shows a product's ledger rows in a grid and, in boxes bound to the same dataset, the row under
 * the cursor. The dataset belongs to the caller and must outlive this window. The boxes stay off
 * until alterClicked() notes the row's quantities and turns them on; confirmClicked() then posts
 * the change, while stopAltering() drops it. deleteClicked() removes the current row, and the
 * balance is summed again after a post or an attempted delete.
 */
#include "stock/UnitAltLan2.h"

#include "core/NumberFormat.h"
#include "core/ZelmarError.h"
#include "data/Dataset.h"
#include "ledger/LedgerBalance.h"
#include "ledger/LedgerCorrection.h"
#include "ui/AppContext.h"
#include "ui/BoxTable.h"
#include "ui/BoxValues.h"
#include "ui/DatasetGridView.h"
#include "ui/DateEdit.h"
#include "ui/Dialogs.h"
#include "ui/FieldBinding.h"
#include "ui/InputRules.h"
#include "ui/NavigationButtons.h"
#include "ui/WindowParts.h"
#include "ui/WriteRefusal.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelmar {

TFormAltLan2::TFormAltLan2(AppContext& context, Dataset& qFic, const QString& productCode, QWidget* parent)
    : Window(parent), context_(context), qFic_(qFic), productCode_(productCode)
{
    setObjectName(QStringLiteral("FormAltLan2"));
    setWindowTitle(QStringLiteral("Altera Lancamento"));

    rowsGrid_ = new DatasetGridView(this);
    rowsGrid_->setObjectName(QStringLiteral("DBGrid1"));
    bindGrid(rowsGrid_, qFic_,
             {{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 90},
              {QStringLiteral("DATA"), QStringLiteral("DATA"), 80},
              {QStringLiteral("CCUSTO"), QStringLiteral("CCUSTO"), 60},
              {QStringLiteral("HISTORICO"), QStringLiteral("HISTORICO"), 220},
              {QStringLiteral("ENTRADA"), QStringLiteral("ENTRADA"), 80},
              {QStringLiteral("SAIDA"), QStringLiteral("SAIDA"), 80}});
    rowsGrid_->setMinimumWidth(660);
    // Entering the grid ends an alteration, so another row is chosen with the boxes off and no
    // change pending.
    onFocusIn(rowsGrid_, [this] { stopAltering(); });

    auto* navigator = new QHBoxLayout;
    // The callback is empty because the grid and the boxes are bound to the dataset and need no
    // extra work after a move.
    const QList<QPushButton*> steps = addNavigationButtons(navigator, this, qFic_, [] {});
    // Relies on the order addNavigationButtons() returns: the last button is taken as the step to
    // the last row.
    QPushButton* lastRow = steps.last();
    lastRow->setToolTip(QStringLiteral("Último lançamento"));
    addButtonShortcut(this, lastRow, QKeySequence(Qt::ALT | Qt::Key_U));
    // Entering the navigator drops what was typed, before a button moves the cursor (a move would write it).
    for (QPushButton* step : steps)
        onFocusIn(step, [this] { stopAltering(); });
    navigator->addStretch(1);

    // For both quantity boxes a dot becomes a comma, so 12.5 is taken as 12,5. The history box
    // does not have this rule and keeps its dots.
    const InputRules quantity{.dotToComma = true};
    const BoxTable boxes(this, &qFic_,
                         {{.objectName = QStringLiteral("DBEdit1"),
                           .label = QStringLiteral("Codigo"),
                           .column = QStringLiteral("CODIGO"),
                           .readOnly = true},
                          {.objectName = QStringLiteral("DBEdit2"),
                           .label = QStringLiteral("Data"),
                           .column = QStringLiteral("DATA"),
                           .makeBox = dateBoxIn(dateBox_)},
                          {.objectName = QStringLiteral("DBEdit3"),
                           .label = QStringLiteral("Historico"),
                           .column = QStringLiteral("HISTORICO")},
                          {.objectName = QStringLiteral("DBEdit4"),
                           .label = QStringLiteral("Entrada"),
                           .column = QStringLiteral("ENTRADA"),
                           .rules = quantity,
                           .keepIn = &entryBox_},
                          {.objectName = QStringLiteral("DBEdit5"),
                           .label = QStringLiteral("Saida"),
                           .column = QStringLiteral("SAIDA"),
                           .rules = quantity,
                           .keepIn = &exitBox_},
                          {.objectName = QStringLiteral("DBEdit6"),
                           .label = QStringLiteral("C. Custo"),
                           .column = QStringLiteral("CCUSTO")}});
    // Kept so that setBoxesEnabled() can switch the table's boxes together.
    boxes_ = boxes.boxes();

    const QList<QPushButton*> buttons =
        makeButtons(this,
                    {{QStringLiteral("BitBtn4"), QStringLiteral("&Alterar Lanc."), [this] { alterClicked(); }},
                     {QStringLiteral("BitBtn1"), QStringLiteral("&Confirma"), [this] { confirmClicked(); }},
                     {QStringLiteral("BitBtn2"), QStringLiteral("&Excluir"), [this] { deleteClicked(); }},
                     {QStringLiteral("BitBtn3"), QStringLiteral("&Retornar"), [this] { reject(); }}});
    // The button numbers follow the list above: 1 is "&Confirma" and 3 is "&Retornar". Changing
    // that list means changing these, and the initial focus on button 0 below.
    chainEnter({boxes.last(), buttons.at(1)});
    setEscapeButton(buttons.at(3));

    balanceLabel_ = makeLabel(this, QString(), QStringLiteral("LabelSaldo"));

    auto* form = new QFormLayout;
    boxes.addRowsTo(form);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rowsGrid_, 1);
    layout->addLayout(navigator);
    layout->addLayout(form);
    layout->addWidget(balanceLabel_);
    layout->addLayout(makeButtonRow(buttons, RowAlignment::Centre));
    resize(700, 520);

    // The window opens in the browsing state: boxes off and remembered quantities at zero, so an
    // alteration has to start with "&Alterar Lanc.".
    setBoxesEnabled(false);
    setInitialFocus(buttons.at(0));
    showBalance();
}

void TFormAltLan2::setBoxesEnabled(bool enabled)
{
    for (QLineEdit* box : boxes_)
        box->setEnabled(enabled);
}

void TFormAltLan2::stopAltering()
{
    // Often runs with no alteration under way, since each focus on the grid or the navigator calls
    // it; the boxes are then already off and the quantities already zero.
    qFic_.cancel();
    setBoxesEnabled(false);
    rememberedEntry_ = 0;
    rememberedExit_ = 0;
}

// Sums the ledger through the connection and not from the dataset's rows, so it has to be called
// after post() or remove() to show their effect.
void TFormAltLan2::showBalance()
{
    // The product's counters are not changed here: the general stock catches up at the next inventory.
    const double balance = fullLedgerSums(context_.connection(), productCode_).balance();
    balanceLabel_->setText(QStringLiteral("Saldo na ficha do produto: %1  (o estoque geral só é refeito no inventário)")
                               .arg(formatNumber(QStringLiteral("##,##0.00"), balance)));
}

void TFormAltLan2::alterClicked()
{
    if (qFic_.isEmpty())
        return;
    // Read from the dataset before the boxes accept typing, so these are the quantities
    // confirmClicked() compares the typed ones with.
    rememberedEntry_ = qFic_.number(QStringLiteral("ENTRADA"));
    rememberedExit_ = qFic_.number(QStringLiteral("SAIDA"));
    setBoxesEnabled(true);
    // The code is never altered: the first box that takes typing.
    giveFocus(dateBox_);
}

void TFormAltLan2::confirmClicked()
{
    // A row without its date would drop out of every balance to a date.
    if (!dateInBox(dateBox_, context_.dialogs, this))
        return;
    // On a row with 10 in and 0 out, typing 12 as the entry passes 10 and 0 as before, 12 and 0 as
    // after. When the answer is false nothing is posted, and the boxes stay on with the edit still
    // pending.
    if (!correctionRequested({.entryBefore = rememberedEntry_,
                              .exitBefore = rememberedExit_,
                              .entry = numberOrZero(entryBox_->text()),
                              .exit = numberOrZero(exitBox_->text())})) {
        context_.dialogs.message(this, QStringLiteral("|   Alteração não Solicitada...    |"));
        return;
    }
    try {
        // If this throws, the remembered quantities are kept too, so the next confirmation is
        // compared with the same starting values.
        qFic_.post();
    } catch (const ZelmarError& error) {
        // The boxes keep what was typed, to be corrected and confirmed again.
        tellWriteRefused(context_.dialogs, this, QStringLiteral("O lançamento não foi alterado."), error);
        return;
    }
    // Reached only after a successful post. It ends the alteration as stopAltering() does, but
    // without cancel(), as there is no pending change left to drop.
    setBoxesEnabled(false);
    rememberedEntry_ = 0;
    rememberedExit_ = 0;
    showBalance();
}

void TFormAltLan2::deleteClicked()
{
    // The empty test comes first, so the question is not asked when there is no row to delete.
    if (!qFic_.isEmpty()
        && context_.dialogs.question(this, QStringLiteral("Deseja Excluir Este Registro ?"),
                                     QStringLiteral("Excluir"))) {
        try {
            qFic_.remove();
            // Stands inside the try, after remove(), so a refused delete skips it and goes
            // straight to the catch.
            context_.dialogs.message(this, QStringLiteral("|   Lancamento Excluido...    |"));
        } catch (const ZelmarError& error) {
            tellWriteRefused(context_.dialogs, this, QStringLiteral("O lançamento não foi excluído."), error,
                             RefusedWrite::Delete);
        }
        // Also redone after a refused delete; only an empty list or a declined question skips it.
        showBalance();
    }
    // Runs on each path, so pressing "&Excluir" and then declining the question still drops an
    // alteration in progress.
    stopAltering();
}

} // namespace zelmar
