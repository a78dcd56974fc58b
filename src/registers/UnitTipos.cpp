#include "registers/UnitTipos.h"

namespace zelmar {

namespace {
const CodeNameKind groups{
    .objectName = QStringLiteral("FormTipos"),
    .caption = QStringLiteral(".: Grupos / Família :."),
    .table = QStringLiteral("TIPOS"),
    .sql = QStringLiteral("Select * from Tipos"),
    .generator = QStringLiteral("Tipo"),
    .nameField = QStringLiteral("NOME"),
    .nameTitle = QStringLiteral("NOME"),
    .sixDigitCodes = true,
};
} // namespace

TFormTipos::TFormTipos(AppContext& context, QWidget* parent) : CodeNameRegister(context, groups, parent) {}

} // namespace zelmar
