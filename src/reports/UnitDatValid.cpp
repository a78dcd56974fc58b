/*
 * Ties a list-report form with a date box to the reading of expired products: the date is settled
 * first, then the form runs the function that builds the layout.
 */
#include "reports/UnitDatValid.h"

#include "reports/definitions/ExpiredValidityLayout.h"
#include "reports/definitions/ExpiredValidityRows.h"
#include "ui/AppContext.h"

#include <QDateTime>

namespace zelmar {

TFormDatValid::TFormDatValid(AppContext& context, QWidget* parent)
    : Window(parent), context_(context),
      form_(*this, context.connection(), {.dateLabel = QStringLiteral("Data para verificação"), .progress = true},
            [this] { printClicked(); })
{
    setObjectName(QStringLiteral("FormDatValid"));
    setWindowTitle(QStringLiteral("Relatório de Produto por data de validade"));
}

void TFormDatValid::printClicked()
{
    const auto date = form_.date();
    if (!date)
        return;
    using namespace reports;
    // The date is captured by value, so the run works with the one checked above and the
    // dereference inside cannot meet an empty optional.
    form_.run(context_.dialogs, [this, date]() -> std::optional<ReportLayout> {
        Connection& connection = context_.connection();
        return expiredValidityLayout(rewriteAndReadExpiredProducts(connection, *date),
                                     {readCompanyRow(connection), QDateTime::currentDateTime()});
    });
}

} // namespace zelmar
