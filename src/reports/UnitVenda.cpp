/*
 * Produces the sale price table from a shared list form with a group choice. printClicked supplies
 * the builder: price rows for the chosen group, the group names and the company row go into one
 * layout.
 */
#include "reports/UnitVenda.h"

#include "reports/definitions/SalePriceLayout.h"
#include "reports/definitions/SalePriceRows.h"
#include "ui/AppContext.h"

#include <QDateTime>

namespace zelmar {

TFormVenda::TFormVenda(AppContext& context, QWidget* parent)
    : Window(parent), context_(context),
      form_(*this, context.connection(), {.groupLabel = QStringLiteral("Centro de Custo")}, [this] { printClicked(); })
{
    setObjectName(QStringLiteral("FormVenda"));
    setWindowTitle(QStringLiteral("Tabela de Venda"));
}

void TFormVenda::printClicked()
{
    using namespace reports;
    // The form's options don't ask for a print order, so only the group is taken from it. This
    // builder always returns a layout, never an empty optional.
    form_.run(context_.dialogs, [this]() -> std::optional<ReportLayout> {
        Connection& connection = context_.connection();
        return salePriceLayout(readSalePriceRows(connection, form_.group()), readGroupNames(connection),
                               {readCompanyRow(connection), QDateTime::currentDateTime()});
    });
}

} // namespace zelmar
