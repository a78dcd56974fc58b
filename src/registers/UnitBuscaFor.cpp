/*
 * Sets up the shared party search for suppliers, where a double click also picks, and returns the
 * chosen code to the caller.
 */
#include "registers/UnitBuscaFor.h"

#include "data/RegisterDatasets.h"
#include "ui/AppContext.h"
#include "ui/Dialogs.h"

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

std::optional<int> pickSupplier(AppContext& context, QWidget* parent)
{
    TFormBuscaFor search(context, parent);
    // This must come before pick, which has no value until the window has closed.
    context.dialogs.exec(search);
    return search.pick();
}

} // namespace zelmar
