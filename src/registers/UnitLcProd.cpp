#include "registers/UnitLcProd.h"

#include "ui/AppContext.h"
#include "ui/BoxTable.h"
#include "ui/Dialogs.h"
#include "ui/InputRules.h"
#include "ui/ProductListView.h"
#include "ui/WindowParts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelmar {

TFormLcPro::TFormLcPro(AppContext& context, QWidget* parent) : Window(parent)
{
    setObjectName(QStringLiteral("FormLcPro"));
    setWindowTitle(QStringLiteral("Localiza Produto pelo Nome"));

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

    productGrid_ = new ProductListView(this);
    productGrid_->setObjectName(QStringLiteral("DBGrid1"));
    products_ = bindProductList(productGrid_, context.connection(),
                                {{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 90, {}},
                                 {QStringLiteral("NOME"), QStringLiteral("NOME"), 280, {}},
                                 {QStringLiteral("REFERENCIA"), QStringLiteral("REFERENCIA"), 110, {}},
                                 {QStringLiteral("COR"), QStringLiteral("COR"), 90, {}}});
    // The name box has the focus from the start, so the list is in name order at once, on the first product
    // in the table's order.
    products_->startOnFirst(ProductOrder::ByCode, {ProductOrder::ByName, std::nullopt});
    // A click, a key or the list filtered again shows the product under the cursor.
    connect(products_, &ProductListModel::cursorMoved, this, &TFormLcPro::showCurrent);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addLayout(current);
    layout->addWidget(productGrid_, 1);
    resize(640, 420);

    chainEnter({nameBox_, productGrid_});
    onFocusIn(nameBox_, [this] { products_->setQuery({ProductOrder::ByName, products_->query().nameContains}); });
    onEnterKey(productGrid_, [this] { accept(); });
    setEscapeCloses(true);
    showCurrent();
}

void TFormLcPro::filterClicked()
{
    const QString typed = nameBox_->text().trimmed();
    // Only products with a name are listed; the text is matched as it stands, no character of it being a
    // wildcard, so no text makes the filter fail.
    products_->setQuery({ProductOrder::ByName, typed});
    giveFocus(productGrid_);
    showCurrent();
}

void TFormLcPro::showCurrent()
{
    currentProductLabel_->setText(products_->isEmpty() ? QString()
                                                       : products_->currentValue(QStringLiteral("CODIGO")).toString()
                                          + QStringLiteral(" - ")
                                          + products_->currentValue(QStringLiteral("NOME")).toString());
}

void TFormLcPro::done(int result)
{
    if (!products_->isEmpty())
        pick_ = products_->currentValue(QStringLiteral("CODIGO")).toString();
    QDialog::done(result);
}

std::optional<QString> pickProduct(AppContext& context, QWidget* parent)
{
    TFormLcPro search(context, parent);
    context.dialogs.exec(search);
    return search.pick();
}

} // namespace zelmar
