#pragma once

#include "reports/ReportRun.h"
#include "reports/definitions/ReportValues.h"

#include <QDate>
#include <QString>

#include <optional>

class QComboBox;
class QProgressBar;
class QWidget;

namespace zelmar {
class Connection;
class DateEdit;
class Dialogs;
class RadioGroup;
} // namespace zelmar

namespace zelmar::reports {

// Hints of the report windows (lines separated by carriage returns, as the windows show them).
QString periodHint();
QString printButtonHint();

// Enter in the first date moves to the second, Enter in the second to `next`.
void wirePeriodEnter(DateEdit* first, DateEdit* second, QWidget* next);

// What a report says about a date its parser refuses.
enum class DateMessage {
    WrongDate,    // "      data informada errada...      "
    InformDate,   // "   Informar a data      "
    ErrorInDates, // "Erro em uma das datas" and the parser's text; the focus goes back to the first date
    Silent,
};
// The typed date, or nullopt after the report's message.
std::optional<QDate> readReportDate(DateEdit* edit, DateMessage style, Dialogs& dialogs, QWidget* parent,
                                    DateEdit* firstDate = nullptr);

struct Period {
    QDate from;
    QDate to;
};
// The period of two date boxes, the first read first; a box without a date is said ("Erro em uma das datas")
// with the focus back on the first box, and nullopt comes back.
std::optional<Period> readReportPeriod(DateEdit* first, DateEdit* second, Dialogs& dialogs, QWidget* parent);

// The group combo: "000000 - Todos" (or "000000-Todos") and one entry per group in code order.
void fillGroupCombo(QComboBox* combo, Connection& connection, const QString& separator);
QString selectedGroup(const QComboBox* combo); // the first six characters

// Output choice: "Impressora" prints at once, "Video/Impressora" (selected on opening) previews.
RadioGroup* makeOutputChoice(const QString& caption, QWidget* parent);
bool printsDirectly(const RadioGroup* outputChoice);
ReportOutput chosenOutput(const RadioGroup* outputChoice);

// The value basis chosen.
RadioGroup* makeValueBasis(const ValueBasisTexts& texts, int selected, QWidget* parent);
ValueBasis valueBasisOf(const RadioGroup* group);

// Print order: "Codigo" (selected) or "Alfabetica".
RadioGroup* makePrintOrder(QWidget* parent);
bool ordersByName(const RadioGroup* printOrder);

// Progress after row `recordNumber` (from 1) of `recordCount`; nullopt where the formula fails (one row).
std::optional<int> progressValue(int recordNumber, int recordCount);
void showProgress(QProgressBar* bar, int recordNumber, int recordCount);

} // namespace zelmar::reports
