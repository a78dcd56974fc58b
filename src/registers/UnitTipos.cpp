/*
 * Sets up the register window for product groups by handing one constant description, with its row
 * source, name column and code format, to the shared code-and-name register.
 */
#include "registers/UnitTipos.h"

#include "data/RegisterDatasets.h"

namespace zelmar {

namespace {
const CodeNameKind groups{
    .objectName = QStringLiteral("FormTipos"),
    .caption = QStringLiteral(".: Grupos / Família :."),
    .openRows = openGroups,
    .nameField = QStringLiteral("NOME"),
    .nameTitle = QStringLiteral("NOME"),
    .sixDigitCodes = true,
};
} // namespace

TFormTipos::TFormTipos(AppContext& context, QWidget* parent) : CodeNameRegister(context, groups, parent) {}

} // namespace zelmar
