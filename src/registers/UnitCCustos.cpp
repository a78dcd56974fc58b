/*
 * Supplies the captions, the row source and the name field GENERO that turn the shared
 * code-and-name register into the cost centre window.
 */
#include "registers/UnitCCustos.h"

#include "data/RegisterDatasets.h"

namespace zelmar {

namespace {
const CodeNameKind costCentres{
    .objectName = QStringLiteral("FormCCustos"),
    .caption = QStringLiteral(".: Centro de Custo :."),
    .openRows = openCostCentres,
    .nameField = QStringLiteral("GENERO"),
    .nameTitle = QStringLiteral("Nomde do Centro de Custo"),
    .sixDigitCodes = false,
};
} // namespace

TFormCCustos::TFormCCustos(AppContext& context, QWidget* parent) : CodeNameRegister(context, costCentres, parent) {}

} // namespace zelmar
