/*
 * Runs the supplier address list: form_ supplies the print order, its callback calls printClicked,
 * and the builder there turns supplier rows and the company row into a layout.
 */
#include "reports/UnitRelFor.h"

#include "reports/definitions/AddressListLayout.h"
#include "reports/definitions/AddressListRows.h"
#include "ui/AppContext.h"

#include <QDateTime>

namespace zelmar {

TFormRelFor::TFormRelFor(AppContext& context, QWidget* parent)
    : Window(parent), context_(context),
      form_(*this, context.connection(), {.printOrder = true}, [this] { printClicked(); })
{
    setObjectName(QStringLiteral("FormRelFor"));
    setWindowTitle(QStringLiteral("Relacao de Fornecedor"));
}

void TFormRelFor::printClicked()
{
    using namespace reports;
    // byName is asked for when the builder runs, so the order reflects the form at that time, not
    // at construction.
    form_.run(context_.dialogs, [this]() -> std::optional<ReportLayout> {
        Connection& connection = context_.connection();
        return addressListLayout(readAddressRows(connection, AddressBook::Suppliers, form_.byName()), AddressBook::Suppliers,
                                 {readCompanyRow(connection), QDateTime::currentDateTime()});
    });
}

} // namespace zelmar
