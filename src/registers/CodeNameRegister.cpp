/*
 * Runs a window over a table of codes and names, with two entry boxes above a grid of the rows.
 * The boxes are not tied to the dataset: showRow copies the current row into them, and
 * confirmClicked carries them back, choosing the row by the typed code and not by the grid's
 * position. Deleting takes nothing from the boxes and leaves the choice of row to the dataset. The
 * CodeNameKind supplies the opening function, the name column and the code format; it is held by
 * reference, so it must outlive the window.
 */
#include "registers/CodeNameRegister.h"

#include "core/RegisterCode.h"
#include "core/ZelmarError.h"
#include "data/Dataset.h"
#include "data/LargestCode.h"
#include "ui/AppContext.h"
#include "ui/BoxTable.h"
#include "ui/DatasetGridView.h"
#include "ui/Dialogs.h"
#include "ui/InputRules.h"
#include "ui/NavigationButtons.h"
#include "ui/WindowParts.h"
#include "ui/WriteRefusal.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelmar {

namespace {

const QString codigo = QStringLiteral("CODIGO");

// The grid shows its row in the boxes after every key, once the grid has moved.
class KeyReleaseWatcher : public QObject {
public:
    // The watched widget is also the parent, so Qt deletes the watcher together with it and the
    // caller need not keep the pointer.
    KeyReleaseWatcher(QWidget* watched, std::function<void()> action) : QObject(watched), action_(std::move(action))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The release comes after the press that moved the grid, so the action already reads the
        // new row.
        if (event->type() == QEvent::KeyRelease)
            action_();
        // False lets the event go on to the grid; true would swallow all its events, not just the
        // key releases.
        return false;
    }

private:
    std::function<void()> action_;
};

QString codeText(qint64 code, bool sixDigits) { return sixDigits ? sixDigitCode(code) : QString::number(code); }

} // namespace

CodeNameRegister::CodeNameRegister(AppContext& context, const CodeNameKind& kind, QWidget* parent)
    : Window(parent), context_(context), kind_(kind)
{
    setObjectName(kind.objectName);
    setWindowTitle(kind.caption);

    // The rows are opened first because the boxes, the grid and the navigation buttons below are
    // all built on this dataset.
    dataset_ = kind.openRows(context_.connection(), this);

    auto* frame = new QGroupBox(QStringLiteral("| Grupos / Famílias |"), this);
    frame->setObjectName(QStringLiteral("GroupBox1"));
    // The boxes are not bound: "Confirme" writes them to the row their code names.
    const InputRules capitals{.upperCase = true};
    const BoxTable boxes(frame, dataset_,
                         {{.objectName = QStringLiteral("Edit1"),
                           .label = QStringLiteral("Codigo"),
                           .rules = capitals,
                           .lengthFrom = codigo,
                           .keepIn = &codeBox_},
                          {.objectName = QStringLiteral("Edit2"),
                           .label = QStringLiteral("SubIten"),
                           .rules = capitals,
                           .lengthFrom = kind.nameField,
                           .keepIn = &nameBox_}});
    QPushButton* confirme =
        makeButton(frame, {QStringLiteral("BitBtnConfirme"), QStringLiteral("Confirme"), [this] { confirmClicked(); }});
    auto* form = new QFormLayout(frame);
    boxes.addRowsTo(form);
    form->addRow(QString(), confirme);
    chainEnter({boxes.last(), confirme});

    rowGrid_ = new DatasetGridView(this);
    rowGrid_->setObjectName(QStringLiteral("DBGrid1"));
    bindGrid(rowGrid_, *dataset_, {{codigo, codigo, 70, {}}, {kind.nameField, kind.nameTitle, 260, {}}});
    // Moves made in the grid show the plain number, so code 42 appears as "42", while opening the
    // window and the navigation buttons follow the kind's own format.
    connect(rowGrid_, &DatasetGridView::clicked, this, [this] { showRow(false); });
    connect(rowGrid_, &DatasetGridView::doubleClicked, this, [this] { showRow(false); });
    new KeyReleaseWatcher(rowGrid_, [this] { showRow(false); });

    auto* buttons = new QHBoxLayout;
    addNavigationButtons(buttons, this, *dataset_, [this] { showRow(kind_.sixDigitCodes); });
    const QList<QPushButton*> commands =
        makeButtons(this,
                    {
                        {QStringLiteral("BitBtnNovo"), QStringLiteral("Novo"), [this] { newClicked(); }},
                        {QStringLiteral("BitBtnExcluir"), QStringLiteral("Excluir"), [this] { deleteClicked(); }},
                        {QStringLiteral("BitBtnRetornar"), QStringLiteral("Retornar"), [this] { accept(); }},
                    });
    for (QPushButton* command : commands)
        buttons->addWidget(command);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(rowGrid_);
    layout->addLayout(buttons);
    resize(420, 420);

    // This must stay after the box table, which fills codeBox_ and nameBox_; showRow uses both
    // without a null check.
    showRow(kind_.sixDigitCodes);
}

// "Retornar" ends here through accept(). Text typed but not confirmed is lost, because it exists
// only in the boxes.
void CodeNameRegister::done(int result)
{
    dataset_->close();
    QDialog::done(result);
}

void CodeNameRegister::showRow(bool sixDigits)
{
    // With no rows there is nothing to read, so the boxes are emptied and the method stops before
    // the column reads.
    if (dataset_->isEmpty()) {
        codeBox_->clear();
        nameBox_->clear();
        return;
    }
    codeBox_->setText(codeText(dataset_->integer(codigo), sixDigits));
    nameBox_->setText(dataset_->text(kind_.nameField));
}

// Proposes a code without adding a row: with 41 as the largest code the box gets 42. The row is
// made only by confirmClicked, so giving up here leaves the table as it was.
void CodeNameRegister::newClicked()
{
    codeBox_->clear();
    nameBox_->clear();
    dataset_->last();
    // The table's largest code, so that a code taken at another workstation is not proposed again.
    codeBox_->setText(codeText(largestCode(context_.connection(), dataset_->table()) + 1, kind_.sixDigitCodes));
    giveFocus(codeBox_);
}

void CodeNameRegister::confirmClicked()
{
    const std::optional<int> code = codeNumber(codeBox_->text());
    if (!code)
        codeBox_->setText(QStringLiteral("0"));
    // Text that gives no number and a code of zero both end here without a write.
    if (!code || *code == 0)
        return;
    // A successful locate moves the dataset, so the values below go to the row of the typed code.
    // With rows 2 and 5 and the grid on 2, typing 5 renames row 5; typing 7 finds nothing and
    // appends a row.
    if (!dataset_->locate(codigo, *code))
        dataset_->append();
    dataset_->setValue(codigo, *code);
    dataset_->setValue(kind_.nameField, nameBox_->text());
    try {
        dataset_->post(); // the row takes its place in code order
    } catch (const ZelmarError& error) {
        // The boxes keep what was typed; the row goes back to what the database holds.
        dataset_->cancel();
        tellWriteRefused(context_.dialogs, this, QStringLiteral("O código %1 não foi gravado.").arg(*code), error);
        return;
    }
}

void CodeNameRegister::deleteClicked()
{
    // The question comes first, so a refusal returns before the dataset is touched.
    if (!context_.dialogs.question(this, QStringLiteral("Deseja Excluir Este Registro ?"), QStringLiteral("Excluir")))
        return;
    try {
        dataset_->remove();
    } catch (const ZelmarError& error) {
        tellWriteRefused(context_.dialogs, this, QStringLiteral("O registro não foi excluído."), error,
                         RefusedWrite::Delete);
    }
}

} // namespace zelmar
