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
    : Window(parent), context_(context), tabProd_(productsToSearch(context.connection(), this))
{
    setObjectName(QStringLiteral("FormLcPro"));
    setWindowTitle(QStringLiteral("Localiza Produto pelo Nome"));
    tabProd_->open();

    auto* panel = new QGroupBox(QStringLiteral("Busca"), this);
    const BoxTable boxes(panel, nullptr, {{QStringLiteral("Edit1"), QStringLiteral("Nome"), {}, {.upperCase = true}}});
    edit1_ = boxes.first();
    // One blank, selected so that the first key typed replaces it.
    edit1_->setText(QStringLiteral(" "));
    edit1_->selectAll();
    QPushButton* filter = makeButton(panel, {.objectName = QStringLiteral("BitBtn1"),
                                             .caption = QStringLiteral("Filtrar"),
                                             .onClick = [this] { BitBtn1Click(); }});
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->addWidget(boxes.labelAt(0));
    panelLayout->addWidget(edit1_, 1);
    panelLayout->addWidget(filter);

    label2_ = makeLabel(this, QString(), QStringLiteral("Label2"));
    auto* current = new QHBoxLayout;
    current->addWidget(makeLabel(this, QStringLiteral("Codigo/Nome"), QStringLiteral("Label1")));
    current->addWidget(label2_, 1);

    dbGrid1_ = new DatasetGridView(this);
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

    chainEnter({edit1_, dbGrid1_});
    onFocusIn(edit1_, [this] { tabProd_->setSort({QStringLiteral("NOME")}); });
    onEnterKey(dbGrid1_, [this] { accept(); });
    setEscapeCloses(true);
    showCurrent();
}

void TFormLcPro::BitBtn1Click()
{
    const QString typed = edit1_->text().trimmed();
    // Only products with a name are listed; the text is matched as it stands, no character of it being a
    // wildcard, so no text makes the filter fail.
    tabProd_->setContainsFilter(QStringLiteral("NOME"), typed);
    giveFocus(dbGrid1_);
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

QString pickProductCode(AppContext& context, QWidget* parent)
{
    TFormLcPro search(context, parent);
    context.dialogs.exec(search);
    return context.session.selectedCode;
}

} // namespace zelmar
