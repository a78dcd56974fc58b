/*
 * Lists parties in a grid and follows the typed letters to a name. Each change of the box runs
 * typedChanged, which moves the cursor of the dataset the grid shows; Enter, or a double click
 * where the kind asks for it, accepts. That ends in done, which reads CODIGO from the current row
 * into pick_ before closing the dataset, so the code must be asked for after the window has
 * closed.
 */
#include "registers/PartySearch.h"

#include "data/Dataset.h"
#include "ui/AppContext.h"
#include "ui/BoxTable.h"
#include "ui/DatasetGridView.h"
#include "ui/InputRules.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zelmar {

PartySearch::PartySearch(AppContext& context, const PartySearchKind& kind, QWidget* parent) : Window(parent)
{
    setObjectName(kind.objectName);
    setWindowTitle(kind.caption);

    dataset_ = kind.openRows(context.connection(), this);

    QLabel* typedLabel = nullptr;
    const BoxTable digite(this, nullptr,
                          {{.objectName = QStringLiteral("Edit1"),
                            .label = QStringLiteral("Digite"),
                            .rules = {.upperCase = true},
                            .hint = kind.hint,
                            .keepIn = &typedBox_,
                            .keepLabelIn = &typedLabel}});
    // One blank, selected so that the first key typed replaces it.
    typedBox_->setText(QStringLiteral(" "));
    typedBox_->selectAll();

    partyGrid_ = new DatasetGridView(this);
    partyGrid_->setObjectName(QStringLiteral("DBGrid1"));
    bindGrid(partyGrid_, *dataset_,
             {{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 60, {}},
              {QStringLiteral("NOME"), QStringLiteral("NOME"), 260, {}},
              {QStringLiteral("CNPJ"), QStringLiteral("CNPJ"), 140, {}}});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(typedLabel);
    layout->addWidget(typedBox_);
    layout->addWidget(partyGrid_);
    resize(520, 360);

    // Connected after the blank is set, so opening the window starts no search and the cursor
    // stays where it was.
    connect(typedBox_, &QLineEdit::textChanged, this, &PartySearch::typedChanged);
    onEnterKey(typedBox_, [this] { accept(); });
    onEnterKey(partyGrid_, [this] { accept(); });
    setEscapeCloses(true);
    if (kind.closeOnDoubleClick)
        connect(partyGrid_, &DatasetGridView::doubleClicked, this, [this] { accept(); });
}

void PartySearch::typedChanged()
{
    const QString text = typedBox_->text().toUpper();
    // Typing "ma" sets "MA" and returns; the nested call finds nothing to change and does the
    // search, so it runs once.
    if (text != typedBox_->text()) {
        typedBox_->setText(text); // comes back here with the capitals
        return;
    }
    if (!text.isEmpty())
        dataset_->locate(QStringLiteral("NOME"), text, Dataset::PartialKey);
}

void PartySearch::done(int result)
{
    // However the window closes, the row under the cursor is the pick.
    if (dataset_->isOpen()) {
        const QString codigo = QStringLiteral("CODIGO");
        // An empty list or a null code leaves pick_ without a value.
        if (!dataset_->isEmpty() && !dataset_->isNull(codigo))
            pick_ = dataset_->integer(codigo);
        dataset_->close();
    }
    QDialog::done(result);
}

} // namespace zelmar
