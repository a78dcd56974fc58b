/*
 * Prints the client address list through a shared list form. The print callback given to form_
 * leads to printClicked, whose builder reads the partners and the company row and returns the
 * layout.
 */
#include "reports/UnitRelCli.h"

#include "reports/definitions/AddressListLayout.h"
#include "reports/definitions/AddressListRows.h"
#include "ui/AppContext.h"

#include <QDateTime>

namespace zelmar {

TFormRelCli::TFormRelCli(AppContext& context, QWidget* parent)
    : Window(parent), context_(context),
      form_(*this, context.connection(), {.printOrder = true}, [this] { printClicked(); })
{
    setObjectName(QStringLiteral("FormRelCli"));
    setWindowTitle(QStringLiteral("Relação de Clientes"));
}

void TFormRelCli::printClicked()
{
    using namespace reports;
    form_.run(context_.dialogs, [this]() -> std::optional<ReportLayout> {
        Connection& connection = context_.connection();
        // The same AddressBook value goes to the read and to the layout; if they differed, one
        // kind of partner would print under the other's headings.
        return addressListLayout(readAddressRows(connection, AddressBook::Clients, form_.byName()), AddressBook::Clients,
                                 {readCompanyRow(connection), QDateTime::currentDateTime()});
    });
}

} // namespace zelmar
