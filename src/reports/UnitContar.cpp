/*
 * Builds the count-sheet window around a shared list-report form, which calls back into
 * printClicked to turn the chosen group, order and balance filter into a layout.
 */
#include "reports/UnitContar.h"

#include "reports/definitions/CountSheetLayout.h"
#include "reports/definitions/CountSheetRows.h"
#include "ui/AppContext.h"

#include <QDateTime>

namespace zelmar {

TFormContar::TFormContar(AppContext& context, QWidget* parent)
    : Window(parent), context_(context),
      form_(*this, context.connection(),
            {.groupLabel = QStringLiteral("Grupo/Familia"), .filters = true, .printOrder = true, .progress = true},
            [this] { printClicked(); })
{
    setObjectName(QStringLiteral("FormContar"));
    setWindowTitle(QStringLiteral("Listagem para Contar Estoque"));
}

void TFormContar::printClicked()
{
    using namespace reports;
    form_.run(context_.dialogs, [this]() -> std::optional<ReportLayout> {
        Connection& connection = context_.connection();
        // One clock reading gives both the balance date and the time handed to the layout, so a
        // run that crosses midnight cannot mix two days.
        const QDateTime now = QDateTime::currentDateTime();
        return countSheetLayout(
            readCountSheetRows(connection, {form_.group(), form_.byName(), form_.onlyWithBalance()}, now.date()),
            {readCompanyRow(connection), now});
    });
}

} // namespace zelmar
