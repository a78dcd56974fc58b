#include "registers/UnitCCustos.h"

namespace zelmar {

namespace {
const CodeNameKind costCentres{
    .objectName = QStringLiteral("FormCCustos"),
    .caption = QStringLiteral(".: Centro de Custo :."),
    .table = QStringLiteral("GENERO"),
    .sql = QStringLiteral("Select * from Genero"),
    .generator = QStringLiteral("Genero"),
    .nameField = QStringLiteral("GENERO"),
    .nameTitle = QStringLiteral("Nomde do Centro de Custo"),
    .sixDigitCodes = false,
};
} // namespace

TFormCCustos::TFormCCustos(AppContext& context, QWidget* parent) : CodeNameRegister(context, costCentres, parent) {}

} // namespace zelmar
