#include "registers/UnitBusca.h"

namespace zelmar {

namespace {
const PartySearchKind clientSearch{
    .objectName = QStringLiteral("FormBusca"),
    .caption = QStringLiteral("Busca"),
    .table = QStringLiteral("CLIENTES"),
    .sql = QStringLiteral("Select * from Clientes\norder by codigo"),
    .sortByName = false,
    .hint = QStringLiteral("Digite o nome ou somente parte dele"),
    .closeOnDoubleClick = false,
};
} // namespace

TFormBusca::TFormBusca(AppContext& context, QWidget* parent) : PartySearch(context, clientSearch, parent) {}

} // namespace zelmar
