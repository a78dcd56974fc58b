/*
 * Issues many products in one go: a header with document, date, history, cost centre and client is
 * combined with each line of the pending list to make a posting request. The panel owns the lines
 * and runs the posting, while this window checks the header boxes and shows the names behind the
 * cost centre and client codes. Printing and processing both read the boxes afresh and put "0" in
 * a cost-centre box that holds no usable number. The order number goes only to the printed order,
 * not into the posting header.
 */
#include "stock/UnitNFSaida.h"

#include "core/NumberFormat.h"
#include "core/RegisterCode.h"
#include "data/StockLookups.h"
#include "ledger/ListPosting.h"
#include "registers/UnitBusca.h"
#include "reports/preview/ReportPreview.h"
#include "stock/CostCentrePicker.h"
#include "stock/IssueOrderLayout.h"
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
    // The range is tested before the cast because converting a double that int cannot hold is
    // undefined in C++. The bound is 2^31: 2147483647 passes, 2147483648 becomes 0, and so does
    // -2147483648.
    if (!number || !std::isfinite(*number) || std::abs(*number) >= 2147483648.0) {
        box->setText(QStringLiteral("0"));
        return 0;
    }
    // The cast drops any fraction: 12.7 gives 12, while the box keeps its text.
    return int(*number);
}

} // namespace

// Boxes and name labels are made before the picker and the focus handlers, since costCentreLeft()
// and clientLeft() write to them.
TFormNFSaida::TFormNFSaida(AppContext& context, QWidget* parent) : Window(parent), context_(context)
{
    setObjectName(QStringLiteral("FormNFSaida"));
    setWindowTitle(QStringLiteral(".: Saida de Diversos Itens :."));

    const BoxTable header(this, nullptr,
                          documentAndDateRows(QStringLiteral("Documento"), documentBox_, dateBox_)
                              + QList<BoxRow>{{.objectName = QStringLiteral("Edit2"),
                                               .label = QStringLiteral("Histórico"),
                                               .maxLength = 30,
                                               .keepIn = &historyBox_},
                                              {.objectName = QStringLiteral("Edit9"),
                                               .label = QStringLiteral("Centro de Custo"),
                                               .maxLength = 10,
                                               .keepIn = &costCentreBox_},
                                              {.objectName = QStringLiteral("Edit6"),
                                               .label = QStringLiteral("Cliente"),
                                               .maxLength = 10,
                                               .keepIn = &clientBox_}});
    // Starts at the same "0" that costCentreLeft() falls back to for an unknown centre.
    costCentreBox_->setText(QStringLiteral("0"));
    QLabel* orderNumberLabel = nullptr;
    const BoxTable order(this, nullptr,
                         {{.objectName = QStringLiteral("Edit8"),
                           .label = QStringLiteral("Pedido Numero"),
                           .maxLength = 10,
                           .keepIn = &orderNumberBox_,
                           .keepLabelIn = &orderNumberLabel}});

    panel_ = new PendingListPanel(context, *this);
    chainEnter({clientBox_, panel_->productBox()});
    costCentreNameLabel_ = makeLabel(this, QStringLiteral("+"), QStringLiteral("Label16"));
    clientNameLabel_ = makeLabel(this, QStringLiteral("Cliente"), QStringLiteral("Label4"));
    // The picker is given the cost-centre box and the same handler as leaving that box, so a
    // picked centre and a typed one go through one lookup.
    costCentrePicker_ = makeCostCentrePicker(this, context.connection(), costCentreBox_, /*openWidth=*/210,
                                             [this] { costCentreLeft(); });
    onFocusOut(costCentreBox_, [this] { costCentreLeft(); });
    onFocusOut(clientBox_, [this] { clientLeft(); });
    // The button takes no focus, so clicking it does not itself make the client box run
    // clientLeft() on a half-typed code.
    QToolButton* pickClient = makeToolButton(this,
                                             {.objectName = QStringLiteral("SpeedButton2"),
                                              .caption = QStringLiteral("..."),
                                              .onClick = [this] { clientSearchClicked(); },
                                              .hint = QStringLiteral("Procurar o cliente"),
                                              .takesFocus = false});

    const QList<QPushButton*> buttons =
        makeButtons(this,
                    {{QStringLiteral("BitBtn5"), QStringLiteral("&Imprimir"), [this] { printClicked(); }},
                     {QStringLiteral("BitBtn3"), QStringLiteral("&Processar Saida"), [this] { processClicked(); }},
                     {QStringLiteral("BitBtn2"), QStringLiteral("&Retornar"), [this] { reject(); },
                      QStringLiteral("Retornar ao menu principal")}});

    auto* headerForm = new QFormLayout;
    for (int row = 0; row < header.size(); ++row) {
        QLineEdit* box = header.at(row);
        auto* line = new QHBoxLayout;
        line->addWidget(box);
        // Only these two rows carry extra widgets; the stretch of 1 gives the name labels the
        // spare width.
        if (box == costCentreBox_) {
            line->addWidget(costCentrePicker_);
            line->addWidget(costCentreNameLabel_, 1);
        } else if (box == clientBox_) {
            line->addWidget(pickClient);
            line->addWidget(clientNameLabel_, 1);
        }
        headerForm->addRow(header.labelAt(row), line);
    }
    headerForm->addRow(orderNumberLabel, orderNumberBox_);

    // The null argument stands where the goods receipt window passes its order row; here the order
    // number is already a row of the header form.
    panel_->layOutWindow(QStringLiteral("| Saida de Mercadoria l |"), headerForm, nullptr, buttons);
    resize(860, 600);

    giveFocus(documentBox_);
}

// Corrects silently, with no message and no return of the focus. A text that is no number becomes
// 0 before the lookup; a code with no name, say 12, puts "0" in the box and "+" in the label.
void TFormNFSaida::costCentreLeft()
{
    const std::optional<QString> name = costCentreName(context_.connection(), costCentreCode(costCentreBox_));
    if (!name)
        costCentreBox_->setText(QStringLiteral("0"));
    costCentreNameLabel_->setText(name.value_or(QStringLiteral("+")));
}

// Gives nullopt both for text that is no code and for a code without a client, so callers that
// must tell these apart have to parse the box themselves.
std::optional<QString> TFormNFSaida::namedClient() const
{
    const std::optional<int> code = codeNumber(clientBox_->text());
    return code ? clientName(context_.connection(), *code) : std::nullopt;
}

// An unreadable code is not equal to 0 in the optional comparison, so "abc" passes the first test
// and ends in the message, while "0" and blank only reset the label.
void TFormNFSaida::clientLeft()
{
    // A blank box, or 0, names no client.
    if (clientBox_->text().trimmed().isEmpty() || codeNumber(clientBox_->text()) == 0) {
        clientNameLabel_->setText(QStringLiteral("Cliente"));
        return;
    }
    if (const std::optional<QString> name = namedClient()) {
        clientNameLabel_->setText(*name);
        return;
    }
    // The typed text stays in the box for correction.
    context_.dialogs.message(this, QStringLiteral("        Cliente não Localizado          "));
    giveFocus(clientBox_);
}

void TFormNFSaida::clientSearchClicked()
{
    // Setting the text does not look up the name; clientLeft() does that when the focus leaves the
    // box. A cancelled search changes nothing.
    if (const std::optional<int> picked = pickClient(context_, this))
        clientBox_->setText(QString::number(*picked));
    giveFocus(clientBox_); // the pick ready for typing over
}

void TFormNFSaida::printClicked()
{
    const int costCentre = costCentreCode(costCentreBox_); // a box that holds no number shows "0" from here
    // Gathered after costCentreCode() because the cost centre is printed from the box text. An
    // unknown centre prints an empty name, while a missing client name is passed on as nullopt for
    // the layout to handle.
    const reports::IssueOrderTexts texts = reports::issueOrderTexts(
        {.costCentre = costCentreBox_->text(),
         .costCentreName = costCentreName(context_.connection(), costCentre).value_or(QString()),
         .history = historyBox_->text(),
         .document = documentBox_->text(),
         .order = orderNumberBox_->text(),
         .client = clientBox_->text(),
         .clientName = namedClient(),
         .printed = QDateTime::currentDateTime()});
    reports::previewReport(
        context_.dialogs,
        reports::issueOrderLayout(panel_->lines().rows(), companyAddress(context_.connection()), texts), this);
}

// Settles the cost centre and client first, then the date, and posts only when all three are
// ready. Blank or unreadable client text becomes 0, in the box as well as in the header.
void TFormNFSaida::processClicked()
{
    const int costCentre = costCentreCode(costCentreBox_);
    const std::optional<int> clientCode = codeNumber(clientBox_->text());
    if (!clientCode)
        clientBox_->setText(QStringLiteral("0"));
    const std::optional<QDate> date = postingDate(dateBox_, context_.dialogs, this);
    // Nothing has been posted at this point, and the boxes keep their contents.
    if (!date)
        return;
    const IssueHeader header{.date = *date,
                             .document = documentBox_->text(),
                             .history = historyBox_->text(),
                             .costCentre = costCentre,
                             .client = clientCode.value_or(0)};
    // The header is captured by reference and shared by every line, so the request must be built
    // while post() is running.
    const ListPostingOutcome outcome =
        panel_->post([&](const PendingLine& line) { return issueLineRequest(header, line); });
    // On a refusal the header stays as typed for another try with the lines still pending.
    if (panel_->tellIfRefused(outcome))
        return;
    // Cost centre and order number are left in place and carry over to the next issue.
    panel_->clearProduct();
    historyBox_->clear();
    clientBox_->clear();
    // Clearing the box does not run clientLeft(), so the label is reset by hand to its starting
    // text.
    clientNameLabel_->setText(QStringLiteral("Cliente"));
    documentBox_->clear();
    dateBox_->setDate(QDate());
    giveFocus(documentBox_);
}

} // namespace zelmar
