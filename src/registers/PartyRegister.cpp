/*
 * Runs an entry window over one table, with captions, boxes and behaviour set by a
 * PartyRegisterKind. Leaving the code box starts codeLeft, which finds the row of the typed code
 * or offers to create it, then sends the focus to the first of the boxes that edit the row.
 * Changes wait in the dataset until a post, which confirmClicked, newClicked and locateClicked all
 * make. The code box itself is not bound to a column, so showCode has to bring it back in line
 * after the dataset moves.
 */
#include "registers/PartyRegister.h"

#include "core/RegisterCode.h"
#include "core/ZelmarError.h"
#include "data/Dataset.h"
#include "data/LargestCode.h"
#include "ui/AppContext.h"
#include "ui/Dialogs.h"
#include "ui/InputRules.h"
#include "ui/NavigationButtons.h"
#include "ui/WindowParts.h"
#include "ui/WriteRefusal.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

namespace zelmar {

namespace {

// The code box runs its look-up when the operator leaves it; the focus leaving with the window (another
// window coming up, a question box) is not leaving the box.
class CodeBox : public QLineEdit {
public:
    CodeBox(std::function<void()> left, QWidget* parent) : QLineEdit(parent), left_(std::move(left)) {}

protected:
    void focusOutEvent(QFocusEvent* event) override
    {
        // The base class finishes its own focus handling first, because left_ may move the focus
        // again or close the window.
        QLineEdit::focusOutEvent(event);
        // Opening the box's own context menu gives the popup reason and must not start a look-up.
        // The visibility test does the same for a window that is being hidden or is not yet shown,
        // as during construction.
        if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason
            && window()->isVisible())
            left_();
    }

private:
    std::function<void()> left_;
};

const QString codigo = QStringLiteral("CODIGO");

} // namespace

PartyRegister::PartyRegister(AppContext& context, const PartyRegisterKind& kind, QWidget* parent)
    : Window(parent), context_(context), kind_(kind)
{
    setObjectName(kind.objectName);
    setWindowTitle(kind.caption);

    dataset_ = kind.openRows(context_.connection(), this);

    QLabel* codeLabel = nullptr;
    // makeBox puts a CodeBox in place of a plain line edit. Its callback uses members set further
    // down, such as firstBox_, which works because it cannot run before the window is visible.
    const BoxTable codeTable(
        this, dataset_,
        {{.objectName = QStringLiteral("Edit1"),
          .label = QStringLiteral("Codigo"),
          .rules = {.upperCase = true},
          .hint = kind.codeHint,
          .makeBox = [this](QWidget* owner) -> QLineEdit* { return new CodeBox([this] { codeLeft(); }, owner); },
          .lengthFrom = QStringLiteral("CODIGO"),
          .keepIn = &codeBox_,
          .keepLabelIn = &codeLabel}});
    // "Procura" has no action of its own: when the focus passes to it from the code box, the box's
    // focus-out runs the look-up.
    QPushButton* procura = makeButton(this, {QStringLiteral("BitBtnProcura"), QStringLiteral("Procura")});
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(codeLabel);
    codeRow->addWidget(codeBox_);
    codeRow->addWidget(procura);
    codeRow->addStretch();

    // A kind without a frame caption gets a plain widget, so no group outline is drawn.
    QWidget* frame = kind.frameCaption.isEmpty() ? new QWidget(this) : new QGroupBox(kind.frameCaption, this);
    auto* form = new QFormLayout(frame);
    const BoxTable boxes(frame, dataset_, kind.boxes);
    boxes.addRowsTo(form);
    QPushButton* confirm = makeButton(
        frame, {QStringLiteral("BitBtnConfirma"), kind.confirmCaption, [this] { confirmClicked(); }, kind.confirmHint});
    form->addRow(QString(), confirm);
    firstBox_ = boxes.first();
    chainEnter({boxes.last(), confirm});
    chainEnter({codeBox_, kind.codeEnterGoesToProcura ? static_cast<QWidget*>(procura) : firstBox_});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(codeRow);
    layout->addWidget(frame);
    if (kind.showsOperator) {
        QLineEdit* operatorBox = nullptr;
        QLabel* operatorLabel = nullptr;
        const BoxTable operatorTable(this, dataset_,
                                     {{.objectName = QStringLiteral("DBEditOperador"),
                                       .label = QStringLiteral("Ultima Alteração feita por"),
                                       .column = QStringLiteral("OPERADOR"),
                                       .readOnly = true,
                                       .keepIn = &operatorBox,
                                       .keepLabelIn = &operatorLabel}});
        auto* operatorRow = new QHBoxLayout;
        operatorRow->addWidget(operatorLabel);
        operatorRow->addWidget(operatorBox);
        layout->addLayout(operatorRow);
    }
    // Only a kind with a prefix gets this label, which is why showCount tests the pointer.
    if (!kind.countPrefix.isEmpty()) {
        countLabel_ = makeLabel(this, QString(), QStringLiteral("LabelQuant"));
        layout->addWidget(countLabel_);
    }

    auto* buttons = new QHBoxLayout;
    addNavigationButtons(buttons, this, *dataset_, [this] { showCode(); });
    const QList<QPushButton*> commands = makeButtons(
        this,
        {
            {QStringLiteral("BitBtnNovo"), QStringLiteral("Novo"), [this] { newClicked(); }, kind.newHint},
            {QStringLiteral("BitBtnAlterar"), QStringLiteral("Alterar")},
            {QStringLiteral("BitBtnExcluir"), QStringLiteral("Excluir"), [this] { deleteClicked(); }, kind.deleteHint},
            {QStringLiteral("BitBtnLocalizar"), QStringLiteral("Localizar"), [this] { locateClicked(); },
             kind.locateHint},
            {QStringLiteral("BitBtnRetornar"), QStringLiteral("Retornar"), [this] { accept(); }},
        });
    for (QPushButton* command : commands)
        buttons->addWidget(command);
    layout->addLayout(buttons);

    showCode();
    showCount();
    giveFocus(codeBox_);
}

void PartyRegister::done(int result)
{
    dataset_->close(); // unconfirmed typing is dropped
    QDialog::done(result);
}

// Also replaces what the operator typed with the six-digit form of the row's code. An empty
// dataset gives an empty box, as there is no row to read.
void PartyRegister::showCode()
{
    codeBox_->setText(dataset_->isEmpty() ? QString() : sixDigitCode(dataset_->integer(codigo)));
}

void PartyRegister::showCount()
{
    if (countLabel_)
        countLabel_->setText(kind_.countPrefix + QString::number(dataset_->count()));
}

// Has three ways out: the window closes, the focus returns to the code box, or a row is current
// and the focus goes on to the first box.
void PartyRegister::codeLeft()
{
    const std::optional<int> code = codeNumber(codeBox_->text());
    // A zero is treated differently by the two kinds: here it passes on to the look-up as an
    // ordinary code, while in the other branch it is turned back like text that is no number.
    if (kind_.codeNotNumberCloses) {
        if (!code) {
            close();
            // Without this return the code below would read an empty optional after the window was
            // told to close.
            return;
        }
    } else if (!code || *code == 0) {
        codeBox_->setText(QStringLiteral("0"));
        giveFocus(codeBox_);
        return;
    }
    // With only code 12 in the table, typing 12 moves the dataset to that row, while typing 30
    // brings the question and, on yes, a new row 30.
    if (!dataset_->locate(codigo, *code)) {
        if (!context_.dialogs.question(this, kind_.createQuestion, QStringLiteral("Cadastra?"))) {
            codeBox_->clear();
            giveFocus(codeBox_);
            return;
        }
        dataset_->append();
        dataset_->setValue(codigo, *code);
        // The row is stored at once with just its code. Leaving the window without confirming
        // therefore drops the other fields but keeps the row.
        dataset_->post();
        if (kind_.createdShowsCode)
            showCode();
    } else {
        showCode();
    }
    giveFocus(firstBox_);
}

// Adds no row itself: the code left in the box becomes one only when codeLeft finds it missing and
// the operator agrees. With 41 as the largest code, a kind that proposes codes offers 42;
// otherwise the box stays empty for typing.
void PartyRegister::newClicked()
{
    codeBox_->clear();
    dataset_->post(); // what was typed is saved, as on any move to another row
    if (kind_.newProposesNextCode) {
        dataset_->last();
        // The table's largest code, so that a code taken at another workstation is not proposed again.
        codeBox_->setText(sixDigitCode(largestCode(context_.connection(), dataset_->table()) + 1));
    }
    giveFocus(codeBox_);
}

void PartyRegister::confirmClicked()
{
    try {
        dataset_->post();
    } catch (const ZelmarError& error) {
        // The row stays in editing with what was typed, to be corrected and confirmed again.
        tellWriteRefused(context_.dialogs, this, QStringLiteral("O registro %1 não foi gravado.").arg(codeBox_->text()),
                         error);
    }
    // Runs after a refused write too, since the handler does not return.
    showCount();
}

void PartyRegister::deleteClicked()
{
    if (context_.dialogs.question(this, QStringLiteral("Deseja Excluir Este Registro ?"), QStringLiteral("Excluir"))) {
        try {
            dataset_->remove();
        } catch (const ZelmarError& error) {
            tellWriteRefused(context_.dialogs, this,
                             QStringLiteral("O registro %1 não foi excluído.").arg(codeBox_->text()), error,
                             RefusedWrite::Delete);
        }
    }
    // Runs whether the operator said no, the row went or the delete was refused, so the box names
    // the row the dataset is now on. It must follow the message above, which still needs the old
    // code.
    showCode();
    if (kind_.deleteFocusesCode)
        giveFocus(codeBox_);
}

void PartyRegister::locateClicked()
{
    // Pending typing is saved before the choice, because locate may move the dataset to another
    // row.
    dataset_->post();
    // A row this register has not got was made at another workstation: only then is the table read again.
    if (const std::optional<int> code = kind_.pick(context_, this); code && !dataset_->locate(codigo, *code)) {
        dataset_->refresh();
        // The first locate failed, so the search is repeated on the rows just read. When pick
        // returns no code, neither search runs and showCode just shows the current row.
        dataset_->locate(codigo, *code);
    }
    showCode();
}

} // namespace zelmar
