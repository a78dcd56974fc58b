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

PartySearch::PartySearch(AppContext& context, const PartySearchKind& kind, QWidget* parent)
    : Window(parent), context_(context)
{
    setObjectName(kind.objectName);
    setWindowTitle(kind.caption);

    dataset_ = kind.openRows(context_.connection(), this);

    const BoxTable digite(this, nullptr,
                          {{.objectName = QStringLiteral("Edit1"),
                            .label = QStringLiteral("Digite"),
                            .rules = {.upperCase = true},
                            .hint = kind.hint}});
    edit1_ = digite.first();
    // One blank, selected so that the first key typed replaces it.
    edit1_->setText(QStringLiteral(" "));
    edit1_->selectAll();

    dbGrid1_ = new DatasetGridView(this);
    dbGrid1_->setObjectName(QStringLiteral("DBGrid1"));
    bindGrid(dbGrid1_, *dataset_,
             {{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 60, {}},
              {QStringLiteral("NOME"), QStringLiteral("NOME"), 260, {}},
              {QStringLiteral("CNPJ"), QStringLiteral("CNPJ"), 140, {}}});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(digite.labelAt(0));
    layout->addWidget(edit1_);
    layout->addWidget(dbGrid1_);
    resize(520, 360);

    connect(edit1_, &QLineEdit::textChanged, this, &PartySearch::Edit1Change);
    onEnterKey(edit1_, [this] { accept(); });
    onEnterKey(dbGrid1_, [this] { accept(); });
    setEscapeCloses(true);
    if (kind.closeOnDoubleClick)
        connect(dbGrid1_, &DatasetGridView::doubleClicked, this, [this] { accept(); });
}

void PartySearch::Edit1Change()
{
    const QString text = edit1_->text().toUpper();
    if (text != edit1_->text()) {
        edit1_->setText(text); // comes back here with the capitals
        return;
    }
    if (!text.isEmpty())
        dataset_->locate(QStringLiteral("NOME"), text, Dataset::PartialKey);
}

void PartySearch::done(int result)
{
    // However the window closes, the row under the cursor is the pick.
    if (dataset_->isOpen()) {
        context_.session.selectedCode = dataset_->isEmpty() ? QString() : dataset_->text(QStringLiteral("CODIGO"));
        dataset_->close();
    }
    QDialog::done(result);
}

} // namespace zelmar
