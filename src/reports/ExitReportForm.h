#pragma once

#include "reports/ReportInputs.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QComboBox;
class QProgressBar;
class QPushButton;

namespace zelmar {
class Connection;
class DateEdit;
class Dialogs;
class RadioGroup;
class Window;
} // namespace zelmar

namespace zelmar::reports {

class PreparationProgress;

// The controls the three movement reports of a partner or cost centre share: the period, the selection
// list, the value basis, the progress bar, "&Imprimir" and "&Retorna".
struct ExitReportFormTexts {
    QString selectionLabel;
    ValueBasisTexts basis;
    QString basisName; // the radio group's component name
};

class ExitReportForm {
public:
    // Lays the controls out in `window`; Enter goes from date to date, to the list and to "&Imprimir".
    ExitReportForm(Window& window, const ExitReportFormTexts& texts, const QStringList& choices,
                   const std::function<void()>& onPrint);

    // Both dates, or nullopt when either is not a date (the run then does nothing).
    std::optional<Period> period() const;
    QString choice() const;
    ValueBasis basis() const;
    // Builds the layout of a period from what it reads on `connection`. It runs on a thread of its own, so it
    // reads no control: the window takes the choices before the run.
    using LayoutOfPeriod = std::function<ReportLayout(Connection& connection, const Period& period)>;
    // One run: nothing when a date is not a date; otherwise "&Imprimir" stays off while the layout of the
    // period is built aside (the bar busy, "&Retorna", Esc and the frame stopping the statement under way) and
    // previewed. True when the preview was shown.
    bool run(Dialogs& dialogs, Connection& connection, QWidget* parent, const LayoutOfPeriod& build);

    DateEdit* first = nullptr;
    DateEdit* second = nullptr;
    QComboBox* selection = nullptr;
    RadioGroup* valueBasis = nullptr;
    QProgressBar* progress = nullptr;
    PreparationProgress* preparation = nullptr;
    QPushButton* print = nullptr;
    QPushButton* back = nullptr;
};

} // namespace zelmar::reports
