/*
 * Prints or previews the exits of one client: the shared exit form supplies the boxes and the
 * period, and this window adds the client list, its own value basis texts and the builder of the
 * layout.
 */
#include "reports/UnitBalCli.h"

#include "reports/definitions/ClientExitLayout.h"
#include "reports/definitions/ClientExitRows.h"
#include "ui/AppContext.h"

#include <QDateTime>

namespace zelmar {

TFormBalCli::TFormBalCli(AppContext& context, QWidget* parent)
    : Window(parent), context_(context),
      form_(*this, {QStringLiteral("Clientes"), reports::clientValueBasis(), QStringLiteral("RadioGroup1")},
            reports::clientChoices(context.connection()), [this] { printClicked(); })
{
    setObjectName(QStringLiteral("FormBalCli"));
    setWindowTitle(QStringLiteral("Balancete por Cliente (Saida)"));
}

void TFormBalCli::printClicked()
{
    using namespace reports;
    // Both values are copied into the builder, which gets the period and the connection from the
    // form. valueHeading() must be given the same basis texts as the constructor gave the form.
    const ValueBasis basis = form_.basis();
    const QString choice = form_.choice();
    form_.run(context_.dialogs, context_.connection(), this,
              [basis, choice](Connection& connection, const Period& period) {
                  return clientExitLayout(
                      readClientExitRows(connection, period.from, period.to, clientOfChoice(choice), basis),
                      {periodText(period.from, period.to), choice, valueHeading(clientValueBasis(), basis)},
                      {readCompanyRow(connection), QDateTime::currentDateTime()});
              });
}

} // namespace zelmar
