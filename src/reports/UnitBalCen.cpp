#include "reports/UnitBalCen.h"

#include "reports/CostCentreExitLayout.h"
#include "reports/CostCentreExitRows.h"
#include "ui/AppContext.h"

#include <QDateTime>

namespace zelmar {

TFormBalCen::TFormBalCen(AppContext& context, QWidget* parent)
    : Window(parent), context_(context),
      form_(*this, {QStringLiteral("Centro de Custo"), reports::standardValueBasis(), QStringLiteral("RadioGroup4")},
            reports::costCentreChoices(context.connection()), [this] { BitBtn2Click(); })
{
    setObjectName(QStringLiteral("FormBalCen"));
    setWindowTitle(QStringLiteral("Relatorio por Centro de Custo (Saida)"));
}

void TFormBalCen::BitBtn2Click()
{
    using namespace reports;
    form_.run(context_.dialogs, this, [this](const Period& period) {
        Connection& connection = context_.connection();
        const ValueBasis basis = form_.basis();
        return costCentreExitLayout(
            readCostCentreExitRows(connection, period.from, period.to, costCentreOfChoice(form_.choice()), basis),
            {periodText(period.from, period.to), form_.choice(), valueHeading(standardValueBasis(), basis)},
            readGroupNames(connection), {readCompanyRow(connection), QDateTime::currentDateTime()});
    });
}

} // namespace zelmar
