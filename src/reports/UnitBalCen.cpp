/*
 * Prints or previews the exits by cost centre: the shared exit form holds the boxes and runs the
 * report, and this window gives it the choices, the value basis texts and the function that turns
 * a period into a layout.
 */
#include "reports/UnitBalCen.h"

#include "reports/definitions/CostCentreExitLayout.h"
#include "reports/definitions/CostCentreExitRows.h"
#include "ui/AppContext.h"

#include <QDateTime>

namespace zelmar {

TFormBalCen::TFormBalCen(AppContext& context, QWidget* parent)
    : Window(parent), context_(context),
      form_(*this, {QStringLiteral("Centro de Custo"), reports::standardValueBasis(), QStringLiteral("RadioGroup4")},
            reports::costCentreChoices(context.connection()), [this] { printClicked(); })
{
    setObjectName(QStringLiteral("FormBalCen"));
    setWindowTitle(QStringLiteral("Relatorio por Centro de Custo (Saida)"));
}

void TFormBalCen::printClicked()
{
    using namespace reports;
    // Basis and choice are read before the run and captured by value, so the builder does not go
    // back to the boxes. The same two values pick the rows and word the headings, which therefore
    // agree.
    const ValueBasis basis = form_.basis();
    const QString choice = form_.choice();
    form_.run(context_.dialogs, context_.connection(), this,
              [basis, choice](Connection& connection, const Period& period) {
                  return costCentreExitLayout(
                      readCostCentreExitRows(connection, period.from, period.to, costCentreOfChoice(choice), basis),
                      {periodText(period.from, period.to), choice, valueHeading(standardValueBasis(), basis)},
                      readGroupNames(connection), {readCompanyRow(connection), QDateTime::currentDateTime()});
              });
}

} // namespace zelmar
