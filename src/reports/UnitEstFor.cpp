/*
 * Feeds the supplier choices into a shared exit-report form and, on printing, hands that form a
 * function that reads the movements and lays them out for the period it receives.
 */
#include "reports/UnitEstFor.h"

#include "reports/definitions/SupplierMovementLayout.h"
#include "reports/definitions/SupplierMovementRows.h"
#include "ui/AppContext.h"

#include <QDateTime>

namespace zelmar {

TFormEstFor::TFormEstFor(AppContext& context, QWidget* parent)
    : Window(parent), context_(context),
      form_(*this, {QStringLiteral("Fornecedores"), reports::standardValueBasis(), QStringLiteral("RadioGroup4")},
            reports::supplierChoices(context.connection()), [this] { printClicked(); })
{
    setObjectName(QStringLiteral("FormEstFor"));
    setWindowTitle(QStringLiteral(".: Relatório de Entrada/Saida Fornecedor :."));
}

void TFormEstFor::printClicked()
{
    using namespace reports;
    // Basis and choice are read once and captured by value, so the rows and the headings describe
    // the same selection.
    const ValueBasis basis = form_.basis();
    const QString choice = form_.choice();
    const bool shown = form_.run(
        context_.dialogs, context_.connection(), this, [basis, choice](Connection& connection, const Period& period) {
            return supplierMovementLayout(
                readSupplierMovementRows(connection, period.from, period.to, supplierOfChoice(choice), basis),
                {choice, valueHeading(standardValueBasis(), basis)},
                {readCompanyRow(connection), QDateTime::currentDateTime()});
        });
    // When the run reports that nothing was shown, the window stays open with its inputs.
    if (shown)
        accept();
}

} // namespace zelmar
