/*
 * Holds the small input rules that report windows share: hints, Enter order, date checks, the
 * group list, the radio choices and the progress arithmetic. The make functions and their readers
 * belong together, because a reader interprets the item index by the order in which the items were
 * given. A failed date or an undefined progress value comes back as nullopt, and the caller then
 * stops or leaves the bar alone.
 */
#include "reports/ReportInputs.h"

#include "core/DateText.h"
#include "core/NumberFormat.h"
#include "core/Routines.h"
#include "data/GroupList.h"
#include "ui/DateEdit.h"
#include "ui/Dialogs.h"
#include "ui/InputRules.h"
#include "ui/RadioGroup.h"

#include <QComboBox>
#include <QProgressBar>

namespace zelmar::reports {

QString periodHint()
{
    return QStringLiteral("Informar o periodo em que o sistema deva\rGerar o balancete, pode ser de qualquer\rperiodo");
}

QString printButtonHint()
{
    return QStringLiteral("Imprimir Relatorio\rCaso haja problema com a impressão\r"
                          "talves seja necessario configurar a impressora\rno menu \"Configuração da impressora\"");
}

void wirePeriodEnter(DateEdit* first, DateEdit* second, QWidget* next)
{
    moveOnEnter(first, second);
    moveOnEnter(second, next);
}

std::optional<QDate> readReportDate(DateEdit* edit, DateMessage style, Dialogs& dialogs, QWidget* parent,
                                    DateEdit* firstDate)
{
    // A valid date returns at once; `style` matters only for a failed one.
    if (const auto date = edit->date())
        return date;
    switch (style) {
    case DateMessage::WrongDate:
        dialogs.message(parent, QStringLiteral("      data informada errada...      "));
        break;
    case DateMessage::InformDate:
        dialogs.message(parent, QStringLiteral("   Informar a data      "));
        break;
    case DateMessage::ErrorInDates:
        dialogs.message(parent, QStringLiteral("Erro em uma das datas ") + notADateText(edit->text()));
        // Of the styles, only this one moves the focus: to the first date of a period if given,
        // otherwise to the box itself.
        giveFocus(firstDate ? firstDate : edit);
        break;
    case DateMessage::Silent:
        break;
    }
    return std::nullopt;
}

std::optional<Period> readReportPeriod(DateEdit* first, DateEdit* second, Dialogs& dialogs, QWidget* parent)
{
    // A bad first date ends the check, so the operator gets one message at a time. An error in
    // either box sends the focus to the first.
    const auto from = readReportDate(first, DateMessage::ErrorInDates, dialogs, parent, first);
    if (!from)
        return std::nullopt;
    const auto to = readReportDate(second, DateMessage::ErrorInDates, dialogs, parent, first);
    if (!to)
        return std::nullopt;
    return Period{*from, *to};
}

void fillGroupCombo(QComboBox* combo, Connection& connection, const QString& separator)
{
    // Clearing first lets the list be filled again without duplicates.
    combo->clear();
    combo->addItem(QStringLiteral("000000") + separator + QStringLiteral("Todos"));
    for (const GroupEntry& group : readGroups(connection))
        combo->addItem(formatNumber(QStringLiteral("000000"), group.code) + separator + group.name);
    combo->setCurrentIndex(0);
}

QString selectedGroup(const QComboBox* combo) { return combo->currentText().left(6); }

RadioGroup* makeOutputChoice(const QString& caption, QWidget* parent)
{
    // Preview is preselected; `printsDirectly` depends on the printer being item 0.
    return new RadioGroup(caption, {QStringLiteral("Impressora"), QStringLiteral("Video/Impressora")}, 1, parent);
}

bool printsDirectly(const RadioGroup* outputChoice) { return outputChoice->itemIndex() == 0; }

ReportOutput chosenOutput(const RadioGroup* outputChoice)
{
    return printsDirectly(outputChoice) ? ReportOutput::Printer : ReportOutput::Preview;
}

RadioGroup* makeValueBasis(const ValueBasisTexts& texts, int selected, QWidget* parent)
{
    return new RadioGroup(texts.caption, texts.items, selected, parent);
}

ValueBasis valueBasisOf(const RadioGroup* group)
{
    // The caller's items must stand in the order cost, sale, average; an index other than 1 or 2
    // counts as cost.
    switch (group->itemIndex()) {
    case 1: return ValueBasis::Sale;
    case 2: return ValueBasis::Average;
    default: return ValueBasis::Cost;
    }
}

RadioGroup* makePrintOrder(QWidget* parent)
{
    return new RadioGroup(QStringLiteral("| Ordem de Impressao |"), {QStringLiteral("Codigo"), QStringLiteral("Alfabetica")},
                          0, parent);
}

bool ordersByName(const RadioGroup* printOrder) { return printOrder->itemIndex() == 1; }

std::optional<int> progressValue(int recordNumber, int recordCount)
{
    // Record 5 of 11 gives 50000 / 1000 = 50. A single record makes the divisor 0 and has no
    // value. The wide type is needed because the product would overflow a 32-bit int from record
    // 214749 on.
    const long long divisor = (static_cast<long long>(recordCount) - 1) * 100;
    if (divisor == 0)
        return std::nullopt;
    return int((static_cast<long long>(recordNumber) * 10000) / divisor);
}

void showProgress(QProgressBar* bar, int recordNumber, int recordCount)
{
    if (const auto value = progressValue(recordNumber, recordCount)) {
        bar->setValue(*value);
        // Paints at once, as a loop over rows may not return to the event loop for a while.
        bar->repaint();
    }
}

} // namespace zelmar::reports
