#include "registers/UnitBuscaFor.h"

#include "data/RegisterDatasets.h"

namespace zelmar {

namespace {
const PartySearchKind supplierSearch{
    .objectName = QStringLiteral("FormBuscaFor"),
    .caption = QStringLiteral("Localiza Fornecedor"),
    .openRows = openSuppliersToPick,
    .hint = QString(),
    .closeOnDoubleClick = true,
};
} // namespace

TFormBuscaFor::TFormBuscaFor(AppContext& context, QWidget* parent) : PartySearch(context, supplierSearch, parent) {}

} // namespace zelmar
