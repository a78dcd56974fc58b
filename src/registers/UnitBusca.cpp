/*
 * Fills in the shared party search for clients and runs it for callers that want a client code.
 */
#include "registers/UnitBusca.h"

#include "data/RegisterDatasets.h"
#include "ui/AppContext.h"
#include "ui/Dialogs.h"

namespace zelmar {

namespace {
const PartySearchKind clientSearch{
    .objectName = QStringLiteral("FormBusca"),
    .caption = QStringLiteral("Busca"),
    .openRows = openClientsToPick,
    .hint = QStringLiteral("Digite o nome ou somente parte dele"),
    .closeOnDoubleClick = false,
};
} // namespace

TFormBusca::TFormBusca(AppContext& context, QWidget* parent) : PartySearch(context, clientSearch, parent) {}

std::optional<int> pickClient(AppContext& context, QWidget* parent)
{
    TFormBusca search(context, parent);
    context.dialogs.exec(search);
    // The pick is read only after exec returns, because done stores it as the window closes.
    return search.pick();
}

} // namespace zelmar
