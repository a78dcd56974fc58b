#include "registers/UnitLcProd.h"

#include "ui/AppContext.h"
#include "data/Dataset.h"
#include "ui/DatasetGrid.h"
#include "ui/InputRules.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace zelmar {

TFormLcPro::TFormLcPro(AppContext& context, QWidget* parent) : QDialog(parent), context_(context)
{
    setObjectName(QStringLiteral("FormLcPro"));
    setWindowTitle(QStringLiteral("Localiza Produto pelo Nome"));

    auto* panel = new QGroupBox(QStringLiteral("Busca"), this);
    auto* nameLabel = new QLabel(QStringLiteral("Nome"), panel);
    edit1_ = new QLineEdit(panel);
    edit1_->setObjectName(QStringLiteral("Edit1"));
    applyInputRules(edit1_, {.upperCase = true});
    // One blank, selected so that the first key typed replaces it.
    edit1_->setText(QStringLiteral(" "));
    edit1_->selectAll();
    auto* filter = new QPushButton(QStringLiteral("Filtrar"), panel);
    filter->setObjectName(QStringLiteral("BitBtn1"));
    filter->setAutoDefault(false);
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->addWidget(nameLabel);
    panelLayout->addWidget(edit1_, 1);
    panelLayout->addWidget(filter);

    auto* label1 = new QLabel(QStringLiteral("Codigo/Nome"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label2_ = new QLabel(this);
    label2_->setObjectName(QStringLiteral("Label2"));
    auto* current = new QHBoxLayout;
    current->addWidget(label1);
    current->addWidget(label2_, 1);

    tabProd_ = new Dataset(context_.connection(), QStringLiteral("PRODUTOS"), this);
    tabProd_->setReadOnly(true);
    tabProd_->open();

    dbGrid1_ = new QTableView(this);
    dbGrid1_->setObjectName(QStringLiteral("DBGrid1"));
    bindGrid(dbGrid1_, *tabProd_,
             {{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 90, {}},
              {QStringLiteral("NOME"), QStringLiteral("NOME"), 280, {}},
              {QStringLiteral("REFERENCIA"), QStringLiteral("REFERENCIA"), 110, {}},
              {QStringLiteral("COR"), QStringLiteral("COR"), 90, {}}});
    dbGrid1_->installEventFilter(this);
    dbGrid1_->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addLayout(current);
    layout->addWidget(dbGrid1_, 1);
    resize(640, 420);

    connect(filter, &QPushButton::clicked, this, &TFormLcPro::BitBtn1Click);
    moveOnEnter(edit1_, dbGrid1_);
    onFocusIn(edit1_, [this] { tabProd_->setSort({QStringLiteral("NOME")}); });
    onEnterKey(dbGrid1_, [this] { accept(); });
    showCurrent();
}

void TFormLcPro::BitBtn1Click()
{
    const QString typed = edit1_->text().trimmed();
    try {
        // Only products with a name are listed; the text is matched as it stands, no character of it
        // being a wildcard.
        tabProd_->setFilter([typed](const DatasetRow& row) {
            const QVariant name = row.value(QStringLiteral("NOME"));
            return !name.isNull() && name.toString().contains(typed, Qt::CaseSensitive);
        });
    } catch (const std::exception&) {
        // The list stays as it was.
    }
    dbGrid1_->setFocus();
    showCurrent();
}

void TFormLcPro::showCurrent()
{
    label2_->setText(tabProd_->isEmpty() ? QString()
                                         : tabProd_->text(QStringLiteral("CODIGO")) + QStringLiteral(" - ")
                                               + tabProd_->text(QStringLiteral("NOME")));
}

bool TFormLcPro::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool gridKey = watched == dbGrid1_ && (type == QEvent::KeyPress || type == QEvent::KeyRelease);
    const bool gridClick = watched == dbGrid1_->viewport() && type == QEvent::MouseButtonRelease;
    if (gridKey || gridClick)
        showCurrent();
    return QDialog::eventFilter(watched, event);
}

void TFormLcPro::done(int result)
{
    if (tabProd_->isOpen()) {
        context_.session.selectedCode = tabProd_->isEmpty() ? QString() : tabProd_->text(QStringLiteral("CODIGO"));
        tabProd_->close();
    }
    QDialog::done(result);
}

} // namespace zelmar
