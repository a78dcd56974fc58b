#include "registers/UnitLcProd.h"

#include "data/Dataset.h"
#include "data/ProductDatasets.h"
#include "ui/AppContext.h"
#include "ui/BoxTable.h"
#include "ui/DatasetGridView.h"
#include "ui/Dialogs.h"
#include "ui/InputRules.h"
#include "ui/WindowParts.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelmar {

TFormLcPro::TFormLcPro(AppContext& context, QWidget* parent)
    : Window(parent), tabProd_(productsToSearch(context.connection(), this))
{
    setObjectName(QStringLiteral("FormLcPro"));
    setWindowTitle(QStringLiteral("Localiza Produto pelo Nome"));
    tabProd_->open();

    auto* panel = new QGroupBox(QStringLiteral("Busca"), this);
    QLabel* nameLabel = nullptr;
    const BoxTable boxes(panel, nullptr,
                         {{.objectName = QStringLiteral("Edit1"),
                           .label = QStringLiteral("Nome"),
                           .rules = {.upperCase = true},
                           .keepIn = &nameBox_,
                           .keepLabelIn = &nameLabel}});
    // One blank, selected so that the first key typed replaces it.
    nameBox_->setText(QStringLiteral(" "));
    nameBox_->selectAll();
    QPushButton* filter = makeButton(
        panel, {.objectName = QStringLiteral("BitBtn1"), .caption = QStringLiteral("Filtrar"), .onClick = [this] {
                    filterClicked();
                }});
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->addWidget(nameLabel);
    panelLayout->addWidget(nameBox_, 1);
    panelLayout->addWidget(filter);

    currentProductLabel_ = makeLabel(this, QString(), QStringLiteral("Label2"));
    auto* current = new QHBoxLayout;
    current->addWidget(makeLabel(this, QStringLiteral("Codigo/Nome"), QStringLiteral("Label1")));
    current->addWidget(currentProductLabel_, 1);

    productGrid_ = new DatasetGridView(this);
    productGrid_->setObjectName(QStringLiteral("DBGrid1"));
    bindGrid(productGrid_, *tabProd_,
             {{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 90, {}},
              {QStringLiteral("NOME"), QStringLiteral("NOME"), 280, {}},
              {QStringLiteral("REFERENCIA"), QStringLiteral("REFERENCIA"), 110, {}},
              {QStringLiteral("COR"), QStringLiteral("COR"), 90, {}}});
    productGrid_->installEventFilter(this);
    productGrid_->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addLayout(current);
    layout->addWidget(productGrid_, 1);
    resize(640, 420);

    chainEnter({nameBox_, productGrid_});
    onFocusIn(nameBox_, [this] { tabProd_->setSort({QStringLiteral("NOME")}); });
    onEnterKey(productGrid_, [this] { accept(); });
    setEscapeCloses(true);
    showCurrent();
}

void TFormLcPro::filterClicked()
{
    const QString typed = nameBox_->text().trimmed();
    // Only products with a name are listed; the text is matched as it stands, no character of it being a
    // wildcard, so no text makes the filter fail.
    tabProd_->setContainsFilter(QStringLiteral("NOME"), typed);
    giveFocus(productGrid_);
    showCurrent();
}

void TFormLcPro::showCurrent()
{
    currentProductLabel_->setText(tabProd_->isEmpty() ? QString()
                                                      : tabProd_->text(QStringLiteral("CODIGO")) + QStringLiteral(" - ")
                                          + tabProd_->text(QStringLiteral("NOME")));
}

bool TFormLcPro::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool gridKey = watched == productGrid_ && (type == QEvent::KeyPress || type == QEvent::KeyRelease);
    const bool gridClick = watched == productGrid_->viewport() && type == QEvent::MouseButtonRelease;
    if (gridKey || gridClick)
        showCurrent();
    return QDialog::eventFilter(watched, event);
}

void TFormLcPro::done(int result)
{
    if (tabProd_->isOpen()) {
        if (!tabProd_->isEmpty())
            pick_ = tabProd_->text(QStringLiteral("CODIGO"));
        tabProd_->close();
    }
    QDialog::done(result);
}

std::optional<QString> pickProduct(AppContext& context, QWidget* parent)
{
    TFormLcPro search(context, parent);
    context.dialogs.exec(search);
    return search.pick();
}

} // namespace zelmar
