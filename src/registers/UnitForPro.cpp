/*
 * Lists the links between suppliers and products and deletes the one under the cursor. The dataset
 * is opened in the constructor before the grid is bound to it, stays open while the window is up
 * and is closed in done. A deletion the database refuses is told to the operator, and the window
 * stays open.
 */
#include "registers/UnitForPro.h"

#include "core/ZelmarError.h"
#include "data/Dataset.h"
#include "data/ProductDatasets.h"
#include "ui/AppContext.h"
#include "ui/DatasetGridView.h"
#include "ui/Dialogs.h"
#include "ui/WindowParts.h"
#include "ui/WriteRefusal.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelmar {

TFormforpro::TFormforpro(AppContext& context, QWidget* parent)
    : Window(parent), context_(context), tabForneProd_(allSupplierLinks(context.connection(), this))
{
    setObjectName(QStringLiteral("Formforpro"));
    setWindowTitle(QStringLiteral("Formforpro"));
    tabForneProd_->open();

    auto* grid = new DatasetGridView(this);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    bindGrid(grid, *tabForneProd_,
             {{QStringLiteral("FORNE"), QStringLiteral("FORNE"), 70, {}},
              {QStringLiteral("PROD"), QStringLiteral("PROD"), 110, {}},
              {QStringLiteral("NOME"), QStringLiteral("NOME"), 220, {}}});

    QHBoxLayout* buttons = makeButtonRow(
        makeButtons(this,
                    {{QStringLiteral("BitBtnExcluir"), QStringLiteral("&Excluir"), [this] { unlinkClicked(); }},
                     {QStringLiteral("BitBtnRetornar"), QStringLiteral("&Retornar"), [this] { accept(); }}}),
        RowAlignment::Right);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid);
    layout->addLayout(buttons);
    resize(460, 400);
}

void TFormforpro::unlinkClicked()
{
    if (!context_.dialogs.question(this, QStringLiteral("Deseja Excluir Este Registro ?"), QStringLiteral("Excluir")))
        return;
    // The question is asked even over an empty list; this check then keeps remove from running
    // without a row.
    if (tabForneProd_->isEmpty())
        return;
    try {
        tabForneProd_->remove();
    } catch (const ZelmarError& error) {
        tellWriteRefused(context_.dialogs, this, QStringLiteral("O fornecedor não foi desligado do produto."), error,
                         RefusedWrite::Delete);
    }
}

void TFormforpro::done(int result)
{
    // Both accept and reject end in done, so closing the dataset here covers the Retornar button
    // and the Escape key alike.
    tabForneProd_->close();
    QDialog::done(result);
}

} // namespace zelmar
