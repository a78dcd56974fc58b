/*
 * Runs a stock count from opening to posting. The window is in one of two states, told by
 * countNumber_: showNoCount() empties it and leaves only the opening controls on, showCount()
 * fills it from a count read from the database and turns the counting controls on. Entries go by
 * code and then quantity, are written at once, and then shown in the lists. Since other
 * workstations may work on the same count, review and posting read it again first, and a count
 * found closed sends the window back to the first state.
 */
#include "reports/UnitContagem.h"

#include "core/NumberFormat.h"
#include "core/ProductCode.h"
#include "data/StockLookups.h"
#include "ledger/StockCount.h"
#include "reports/ReportInputs.h"
#include "reports/ReportRun.h"
#include "reports/StockCountLists.h"
#include "reports/definitions/CompanyHeader.h"
#include "reports/definitions/StockCountReviewLayout.h"
#include "ui/AppContext.h"
#include "ui/BoxTable.h"
#include "ui/BoxValues.h"
#include "ui/DateEdit.h"
#include "ui/Dialogs.h"
#include "ui/InputRules.h"
#include "ui/WindowParts.h"
#include "ui/WriteRefusal.h"

#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace zelmar {

namespace {

// kNotFound answers a code that no product has, kNotInCount a product that exists but is outside
// the open count.
const QString kNotFound = QStringLiteral("        Produto Nao Localizado          ");
const QString kNotInCount = QStringLiteral("    Produto nao pertence a esta contagem    ");
// Quantities show one to three decimals, with the same pattern as the grids; money values show
// two.
QString quantityText(double value) { return formatNumber(QStringLiteral("##,##0.0##"), value); }
QString valueText(double value) { return formatNumber(QStringLiteral("##,##0.00"), value); }

// The first two arg() calls fill %1 and %2, and the last, given two texts, fills %3 and %4
// together. For count 12 with 3 differences, "12" and "3" go in first, then surplus and shortage.
QString postQuestion(const StockCountHeader& header, const StockCountTotals& totals)
{
    QString text = QStringLiteral("Lançar os ajustes da contagem nº %1?\n\n"
                                  "Produtos com diferença: %2\nSobra: %3\nFalta: %4")
                       .arg(header.number)
                       .arg(totals.adjusted)
                       .arg(valueText(totals.surplus), valueText(totals.shortage));
    // Said only when products are left uncounted, so that the operator knows before answering that
    // posting leaves them as they are.
    if (totals.uncounted > 0)
        text += QStringLiteral("\n\nProdutos não contados (ficam como estão): %1").arg(totals.uncounted);
    return text;
}

} // namespace

// Makes the widgets first, then the layouts, and sets the starting state last.
TFormContagem::TFormContagem(AppContext& context, QWidget* parent) : Window(parent), context_(context)
{
    setObjectName(QStringLiteral("FormContagem"));
    setWindowTitle(QStringLiteral("Contagem e Ajuste de Estoque"));

    groupBox_ = new QComboBox(this);
    groupBox_->setObjectName(QStringLiteral("ComboBox1"));
    reports::fillGroupCombo(groupBox_, context.connection(), QStringLiteral(" - "));
    const BoxTable dateRow(this, nullptr,
                           {{.objectName = QStringLiteral("MaskEdit1"),
                             .label = QStringLiteral("Data da Contagem"),
                             .hint = QStringLiteral("Data em que o estoque foi contado (hoje ou antes)"),
                             .makeBox = dateBoxIn(dateBox_)}});
    // Proposes today for a new count; once a count is open, showCount() puts that count's own date
    // here.
    dateBox_->setDate(QDate::currentDate());
    openButton_ = makeButton(this,
                             {.objectName = QStringLiteral("BitBtn1"),
                              .caption = QStringLiteral("&Abrir Contagem"),
                              .onClick = [this] { openClicked(); },
                              .hint = QStringLiteral("Abrir uma contagem do grupo, ou continuar a que está aberta")});
    chainEnter({groupBox_, dateBox_, openButton_});
    countLabel_ = makeHeading(this, QStringLiteral("Nenhuma contagem aberta"), QStringLiteral("Label1"));

    // Enter does not simply move on from these two boxes: the handlers wired below check the entry
    // and decide where the focus goes.
    const BoxTable entry(
        this, nullptr,
        {{.objectName = QStringLiteral("Edit1"),
          .label = QStringLiteral("Código"),
          .rules = {.upperCase = true},
          .hint = QStringLiteral("Código do produto, digitado ou lido pelo leitor de código de barras"),
          .maxLength = 14,
          .enterMovesOn = false,
          .keepIn = &codeBox_},
         {.objectName = QStringLiteral("Edit2"),
          .label = QStringLiteral("Quantidade"),
          .rules = {.dotToComma = true},
          .hint = QStringLiteral("Quantidade contada; um produto contado de novo soma"),
          .enterMovesOn = false,
          .keepIn = &quantityBox_}});
    onEnterKey(codeBox_, [this] { codeEntered(); });
    onEnterKey(quantityBox_, [this] { quantityEntered(); });
    productLabel_ = makeLabel(this, QString(), QStringLiteral("Label2"));
    noticeLabel_ = makeLabel(this, QString(), QStringLiteral("Label3"));

    lists_ = new StockCountLists(this);

    zeroButton_ = makeButton(this,
                             {.objectName = QStringLiteral("BitBtn2"),
                              .caption = QStringLiteral("&Zerar Não Contados"),
                              .onClick = [this] { zeroUncountedClicked(); },
                              .hint = QStringLiteral("Contar como 0 todos os produtos ainda não contados")});
    reviewButton_ = makeButton(this,
                               {.objectName = QStringLiteral("BitBtn3"),
                                .caption = QStringLiteral("Re&visar"),
                                .onClick = [this] { reviewClicked(); },
                                .hint = reports::printButtonHint()});
    postButton_ = makeButton(this,
                             {.objectName = QStringLiteral("BitBtn4"),
                              .caption = QStringLiteral("&Lançar Ajustes"),
                              .onClick = [this] { postClicked(); },
                              .hint = QStringLiteral("Lançar no estoque as diferenças da contagem")});
    QPushButton* back = makeButton(this,
                                   {.objectName = QStringLiteral("BitBtn5"),
                                    .caption = QStringLiteral("&Retornar"),
                                    .onClick = [this] { close(); },
                                    .hint = QStringLiteral("Retornar ao menu principal; a contagem continua aberta")});
    setEscapeButton(back);

    // One form, so that every label stands in one column; the boxes as wide as what they take.
    const int digit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    dateBox_->setMaximumWidth(12 * digit);
    codeBox_->setMaximumWidth(18 * digit);
    quantityBox_->setMaximumWidth(14 * digit);
    auto* dateAndOpen = new QHBoxLayout;
    dateAndOpen->addWidget(dateBox_);
    dateAndOpen->addWidget(openButton_);
    dateAndOpen->addStretch(1);
    auto* codeAndName = new QHBoxLayout;
    codeAndName->addWidget(codeBox_);
    codeAndName->addWidget(productLabel_, 1);
    auto* form = new QFormLayout;
    form->addRow(makeLabel(this, QStringLiteral("Grupo/Familia")), groupBox_);
    form->addRow(dateRow.labelAt(0), dateAndOpen);
    form->addRow(QString(), countLabel_);
    form->addRow(entry.labelAt(0), codeAndName);
    form->addRow(entry.labelAt(1), quantityBox_);
    form->addRow(QString(), noticeLabel_);
    auto* lists = new QGridLayout;
    lists->addWidget(makeHeading(this, QStringLiteral("Contados")), 0, 0);
    lists->addWidget(makeHeading(this, QStringLiteral("Não contados")), 0, 1);
    lists->addWidget(lists_->countedGrid(), 1, 0);
    lists->addWidget(lists_->uncountedGrid(), 1, 1);
    // The counted list gets three fifths of the width, as it has five columns against the three of
    // the other.
    lists->setColumnStretch(0, 3);
    lists->setColumnStretch(1, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(lists, 1);
    layout->addLayout(makeButtonRow({zeroButton_, reviewButton_, postButton_, back}, RowAlignment::Right));
    resize(900, 600);

    // Must follow the making of all the parts, since it empties the boxes, labels and lists and
    // switches the buttons.
    showNoCount();
    setInitialFocus(groupBox_);
}

// Back to the state without a count. The group and the date keep what they held, ready for the
// next opening. Whoever still needs the number must use it before this call, which drops it.
void TFormContagem::showNoCount()
{
    countNumber_.reset();
    lists_->clear();
    countLabel_->setText(QStringLiteral("Nenhuma contagem aberta"));
    productLabel_->clear();
    noticeLabel_->clear();
    codeBox_->clear();
    quantityBox_->clear();
    enableCounting(false);
    // Only after enableCounting(false): the group box was off while a count was open, and a
    // disabled widget cannot take the focus.
    giveFocus(groupBox_);
}

// Refills the lists from a count just read and takes its number. The notice label is left alone,
// so that a notice set before this call, as openClicked() does, stays on screen.
void TFormContagem::showCount(const StockCount& count)
{
    countNumber_ = count.header.number;
    lists_->show(count.lines);
    countLabel_->setText(countTitle(count.header));
    dateBox_->setDate(count.header.date);
    enableCounting(true);
    giveFocus(codeBox_);
}

// While a count is open its group and date stay as they are; without one there is nothing to count.
void TFormContagem::enableCounting(bool counting)
{
    // The two sets are switched in opposite ways, so one is on whenever the other is off. The
    // return button is in neither and works in both states.
    const QList<QWidget*> opening{groupBox_, dateBox_, openButton_};
    const QList<QWidget*> countingParts{codeBox_, quantityBox_, zeroButton_, reviewButton_, postButton_};
    for (QWidget* widget : opening)
        widget->setEnabled(!counting);
    for (QWidget* widget : countingParts)
        widget->setEnabled(counting);
}

// Reads the count afresh and gives nullopt when it is not there or no longer open. It says nothing
// to the operator, which suits callers that must wait with the message or have already given one;
// currentCount() adds the message. countNumber_ must be set.
std::optional<StockCount> TFormContagem::openCount()
{
    std::optional<StockCount> count = readStockCount(context_.connection(), *countNumber_);
    if (count && !count->header.open)
        count.reset();
    return count;
}

// Posted on another workstation meanwhile: nothing is left to count here.
void TFormContagem::tellCountClosed()
{
    // The message needs the number, so it comes before showNoCount() resets it.
    context_.dialogs.message(this, countAlreadyPostedText(*countNumber_));
    showNoCount();
}

// On nullopt the operator has been told and the window is already without a count, so the caller
// has only to stop.
std::optional<StockCount> TFormContagem::currentCount()
{
    std::optional<StockCount> count = openCount();
    if (!count)
        tellCountClosed();
    return count;
}

// Carries on the group's open count or opens a new one; either way countNumber_ is set first,
// because currentCount() reads by it.
void TFormContagem::openClicked()
{
    const QString group = reports::selectedGroup(groupBox_);
    Connection& connection = context_.connection();
    // A group's open count is carried on, by whoever opened it and on whichever workstation.
    if (const std::optional<StockCountHeader> open = openStockCountOf(connection, group)) {
        countNumber_ = open->number;
        noticeLabel_->setText(QStringLiteral("Contagem nº %1 continuada.").arg(open->number));
    } else {
        // The date matters only for a new count; one carried on keeps its own, whatever the box
        // says. Without a date nothing is opened.
        const std::optional<QDate> date = dateInBox(dateBox_, context_.dialogs, this);
        if (!date)
            return;
        try {
            countNumber_ = openStockCount(connection, group, *date, context_.session.operatorName);
        } catch (const StockCountRefused& refused) {
            // countNumber_ is still unset here, so the window stays as it was, with the focus on
            // the group for another choice.
            context_.dialogs.message(this, refused.text());
            giveFocus(groupBox_);
            return;
        }
        noticeLabel_->setText(QStringLiteral("Contagem nº %1 aberta.").arg(*countNumber_));
    }
    // Both ways end in the same fresh read, so the lists also show what was already counted in a
    // count carried on.
    if (const std::optional<StockCount> count = currentCount())
        showCount(*count);
}

// The code stays in its box to be corrected; only the name of the earlier product goes, as it no
// longer belongs to the code.
void TFormContagem::refuseCode(const QString& text)
{
    productLabel_->clear();
    context_.dialogs.message(this, text);
    giveFocus(codeBox_);
}

// Checks the code against the lists on screen and moves on to the quantity. An empty code does
// nothing and leaves the focus where it is.
void TFormContagem::codeEntered()
{
    const QString code = normaliseProductCode(codeBox_->text());
    // Written back so that the operator sees the very code that is looked up.
    codeBox_->setText(code);
    if (code.isEmpty())
        return;
    if (const StockCountLine* line = lists_->lineOf(code)) {
        productLabel_->setText(line->name);
        giveFocus(quantityBox_);
        return;
    }
    // The database is asked only for a code missing from both lists, to choose between the two
    // messages.
    refuseCode(findProduct(context_.connection(), code) ? kNotInCount : kNotFound);
}

// Adds the quantity to the product's count. The code is read and looked up again, because it may
// have been changed after its own Enter, or never confirmed.
void TFormContagem::quantityEntered()
{
    const QString code = normaliseProductCode(codeBox_->text());
    if (!lists_->lineOf(code)) {
        // An empty code just sends the focus back; any other goes through codeEntered(), which
        // tells the operator what is wrong with it. The quantity typed stays.
        if (code.isEmpty())
            giveFocus(codeBox_);
        else
            codeEntered();
        return;
    }
    // Nothing has been written yet, so an entry without a usable number leaves both boxes and the
    // count unchanged.
    const std::optional<double> quantity = numberInBox(quantityBox_, context_.dialogs, this, NumberRule::Required);
    if (!quantity)
        return;
    CountedQuantity result;
    try {
        result = addCountedQuantity(context_.connection(), *countNumber_, code, *quantity);
    } catch (const StockCountRefused& refused) {
        // A refusal at this point ends the work on this count here: the window goes back to having
        // none open.
        context_.dialogs.message(this, refused.text());
        showNoCount();
        return;
    }
    // The outcome comes from the write, not from the lists, which may be older than the database.
    // The last two cases return before the lists are touched and before the boxes are cleared.
    switch (result.outcome) {
    case CountedOutcome::Counted:
        noticeLabel_->setText(QStringLiteral("%1 contado: %2").arg(code, quantityText(result.total)));
        break;
    case CountedOutcome::CountedAgain:
        // Shows the sum so that a product counted twice by mistake is noticed: 5 before and 3 now
        // reads as 5 + 3 = 8.
        noticeLabel_->setText(
            QStringLiteral("%1 já estava contado: %2 + %3 = %4")
                .arg(code, quantityText(result.before), quantityText(*quantity), quantityText(result.total)));
        break;
    case CountedOutcome::NotInCount: refuseCode(kNotInCount); return;
    case CountedOutcome::UnknownProduct: refuseCode(kNotFound); return;
    }
    // Takes the total the write returned, not the quantity typed: after 5 + 3 the line must show
    // 8. The boxes are then emptied for the next code.
    lists_->showCounted(code, result.total);
    codeBox_->clear();
    quantityBox_->clear();
    productLabel_->clear();
    giveFocus(codeBox_);
}

// Counts every product still waiting as 0, after a question; answering no leaves the count
// untouched.
void TFormContagem::zeroUncountedClicked()
{
    // The number on screen, taken now because refilling the lists further down changes it.
    const int waiting = lists_->uncountedCount();
    if (waiting == 0) {
        context_.dialogs.message(this, QStringLiteral("Todos os produtos já foram contados."));
        return;
    }
    if (!context_.dialogs.question(this, QStringLiteral("Contar como 0 os %1 produtos não contados?").arg(waiting)))
        return;
    try {
        setUncountedToZero(context_.connection(), *countNumber_);
    } catch (const StockCountRefused& refused) {
        context_.dialogs.message(this, refused.text());
        showNoCount();
        return;
    }
    // One write may change many lines, so the whole count is read again instead of moving them one
    // by one.
    if (const std::optional<StockCount> count = currentCount())
        showCount(*count);
    noticeLabel_->setText(QStringLiteral("%1 produto(s) contado(s) como 0.").arg(waiting));
}

// Previews the count as the database holds it now, not as the lists show it.
void TFormContagem::reviewClicked()
{
    // Carries the finding out of the builder. Calling currentCount() inside would switch the
    // review button off during the run, and runReport() would then switch it on again as it ends,
    // with no count open.
    bool closed = false;
    reports::runReport(
        context_.dialogs, reviewButton_, reports::ReportOutput::Preview,
        [this, &closed]() -> std::optional<reports::ReportLayout> {
            const std::optional<StockCount> count = openCount();
            closed = !count;
            if (closed)
                return std::nullopt;
            Connection& connection = context_.connection();
            return reports::stockCountReviewLayout(*count, readGroups(connection), reports::readCompanyRow(connection),
                                                   QDateTime::currentDateTime());
        },
        this);
    // Once the run has given the button back, so that the window closes the count's parts after it.
    if (closed)
        tellCountClosed();
}

// Posts the differences after the operator has agreed to the totals. A count closed meanwhile has
// been reported by currentCount(), and nothing is asked.
void TFormContagem::postClicked()
{
    const std::optional<StockCount> count = currentCount();
    if (!count)
        return;
    if (!context_.dialogs.question(this, postQuestion(count->header, countTotals(count->lines))))
        return;
    StockPosting posting(context_.connection());
    try {
        // Posts the same count whose totals the question showed, not a newer reading of it.
        const StockCountTotals posted = postStockCount(posting, *count, context_.session.operatorName);
        context_.dialogs.message(
            this,
            QStringLiteral("Contagem nº %1 lançada: %2 ajuste(s).").arg(count->header.number).arg(posted.adjusted));
        // A posted count takes no more entries, so the window is ready for the next opening.
        showNoCount();
    } catch (const StockCountRefused& refused) {
        // The refusal has been said, so the quiet openCount() is used: a count still open is shown
        // afresh, and one that is not leaves the window empty without a second message.
        context_.dialogs.message(this, refused.text());
        if (const std::optional<StockCount> current = openCount())
            showCount(*current);
        else
            showNoCount();
    } catch (const ZelmarError& error) {
        // Here the lists and countNumber_ stay as they were, so the operator can try to post
        // again.
        tellWriteRefused(context_.dialogs, this,
                         QStringLiteral("Os ajustes da contagem nº %1 não foram lançados.").arg(count->header.number),
                         error);
    }
}

} // namespace zelmar
