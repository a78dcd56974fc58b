#include "registers/UnitBuscaFor.h"

namespace zelmar {

namespace {
const PartySearchKind supplierSearch{
    .objectName = QStringLiteral("FormBuscaFor"),
    .caption = QStringLiteral("Localiza Fornecedor"),
    .table = QStringLiteral("FORNECEDOR"),
    .sql = QStringLiteral("Select * from Fornecedor\norder by codigo"),
    .sortByName = true,
    .hint = QString(),
    .closeOnDoubleClick = true,
};
} // namespace

TFormBuscaFor::TFormBuscaFor(AppContext& context, QWidget* parent) : PartySearch(context, supplierSearch, parent) {}

} // namespace zelmar
