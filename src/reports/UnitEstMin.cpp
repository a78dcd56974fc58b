/*
 * Wraps the minimum-stock list in a shared list-report form, whose callback reads the rows and
 * builds the layout.
 */
#include "reports/UnitEstMin.h"

#include "reports/definitions/MinimumStockLayout.h"
#include "reports/definitions/MinimumStockRows.h"
#include "ui/AppContext.h"

#include <QDateTime>

namespace zelmar {

// The empty braces leave the form's options at their defaults, and printClicked accordingly reads
// no choice back from the form.
TFormEstMin::TFormEstMin(AppContext& context, QWidget* parent)
    : Window(parent), context_(context), form_(*this, context.connection(), {}, [this] { printClicked(); })
{
    setObjectName(QStringLiteral("FormEstMin"));
    setWindowTitle(QStringLiteral("Listagem de Estoque Minimo"));
}

void TFormEstMin::printClicked()
{
    using namespace reports;
    form_.run(context_.dialogs, [this]() -> std::optional<ReportLayout> {
        Connection& connection = context_.connection();
        return minimumStockLayout(readMinimumStockRows(connection), {readCompanyRow(connection), QDateTime::currentDateTime()});
    });
}

} // namespace zelmar
