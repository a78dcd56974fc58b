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
    form_.run(context_.dialogs, [this]() -> std::optional<ReportLayout> {
        const QString group = form_.group();
        const bool byName = form_.byName();
        auto rows = form_.readAside<std::vector<ListedProduct>>(
            [&](Connection& connection) { return readGeneralListRows(connection, group, byName); });
        if (!rows)
            return std::nullopt;
        Connection& connection = context_.connection();
        return generalListLayout(std::move(*rows), readGroupNames(connection),
                                 {readCompanyRow(connection), QDateTime::currentDateTime()});
    });
}

} // namespace zelmar
