#include "registers/UnitForPro.h"

#include "ui/AppContext.h"
#include "data/Dataset.h"
#include "ui/DatasetGrid.h"
#include "ui/Dialogs.h"
#include "core/ZelmarError.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace zelmar {

TFormforpro::TFormforpro(AppContext& context, QWidget* parent) : QDialog(parent), context_(context)
{
    setObjectName(QStringLiteral("Formforpro"));
    setWindowTitle(QStringLiteral("Formforpro"));

    tabForneProd_ = new Dataset(context_.connection(), QStringLiteral("FORNEPROD"), this);
    tabForneProd_->setSort({QStringLiteral("PROD"), QStringLiteral("FORNE")});
    tabForneProd_->open();

    auto* grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    bindGrid(grid, *tabForneProd_,
             {{QStringLiteral("FORNE"), QStringLiteral("FORNE"), 70, {}},
              {QStringLiteral("PROD"), QStringLiteral("PROD"), 110, {}},
              {QStringLiteral("NOME"), QStringLiteral("NOME"), 220, {}}});

    auto* excluir = new QPushButton(QStringLiteral("&Excluir"), this);
    excluir->setObjectName(QStringLiteral("BitBtnExcluir"));
    auto* retornar = new QPushButton(QStringLiteral("&Retornar"), this);
    retornar->setObjectName(QStringLiteral("BitBtnRetornar"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(excluir);
    buttons->addWidget(retornar);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid);
    layout->addLayout(buttons);
    resize(460, 400);

    connect(excluir, &QPushButton::clicked, this, &TFormforpro::BitBtnExcluirClick);
    connect(retornar, &QPushButton::clicked, this, &QDialog::accept);
}

void TFormforpro::BitBtnExcluirClick()
{
    if (!context_.dialogs.question(this, QStringLiteral("Deseja Excluir Este Registro ?"), QStringLiteral("Excluir")))
        return;
    try {
        tabForneProd_->remove();
    } catch (const ZelmarError&) {
        // a link that cannot be deleted (or none under the cursor) is left as it is
    }
}

void TFormforpro::done(int result)
{
    tabForneProd_->close();
    QDialog::done(result);
}

} // namespace zelmar
