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
        const QDateTime now = QDateTime::currentDateTime();
        const CountSheetChoice choice{form_.group(), form_.byName(), form_.onlyWithBalance()};
        auto rows = form_.readAside<std::vector<ListedProduct>>(
            [&](Connection& connection) { return readCountSheetRows(connection, choice, now.date()); });
        if (!rows)
            return std::nullopt;
        return countSheetLayout(std::move(*rows), {readCompanyRow(context_.connection()), now});
    });
}

} // namespace zelmar
