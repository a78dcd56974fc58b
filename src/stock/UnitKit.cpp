#include "stock/UnitKit.h"

#include "core/NumberFormat.h"
#include "core/ProductCode.h"
#include "core/Routines.h"
#include "core/ZelmarError.h"
#include "data/Dataset.h"
#include "data/KitDatasets.h"
#include "data/StockLookups.h"
#include "data/UnitTabela.h"
#include "registers/UnitLcProd.h"
#include "reports/definitions/KitListLayout.h"
#include "reports/definitions/TechnicalSheetLayout.h"
#include "reports/preview/ReportPreview.h"
#include "stock/UnitVerKits.h"
#include "ui/AppContext.h"
#include "ui/BoxTable.h"
#include "ui/BoxValues.h"
#include "ui/DatasetGridView.h"
#include "ui/Dialogs.h"
#include "ui/InputRules.h"
#include "ui/NavigationButtons.h"
#include "ui/WindowParts.h"
#include "ui/WriteRefusal.h"

#include <QDateTime>
#include <QFocusEvent>
#include <QFont>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QKeySequence>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace zelmar {

namespace {

const QString codigo = QStringLiteral("CODIGO");
const QString nome = QStringLiteral("NOME");
const QString valot = QStringLiteral("VALOT");
const InputRules capitals{.upperCase = true};
const InputRules capitalNumber{.upperCase = true, .dotToComma = true};

// The company as the kit layouts print it, from the shared company dataset.
reports::CompanyRow companyOf(Dataset& company)
{
    company.open();
    reports::CompanyRow row;
    if (!company.isEmpty())
        row = {company.text(QStringLiteral("EMPRESA")), company.text(QStringLiteral("ENDERECO")),
               company.text(QStringLiteral("CIDADE")),  company.text(QStringLiteral("ESTADO")),
               company.text(QStringLiteral("CNPJ")),    company.text(QStringLiteral("IESTADUAL"))};
    company.close();
    return row;
}

} // namespace

TFormKit::TFormKit(AppContext& context, QWidget* parent)
    : Window(parent), context_(context), kits_(context.tables.TabkitMaster()), items_(context.tables.TabKitProd())
{
    setObjectName(QStringLiteral("FormKit"));
    setWindowTitle(QStringLiteral(".: Composição de Custo :."));
    kits_.open();
    items_.open();

    auto* layout = new QVBoxLayout(this);
    makeMenus(layout);

    // The kit: first, previous, next, last, new and delete.
    auto* top = new QHBoxLayout;
    QPushButton* newKit = makeButton(this, {.objectName = QStringLiteral("BtnNovoKit"),
                                            .caption = QStringLiteral("Novo Kit"),
                                            .onClick = [this] { BtnNovoKitClick(); }});
    top->addWidget(newKit);
    addButtonShortcut(this, newKit, QKeySequence(Qt::ALT | Qt::Key_K));
    addNavigationButtons(top, this, kits_, [this] { showKit(); });
    top->addWidget(makeButton(this, {.objectName = QStringLiteral("BtnExcluirKit"),
                                     .caption = QStringLiteral("Excluir"),
                                     .onClick = [this] { BtnExcluirKitClick(); }}));
    top->addStretch(1);
    layout->addLayout(top);

    const BoxTable kitBoxes(this, &kits_,
                            {{.objectName = QStringLiteral("DBEdit1"), .label = QStringLiteral("Codigo"),
                              .column = codigo, .readOnly = true},
                             {.objectName = QStringLiteral("DBEdit2"), .label = QStringLiteral("Nome"),
                              .column = nome, .rules = capitals},
                             {.objectName = QStringLiteral("DBEdit3"), .label = QStringLiteral("Valor"),
                              .column = valot, .pattern = QStringLiteral("0.00")}});
    kitName_ = kitBoxes.at(1);
    auto* kitForm = new QFormLayout;
    kitBoxes.addRowsTo(kitForm);
    layout->addLayout(kitForm);

    dbGrid1_ = new DatasetGridView(this);
    dbGrid1_->setObjectName(QStringLiteral("DBGrid1"));
    bindGrid(dbGrid1_, items_,
             {{QStringLiteral("CODPROD"), QStringLiteral("Cod Produto"), 110},
              {nome, QStringLiteral("Nome"), 200},
              {QStringLiteral("QUANT"), QStringLiteral("QUANT"), 90}});
    layout->addWidget(dbGrid1_, 1);

    // The item boxes; the product code is left to be looked up, Enter moves from it to the quantity.
    const BoxTable itemBoxes(this, &items_,
                             {{.objectName = QStringLiteral("Edit1"), .label = QStringLiteral("Cod Produto"),
                               .rules = capitals, .enterMovesOn = false, .lengthFrom = QStringLiteral("CODPROD")},
                              {.objectName = QStringLiteral("Edit2"), .label = QStringLiteral("Nome do Produto"),
                               .readOnly = true, .enterMovesOn = false},
                              {.objectName = QStringLiteral("Edit3"), .label = QStringLiteral("Quantidade"),
                               .rules = capitalNumber, .enterMovesOn = false}});
    edit1_ = itemBoxes.at(0);
    edit2_ = itemBoxes.at(1);
    edit3_ = itemBoxes.at(2);
    QToolButton* search = makeToolButton(this, {.objectName = QStringLiteral("SpeedButton1"),
                                                .onClick = [this] { SpeedButton1Click(); },
                                                .hint = QStringLiteral("Localizar o produto pelo nome"),
                                                .icon = style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                                .takesFocus = false});
    const QList<QPushButton*> itemButtons =
        makeButtons(this, {{QStringLiteral("BtnNovoProd"), QStringLiteral("Novo Prod"), [this] { BtnNovoProdClick(); }},
                           {QStringLiteral("BtnExcluirProd"), QStringLiteral("Excluir"), [this] { BtnExcluirProdClick(); }},
                           {QStringLiteral("BtnConfirma"), QStringLiteral("Confirma"), [this] { BtnConfirmaClick(); }}});
    btnNovoProd_ = itemButtons.at(0);
    auto* itemRow = new QHBoxLayout;
    for (int i = 0; i < itemBoxes.size(); ++i) {
        itemRow->addWidget(itemBoxes.labelAt(i));
        itemRow->addWidget(itemBoxes.at(i), i == 1 ? 2 : 1);
        if (i == 0)
            itemRow->addWidget(search);
    }
    layout->addLayout(itemRow);
    layout->addLayout(makeButtonRow(itemButtons));
    chainEnter({edit1_, edit3_, itemButtons.at(2)});
    onFocusOut(edit1_, [this] { Edit1Exit(); });
    edit1_->installEventFilter(this);

    auto* costRow = new QHBoxLayout;
    costRow->addWidget(makeLabel(this, QStringLiteral("Custo")));
    labelCusto_ = makeLabel(this, QString(), QStringLiteral("LabelCusto"));
    labelCusto_->setFont(QFont(QStringLiteral("Courier New"), labelCusto_->font().pointSize()));
    costRow->addWidget(labelCusto_);
    costRow->addStretch(1);
    layout->addLayout(costRow);

    panelNovo_ = makeNewKitPanel();
    layout->addWidget(panelNovo_);

    // Opening: no new kit under way, empty item boxes, the first kit.
    panelNovo_->hide();
    clearItemBoxes();
    showCost(0);
    kits_.first();
    showKit();
    resize(620, 560);
}

void TFormKit::makeMenus(QVBoxLayout* layout)
{
    auto* bar = new QMenuBar(this);
    QMenu* upkeep = bar->addMenu(QStringLiteral("&1-Manutenção"));
    upkeep->addAction(QStringLiteral("&A-Visualizar Arquivos"), this, [this] { VisualizarClick(); });
    upkeep->addAction(QStringLiteral("&Z-Sair do Kits"), this, [this] { accept(); });
    QMenu* reportsMenu = bar->addMenu(QStringLiteral("&2-Relatórios"));
    reportsMenu->addAction(QStringLiteral("&A-Relatorios dos Kits"), this, [this] { RelatorioKitsClick(); });
    reportsMenu->addAction(QStringLiteral("&B-Imprimir Composição"), this, [this] { ImprimirComposicaoClick(); });
    QMenu* leave = bar->addMenu(QStringLiteral("&3-Sair"));
    leave->addAction(QStringLiteral("&Z-Sair do Kits"), this, [this] { accept(); });
    layout->setMenuBar(bar);
}

QFrame* TFormKit::makeNewKitPanel()
{
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("PanelNovo"));
    panel->setFrameShape(QFrame::StyledPanel);
    const BoxTable boxes(panel, &kits_,
                         {{.objectName = QStringLiteral("Edit4"), .label = QStringLiteral("Codigo"), .rules = capitals,
                           .lengthFrom = codigo},
                          {.objectName = QStringLiteral("Edit5"), .label = QStringLiteral("Nome"), .rules = capitals,
                           .lengthFrom = nome},
                          {.objectName = QStringLiteral("Edit6"), .label = QStringLiteral("Valor"),
                           .rules = capitalNumber}});
    edit4_ = boxes.at(0);
    edit5_ = boxes.at(1);
    edit6_ = boxes.at(2);
    const QList<QPushButton*> buttons =
        makeButtons(panel, {{QStringLiteral("BtnRetornar"), QStringLiteral("Retornar"), [this] { panelNovo_->hide(); }},
                            {QStringLiteral("BtnConfirmar"), QStringLiteral("Confirmar"), [this] { BtnConfirmarClick(); }}});
    chainEnter({boxes.last(), buttons.at(1)});

    auto* form = new QFormLayout;
    boxes.addRowsTo(form);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->addWidget(makeHeading(panel, QStringLiteral("CADASTRO DE COMPOSOÇÃO")));
    panelLayout->addWidget(makeLabel(panel, QStringLiteral("Digite o Codigo da  nova composição")));
    panelLayout->addLayout(form);
    panelLayout->addLayout(makeButtonRow(buttons, RowAlignment::Right));
    return panel;
}

QString TFormKit::currentKitCode() const { return kits_.isEmpty() ? QString() : kits_.text(codigo); }

void TFormKit::showKit()
{
    const QString code = currentKitCode();
    // Without a kit no item is listed.
    if (kits_.isEmpty())
        items_.setFilter([](const DatasetRow&) { return false; });
    else
        showItemsOfKit(items_, code);
    showCost(kits_.isEmpty() ? 0.0 : compositionCost(readKitItemCosts(context_.connection(), code)));
}

void TFormKit::showCost(double cost) { labelCusto_->setText(RightAlignNumber(QStringLiteral("0.00"), 12, cost)); }

void TFormKit::clearItemBoxes()
{
    edit1_->clear();
    edit2_->clear();
    edit3_->clear();
}

void TFormKit::BtnNovoKitClick()
{
    panelNovo_->show();
    edit4_->clear();
    edit5_->clear();
    edit6_->setText(QStringLiteral("0"));
    giveFocus(edit4_);
    showCost(0);
}

void TFormKit::BtnConfirmarClick()
{
    const QString code = edit4_->text().trimmed();
    if (code.isEmpty())
        return;
    if (kitCodeInUse(context_.connection(), code)) {
        context_.dialogs.message(this, QStringLiteral("  Codigo ja em Uso....  "));
        panelNovo_->hide();
        showKit();
        return;
    }
    const std::optional<double> value = numberInBox(edit6_, context_.dialogs, this);
    if (!value)
        return;
    kits_.append();
    kits_.setValue(codigo, code);
    kits_.setValue(nome, edit5_->text());
    kits_.setValue(valot, *value);
    try {
        kits_.post(); // the new kit is current, in code order
    } catch (const ZelmarError& error) {
        // The panel keeps what was typed, to be corrected and confirmed again.
        kits_.cancel();
        tellWriteRefused(context_.dialogs, this, QStringLiteral("A composição %1 não foi gravada.").arg(code), error);
        return;
    }
    panelNovo_->hide();
    showKit();
    giveFocus(kitName_);
}

void TFormKit::BtnExcluirKitClick()
{
    if (kits_.isEmpty()
        || !context_.dialogs.question(this, QStringLiteral("Deseja Excluir Este Registro ?"), QStringLiteral("Excluir")))
        return;
    const QString code = currentKitCode();
    try {
        kits_.cancel(); // a pending change of the kit being deleted is dropped with it
        deleteKit(context_.connection(), kits_.integer(QStringLiteral("ID")), code);
        kits_.forgetRow();
        items_.refresh();
    } catch (const ZelmarError& error) {
        tellWriteRefused(context_.dialogs, this, QStringLiteral("A composição %1 não foi excluída.").arg(code), error,
                         RefusedWrite::Delete);
    }
    showKit();
}

void TFormKit::BtnNovoProdClick()
{
    clearItemBoxes();
    giveFocus(edit1_);
}

bool TFormKit::eventFilter(QObject* watched, QEvent* event)
{
    // Entering the item code starts a new item; the focus coming back from a message or a search does not.
    if (watched == edit1_ && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && reason != Qt::OtherFocusReason)
            clearItemBoxes();
    }
    return Window::eventFilter(watched, event);
}

void TFormKit::Edit1Exit()
{
    // An empty box is left alone, so the operator can go elsewhere without an item.
    if (edit1_->text().trimmed().isEmpty())
        return;
    edit1_->setText(normaliseProductCode(edit1_->text()));
    if (const auto product = findProduct(context_.connection(), edit1_->text())) {
        edit2_->setText(product->name);
        return;
    }
    edit2_->clear();
    context_.dialogs.message(this, QStringLiteral("         Produto não localizado          "));
    giveFocus(edit1_);
}

void TFormKit::SpeedButton1Click()
{
    edit1_->setText(pickProductCode(context_, this));
    Edit1Exit();
    if (!edit2_->text().isEmpty())
        giveFocus(edit3_);
}

void TFormKit::BtnConfirmaClick()
{
    const QString code = normaliseProductCode(edit1_->text());
    const std::optional<double> quantity = parseNumber(edit3_->text());
    if (code.isEmpty() || !quantity || kits_.isEmpty())
        return;
    items_.append();
    items_.setValue(codigo, currentKitCode());
    items_.setValue(QStringLiteral("CODPROD"), code);
    items_.setValue(nome, edit2_->text()); // cut to the item's 20 characters
    items_.setValue(QStringLiteral("QUANT"), *quantity);
    try {
        items_.post();
    } catch (const ZelmarError& error) {
        items_.cancel();
        tellWriteRefused(context_.dialogs, this, QStringLiteral("O item %1 não foi gravado.").arg(code), error);
        return;
    }
    showKit();
    clearItemBoxes();
    giveFocus(btnNovoProd_); // Enter starts the next item
}

void TFormKit::BtnExcluirProdClick()
{
    if (context_.dialogs.question(this, QStringLiteral("Deseja Excluir Este Registro ?"), QStringLiteral("Excluir"))
        && !items_.isEmpty()) {
        try {
            items_.remove();
        } catch (const ZelmarError& error) {
            tellWriteRefused(context_.dialogs, this, QStringLiteral("O item não foi excluído."), error,
                             RefusedWrite::Delete);
        }
    }
    showKit();
}

void TFormKit::VisualizarClick()
{
    kits_.post();
    TFormVerKits viewer(kits_, this);
    context_.dialogs.exec(viewer);
    showKit();
}

void TFormKit::RelatorioKitsClick()
{
    kits_.post();
    kits_.setSort({nome});
    std::vector<KitHeader> rows;
    for (int position = 0; position < kits_.count(); ++position)
        rows.push_back({kits_.valueAt(position, codigo).toString(), kits_.valueAt(position, nome).toString(),
                        kits_.valueAt(position, valot).toDouble()});
    reports::previewReport(context_.dialogs, kitListLayout(std::move(rows), companyOf(context_.tables.TabEmpresa())),
                           this);
    showKit();
}

void TFormKit::ImprimirComposicaoClick()
{
    if (kits_.isEmpty())
        return;
    kits_.post();
    const QString code = currentKitCode();
    TechnicalSheet sheet{code + QStringLiteral(" / ") + kitName_->text(),
                         RightAlignNumber(QStringLiteral("#,##0.00"), 12, kits_.number(valot)),
                         readKitItemCosts(context_.connection(), code)};
    reports::previewReport(context_.dialogs,
                           technicalSheetLayout(std::move(sheet), companyOf(context_.tables.TabEmpresa()),
                                                QDateTime::currentDateTime()),
                           this);
}

void TFormKit::done(int result)
{
    // A change not confirmed by moving to another kit is dropped, as in the registers.
    kits_.cancel();
    kits_.setSort({codigo});
    kits_.close();
    items_.clearFilter();
    items_.close();
    QDialog::done(result);
}

} // namespace zelmar
