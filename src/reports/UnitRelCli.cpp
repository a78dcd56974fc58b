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
        const bool byName = form_.byName();
        auto rows = form_.readAside<std::vector<AddressRow>>(
            [&](Connection& connection) { return readAddressRows(connection, AddressBook::Clients, byName); });
        if (!rows)
            return std::nullopt;
        return addressListLayout(std::move(*rows), AddressBook::Clients,
                                 {readCompanyRow(context_.connection()), QDateTime::currentDateTime()});
    });
}

} // namespace zelmar
