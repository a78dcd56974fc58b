#include "registers/UnitBusca.h"

#include "data/RegisterDatasets.h"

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

} // namespace zelmar
