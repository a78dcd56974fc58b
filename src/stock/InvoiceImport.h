#pragma once

#include "ledger/PendingLine.h"

#include <QString>

#include <optional>
#include <vector>

class QWidget;

namespace zelmar {

struct AppContext;

// What importing a supplier's electronic invoice gives the goods receipt: the lines for its pending list and
// what goes into its header.
struct ImportedInvoice {
    QString number;   // nNF, for the invoice box and the history
    int supplier = 0; // the supplier box
    std::vector<PendingLine> lines;
};

// Asks for an NF-e file and reads it; finds its supplier by CNPJ, or offers to make it from the issuer or to pick
// one; matches each item not yet received to a product, asking the operator to pick the ones it cannot match
// (or to leave them out). Says what it refused or left out. Nullopt when nothing is to be added: cancelled,
// refused (not an NF-e, received already, its lines in the list already) or every line left out. Writes nothing
// but a supplier the operator chose to make; the links picked are remembered when their lines are posted.
std::optional<ImportedInvoice> importInvoice(AppContext& context, QWidget* parent,
                                             const std::vector<PendingLine>& pending);

} // namespace zelmar
