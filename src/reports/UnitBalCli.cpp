#include "reports/UnitBalCli.h"

#include "reports/ClientExitLayout.h"
#include "reports/ClientExitRows.h"
#include "ui/AppContext.h"

#include <QDateTime>

namespace zelmar {

TFormBalCli::TFormBalCli(AppContext& context, QWidget* parent)
    : Window(parent), context_(context),
      form_(*this, {QStringLiteral("Clientes"), reports::clientValueBasis(), QStringLiteral("RadioGroup1")},
            reports::clientChoices(context.connection()), [this] { BitBtn2Click(); })
{
    setObjectName(QStringLiteral("FormBalCli"));
    setWindowTitle(QStringLiteral("Balancete por Cliente (Saida)"));
}

void TFormBalCli::BitBtn2Click()
{
    using namespace reports;
    form_.run(context_.dialogs, this, [this](const Period& period) {
        Connection& connection = context_.connection();
        const ValueBasis basis = form_.basis();
        return clientExitLayout(
            readClientExitRows(connection, period.from, period.to, clientOfChoice(form_.choice()), basis),
            {periodText(period.from, period.to), form_.choice(), valueHeading(clientValueBasis(), basis)},
            {readCompanyRow(connection), QDateTime::currentDateTime()});
    });
}

} // namespace zelmar
