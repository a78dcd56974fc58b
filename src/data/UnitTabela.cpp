/*
 * Binds five datasets to their tables on one connection: products and company are read-only,
 * operators take identifiers from the generator SENHA, and kit masters are sorted by CODIGO.
 */
#include "data/UnitTabela.h"


namespace zelmar {

TTabela::TTabela(Connection& connection)
    : tabProd_(connection, QStringLiteral("PRODUTOS")),
      tabSenha_(connection, QStringLiteral("TESSINA")),
      tabEmpresa_(connection, QStringLiteral("EMPRESA")),
      tabKitMaster_(connection, QStringLiteral("KITMASTER")),
      tabKitProd_(connection, QStringLiteral("KITPROD"))
{
    tabProd_.setReadOnly(true);
    tabEmpresa_.setReadOnly(true);
    tabSenha_.setGenerator(QStringLiteral("SENHA"));
    tabKitMaster_.setSort({QStringLiteral("CODIGO")});
}

} // namespace zelmar
