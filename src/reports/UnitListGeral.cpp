/*
 * Connects a shared list form to the product list. The constructor gives form_ its options and a
 * print callback; printClicked then passes form_.run a builder that reads the rows, group names
 * and company row over one connection and composes the layout.
 */
#include "reports/UnitListGeral.h"

#include "reports/definitions/GeneralListLayout.h"
#include "reports/definitions/GeneralListRows.h"
#include "ui/AppContext.h"

#include <QDateTime>

namespace zelmar {

TFormListGeral::TFormListGeral(AppContext& context, QWidget* parent)
    : Window(parent), context_(context),
      form_(*this, context.connection(), {.groupLabel = QStringLiteral("Grupo / Família"), .printOrder = true},
            [this] { printClicked(); })
{
    setObjectName(QStringLiteral("FormListGeral"));
    setWindowTitle(QStringLiteral("Listagem Geral dos Produtos"));
}

void TFormListGeral::printClicked()
{
    using namespace reports;
    // Group and order are read inside the builder, so they are the choices standing when it runs.
    form_.run(context_.dialogs, [this]() -> std::optional<ReportLayout> {
        Connection& connection = context_.connection();
        return generalListLayout(readGeneralListRows(connection, form_.group(), form_.byName()), readGroupNames(connection),
                                 {readCompanyRow(connection), QDateTime::currentDateTime()});
    });
}

} // namespace zelmar
