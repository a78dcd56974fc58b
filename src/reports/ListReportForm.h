#pragma once

#include "reports/PreparationProgress.h"
#include "reports/ReportRun.h"

#include <QDate>
#include <QString>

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

// Which inputs a product or address list asks for, in the order the window shows them.
struct ListReportParts {
    QString groupLabel = {};   // the group list ("000000 - Todos" first); empty: none
    bool filters = false;      // "| Filtros |": "Somente com saldos" or "Todos" (selected)
    bool printOrder = false;   // "| Ordem de Impressao |"
    QString dateLabel = {};    // a date, today on opening, and the output choice "Opção"; empty: none
    bool progress = false;     // a "Progresso" bar
};

// The controls the list reports share and their run: "&Imprimir" and "&Retornar" below the inputs, Enter from
// the first input to "&Imprimir". While a run reads its rows, "&Retornar", Esc and the window frame cancel it.
class ListReportForm {
public:
    ListReportForm(Window& window, Connection& connection, const ListReportParts& parts,
                   const std::function<void()>& onPrint);

    QString group() const; // "000000" for all, and when there is no group list
    bool byName() const;
    bool onlyWithBalance() const;
    std::optional<QDate> date() const;

    // One run: both buttons stay off while the layout is built and shown (previewed, or printed when the
    // output choice says so), but for "&Retornar" while `readAside` reads; then the window closes. Nothing
    // happens when `build` gives no layout.
    void run(Dialogs& dialogs, const LayoutBuilder& build);
    // Inside `run`'s build: the rows from `read`, on an attachment of their own (see
    // PreparationProgress::readAside); nullopt when the operator cancelled.
    template <typename Rows>
    std::optional<Rows> readAside(const std::function<Rows(Connection&)>& read);

    QComboBox* groups = nullptr;
    RadioGroup* filter = nullptr;
    RadioGroup* order = nullptr;
    DateEdit* dateBox = nullptr;
    RadioGroup* output = nullptr;
    QProgressBar* progress = nullptr;
    QPushButton* print = nullptr;
    QPushButton* back = nullptr;

private:
    void setReturnEnabled(bool enabled);

    Window& window_;
    Connection& connection_;
    PreparationProgress* preparation_ = nullptr;
};

template <typename Rows>
std::optional<Rows> ListReportForm::readAside(const std::function<Rows(Connection&)>& read)
{
    // "&Retornar" cancels while the rows are read, and is off again for the rest of the run.
    setReturnEnabled(true);
    std::optional<Rows> rows = preparation_->readAside<Rows>(
        connection_, [&read](Connection& connection, const RowProgress&) { return std::optional<Rows>(read(connection)); });
    setReturnEnabled(false);
    return rows;
}

} // namespace zelmar::reports
