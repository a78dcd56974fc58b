#include "stock/UnitNFSaida.h"

#include "core/DateText.h"
#include "core/NumberFormat.h"
#include "core/RegisterCode.h"
#include "data/StockLookups.h"
#include "ledger/StockPosting.h"
#include "registers/UnitBusca.h"
#include "reports/preview/ReportPreview.h"
#include "stock/CostCentrePicker.h"
#include "stock/IssueOrderLayout.h"
#include "stock/ListPosting.h"
#include "stock/PendingListPanel.h"
#include "ui/AppContext.h"
#include "ui/BoxTable.h"
#include "ui/DateEdit.h"
#include "ui/Dialogs.h"
#include "ui/FieldBinding.h"
#include "ui/InputRules.h"
#include "ui/WindowParts.h"

#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <cmath>

namespace zelmar {

namespace {

// The cost-centre box holds a number, else it is set to "0"; the whole code it stands for.
int costCentreCode(QLineEdit* box)
{
    const std::optional<double> number = parseNumber(box->text());
    if (!number || !std::isfinite(*number) || std::abs(*number) >= 2147483648.0) {
        box->setText(QStringLiteral("0"));
        return 0;
    }
    return int(*number);
}

} // namespace

TFormNFSaida::TFormNFSaida(AppContext& context, QWidget* parent) : Window(parent), context_(context)
{
    setObjectName(QStringLiteral("FormNFSaida"));
    setWindowTitle(QStringLiteral(".: Saida de Diversos Itens :."));

    const BoxTable header(
        this, nullptr,
        documentAndDateRows(QStringLiteral("Documento"))
            + QList<BoxRow>{
                {.objectName = QStringLiteral("Edit2"), .label = QStringLiteral("Histórico"), .maxLength = 30},
                {.objectName = QStringLiteral("Edit9"), .label = QStringLiteral("Centro de Custo"), .maxLength = 10},
                {.objectName = QStringLiteral("Edit6"), .label = QStringLiteral("Cliente"), .maxLength = 10}});
    edit7_ = header.at(0);
    maskEdit1_ = static_cast<DateEdit*>(header.at(1)); // made as a date box above
    edit2_ = header.at(2);
    edit9_ = header.at(3);
    edit6_ = header.at(4);
    edit9_->setText(QStringLiteral("0"));
    const BoxTable order(
        this, nullptr,
        {{.objectName = QStringLiteral("Edit8"), .label = QStringLiteral("Pedido Numero"), .maxLength = 10}});
    edit8_ = order.first();

    panel_ = new PendingListPanel(context, *this);
    chainEnter({edit6_, panel_->productBox()});
    label16_ = makeLabel(this, QStringLiteral("+"), QStringLiteral("Label16"));
    label4_ = makeLabel(this, QStringLiteral("Cliente"), QStringLiteral("Label4"));
    comboBox1_ = makeCostCentrePicker(this, context.connection(), edit9_, /*openWidth=*/210, [this] { Edit9Exit(); });
    onFocusOut(edit9_, [this] { Edit9Exit(); });
    onFocusOut(edit6_, [this] { Edit6Exit(); });
    QToolButton* pickClient = makeToolButton(this,
                                             {.objectName = QStringLiteral("SpeedButton2"),
                                              .caption = QStringLiteral("..."),
                                              .onClick = [this] { SpeedButton2Click(); },
                                              .hint = QStringLiteral("Procurar o cliente"),
                                              .takesFocus = false});

    const QList<QPushButton*> buttons =
        makeButtons(this,
                    {{QStringLiteral("BitBtn5"), QStringLiteral("&Imprimir"), [this] { BitBtn5Click(); }},
                     {QStringLiteral("BitBtn3"), QStringLiteral("&Processar Saida"), [this] { BitBtn3Click(); }},
                     {QStringLiteral("BitBtn2"), QStringLiteral("&Retornar"), [this] { reject(); },
                      QStringLiteral("Retornar ao menu principal")}});

    auto* headerForm = new QFormLayout;
    for (int row = 0; row < header.size(); ++row) {
        QLineEdit* box = header.at(row);
        auto* line = new QHBoxLayout;
        line->addWidget(box);
        if (box == edit9_) {
            line->addWidget(comboBox1_);
            line->addWidget(label16_, 1);
        } else if (box == edit6_) {
            line->addWidget(pickClient);
            line->addWidget(label4_, 1);
        }
        headerForm->addRow(header.labelAt(row), line);
    }
    headerForm->addRow(order.labelAt(0), edit8_);

    panel_->layOutWindow(QStringLiteral("| Saida de Mercadoria l |"), headerForm, nullptr, buttons);
    resize(860, 600);

    giveFocus(edit7_);
}

void TFormNFSaida::Edit9Exit()
{
    const std::optional<QString> name = costCentreName(context_.connection(), costCentreCode(edit9_));
    if (!name)
        edit9_->setText(QStringLiteral("0"));
    label16_->setText(name.value_or(QStringLiteral("+")));
}

std::optional<QString> TFormNFSaida::namedClient() const
{
    const std::optional<int> code = codeNumber(edit6_->text());
    return code ? clientName(context_.connection(), *code) : std::nullopt;
}

void TFormNFSaida::Edit6Exit()
{
    // A blank box, or 0, names no client.
    if (edit6_->text().trimmed().isEmpty() || codeNumber(edit6_->text()) == 0) {
        label4_->setText(QStringLiteral("Cliente"));
        return;
    }
    if (const std::optional<QString> name = namedClient()) {
        label4_->setText(*name);
        return;
    }
    context_.dialogs.message(this, QStringLiteral("        Cliente não Localizado          "));
    giveFocus(edit6_);
}

void TFormNFSaida::SpeedButton2Click()
{
    TFormBusca search(context_, this);
    context_.dialogs.exec(search);
    if (!context_.session.selectedCode.isEmpty())
        edit6_->setText(context_.session.selectedCode);
    giveFocus(edit6_); // the pick ready for typing over
}

void TFormNFSaida::BitBtn5Click()
{
    reports::IssueOrderTexts texts;
    const int costCentre = costCentreCode(edit9_);
    texts.costCentreLine = QStringLiteral("C CUSTO: ") + edit9_->text().trimmed() + QLatin1Char(' ')
        + costCentreName(context_.connection(), costCentre).value_or(QString());
    texts.observationLine =
        edit2_->text() + QStringLiteral("  Doc:") + edit7_->text() + QStringLiteral(" Pedido:") + edit8_->text();
    const QDateTime now = QDateTime::currentDateTime();
    texts.dateLine = QStringLiteral("DATA:") + formatShortDate(now.date()) + QStringLiteral(" Hora:")
        + now.time().toString(QStringLiteral("HH:mm:ss"));
    if (const std::optional<QString> name = namedClient()) {
        texts.clientLine = QStringLiteral("CLIENTE: ") + edit6_->text().trimmed() + QLatin1Char(' ') + *name;
        texts.secondSignature = *name;
    }
    reports::previewReport(
        context_.dialogs,
        reports::issueOrderLayout(panel_->lines().rows(), companyAddress(context_.connection()), texts), this);
}

void TFormNFSaida::BitBtn3Click()
{
    const int costCentre = costCentreCode(edit9_);
    const std::optional<int> clientCode = codeNumber(edit6_->text());
    if (!clientCode)
        edit6_->setText(QStringLiteral("0"));
    const std::optional<QDate> date = postingDate(maskEdit1_, context_.dialogs, this);
    if (!date)
        return;
    const QString document = edit7_->text();
    PostingRequest issue;
    issue.kind = PostingKind::IssueLine;
    issue.date = *date;
    issue.history = issueHistory(document, edit2_->text());
    issue.client = clientCode.value_or(0);
    issue.costCentre = costCentre;
    issue.document = codeNumber(document);
    const ListPostingOutcome outcome = panel_->post(issue);
    if (panel_->tellIfRefused(outcome))
        return;
    panel_->clearProduct();
    edit2_->clear();
    edit6_->clear();
    label4_->setText(QStringLiteral("Cliente"));
    edit7_->clear();
    maskEdit1_->setDate(QDate());
    giveFocus(edit7_);
}

} // namespace zelmar
