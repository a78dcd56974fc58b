/*
 * Writes register data to an .xlsx file and then asks the desktop to open it. Three buttons differ
 * only in the export description and the suggested file subject they pass to exportRegister, which
 * asks for a path, writes the sheet while moving the bar, and opens the result. A guard object
 * holds the buttons off for the writing alone. The stock filter affects just the product and stock
 * export.
 */
#include "reports/UnitExpExcel.h"

#include "reports/ReportInputs.h"
#include "reports/definitions/RegisterSheet.h"
#include "ui/AppContext.h"
#include "ui/Dialogs.h"
#include "ui/RadioGroup.h"
#include "ui/SaveLocation.h"
#include "ui/WindowParts.h"

#include <QDir>
#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelmar {

namespace {

const QString xlsx = QStringLiteral("xlsx");

// The buttons stay off and the bar shows the progress while an export runs; both are back afterwards,
// however it ended.
class ExportRunning {
public:
    ExportRunning(const QList<QPushButton*>& buttons, QProgressBar* bar) : buttons_(buttons), bar_(bar)
    {
        for (QPushButton* button : buttons_)
            button->setEnabled(false);
    }
    // Being a destructor, this also runs when the writing throws, so the window does not stay
    // locked after a failed export.
    ~ExportRunning()
    {
        bar_->setValue(0);
        for (QPushButton* button : buttons_)
            button->setEnabled(true);
    }
    // A copy would switch the buttons back on when it was destroyed, while the export was still
    // running, so copying is ruled out.
    ExportRunning(const ExportRunning&) = delete;
    ExportRunning& operator=(const ExportRunning&) = delete;

private:
    QList<QPushButton*> buttons_;
    QProgressBar* bar_;
};

reports::StockFilter stockFilterOf(int itemIndex)
{
    // The cases follow the order of the captions given to the filter's radio group, so a caption
    // moved there must be moved here. Index 0 and anything unexpected, such as -1, fall to All.
    switch (itemIndex) {
    case 1: return reports::StockFilter::Positive;
    case 2: return reports::StockFilter::Negative;
    default: return reports::StockFilter::All;
    }
}

} // namespace

TFormExpExcel::TFormExpExcel(AppContext& context, QWidget* parent) : Window(parent), context_(context)
{
    setObjectName(QStringLiteral("FormExpExcel"));
    setWindowTitle(QStringLiteral("Exporta para Excel"));

    exportButtons_ =
        makeButtons(this,
                    {{QStringLiteral("BitBtn1"), QStringLiteral("Exportar Arquivo de Produtos"),
                      [this] { exportProductsClicked(); }},
                     {QStringLiteral("BitBtn2"), QStringLiteral("Exportar Arquivo de Fornecedores"),
                      [this] { exportSuppliersClicked(); }},
                     {QStringLiteral("BitBtn3"), QStringLiteral("Exportar Arq Prod (Cod/Nome/Referencia/Estoque"),
                      [this] { exportProductStockClicked(); }}});
    stockFilterChoice_ = new RadioGroup(
        QStringLiteral("| Filtro do Estoque |"),
        {QStringLiteral("Todos"), QStringLiteral("Est. Positivo"), QStringLiteral("Est. Negativo")}, 0, this);
    stockFilterChoice_->setObjectName(QStringLiteral("RadioGroup1"));
    progressBar_ = new QProgressBar(this);
    progressBar_->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar_->setRange(0, 100);
    progressBar_->setValue(0);
    QPushButton* back = makeButton(this, {QStringLiteral("BitBtn4"), QStringLiteral("Retornar"), [this] { reject(); }});
    // The back button joins the list so that the guard disables it too, which keeps the window
    // from being closed by it during an export. It must come last, because the layout loop below
    // takes the first three entries as export buttons.
    exportButtons_.append(back);
    setEscapeButton(back);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    for (int i = 0; i < 3; ++i)
        layout->addWidget(exportButtons_.at(i));
    layout->addWidget(stockFilterChoice_);
    layout->addWidget(progressBar_);
    layout->addWidget(back, 0, Qt::AlignRight);
    setInitialFocus(exportButtons_.first());
}

void TFormExpExcel::exportProductsClicked() { exportRegister(reports::productsExport(), QStringLiteral("Produtos")); }

void TFormExpExcel::exportSuppliersClicked()
{
    exportRegister(reports::suppliersExport(), QStringLiteral("Fornecedores"));
}

void TFormExpExcel::exportProductStockClicked()
{
    exportRegister(reports::productStockExport(stockFilterOf(stockFilterChoice_->itemIndex())),
                   QStringLiteral("Produtos e Estoque"));
}

QString TFormExpExcel::chooseFile(const QString& subject)
{
    const QString chosen = context_.dialogs.saveFileName(this, QStringLiteral("Exportar para planilha"),
                                                         QStringLiteral("Planilha do Excel (*.xlsx)"),
                                                         suggestedSavePath(subject, xlsx));
    if (chosen.isEmpty())
        return chosen;
    rememberSaveFolder(chosen);
    // The comparison ignores case and looks at the last suffix only: "Lista.XLSX" is kept, while
    // "lista" becomes "lista.xlsx" and "lista.v2" becomes "lista.v2.xlsx".
    return QFileInfo(chosen).suffix().compare(xlsx, Qt::CaseInsensitive) == 0 ? chosen : chosen + u'.' + xlsx;
}

void TFormExpExcel::exportRegister(const reports::RegisterExport& exported, const QString& subject)
{
    const QString path = chooseFile(subject);
    if (path.isEmpty())
        return;
    {
        // The inner block ends the guard's life before the file is opened, so the buttons are
        // already back on if the message below appears.
        const ExportRunning running(exportButtons_, progressBar_);
        // Starting at -1 lets the first value through even when it is 0.
        int shown = -1;
        reports::writeRegisterSheet(context_.connection(), exported, path, [&](int record, int records) {
            // The bar is painted again only when its value changes.
            const std::optional<int> value = reports::progressValue(record, records);
            if (value && *value != shown) {
                shown = *value;
                reports::showProgress(progressBar_, record, records);
            }
        });
    }
    if (!context_.dialogs.openDocument(path))
        context_.dialogs.message(this, QStringLiteral("A planilha foi gravada em\n%1\nmas nenhum programa de planilhas "
                                                      "pôde abri-la.")
                                           .arg(QDir::toNativeSeparators(path)));
}

} // namespace zelmar
