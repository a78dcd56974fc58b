/*
 * Configures the shared party register for suppliers. The constant below gives PartyRegister
 * twelve boxes, the row source openSuppliers and the search pickSupplier; the window class adds no
 * behaviour of its own. Each box ties a label to one field and to the rule for the letters typed
 * in it.
 */
#include "registers/UnitForne.h"

#include "data/RegisterDatasets.h"
#include "registers/UnitBuscaFor.h"

namespace zelmar {

namespace {
const InputRules capitals{.upperCase = true};
const InputRules lowerCase{.lowerCase = true}; // e-mail and web addresses
// All six true/false settings are the opposite of the client register's, so a change to how
// PartyRegister treats one of them has to be tried in both windows. The entries must keep the
// order in which the struct declares its members, as designated initialisers require.
const PartyRegisterKind supplierRegister{
    .objectName = QStringLiteral("FormForne"),
    .caption = QStringLiteral(".:  Cadastro de Fornecedor  :."),
    .openRows = openSuppliers,
    .boxes = {{QStringLiteral("DBEdit1"), QStringLiteral("Fornecedor"), QStringLiteral("NOME"), capitals},
              {QStringLiteral("DBEdit2"), QStringLiteral("Endereço"), QStringLiteral("ENDERECO"), capitals},
              {QStringLiteral("DBEdit3"), QStringLiteral("Cidade"), QStringLiteral("CIDADE"), capitals},
              {QStringLiteral("DBEdit4"), QStringLiteral("Estado"), QStringLiteral("ESTADO"), capitals},
              {QStringLiteral("DBEdit5"), QStringLiteral("CEP"), QStringLiteral("CEP"), capitals},
              {QStringLiteral("DBEdit6"), QStringLiteral("CNPJ/CPF"), QStringLiteral("CNPJ"), capitals},
              {QStringLiteral("DBEdit7"), QStringLiteral("I Estadual/Identidade"), QStringLiteral("ESTADUAL"),
               capitals},
              {QStringLiteral("DBEdit8"), QStringLiteral("Telefone"), QStringLiteral("FONE"), capitals},
              {QStringLiteral("DBEdit9"), QStringLiteral("Fax"), QStringLiteral("FAX"), capitals},
              {QStringLiteral("DBEdit10"), QStringLiteral("Email"), QStringLiteral("EMAIL"), lowerCase},
              {QStringLiteral("DBEdit11"), QStringLiteral("homepage"), QStringLiteral("PAGINA"), lowerCase},
              {QStringLiteral("DBEdit12"), QStringLiteral("Contato"), QStringLiteral("CONTATO"), capitals}},
    .frameCaption = QStringLiteral("Faturamento"),
    .showsOperator = true,
    .confirmCaption = QStringLiteral("Confirme"),
    .newHint = QString(),
    .deleteHint = QString(),
    .locateHint = QString(),
    .codeHint = QString(),
    .confirmHint = QString(),
    .countPrefix = QString(),
    .codeNotNumberCloses = false,
    .codeEnterGoesToProcura = false,
    .newProposesNextCode = true,
    .createdShowsCode = true,
    .deleteFocusesCode = false,
    .createQuestion = QStringLiteral("Fornecedor Nao Cadastrado"),
    .pick = pickSupplier,
};
} // namespace

// Passes a constant that lives as long as the program, so it is still there whenever the base
// class needs it.
TFormForne::TFormForne(AppContext& context, QWidget* parent) : PartyRegister(context, supplierRegister, parent) {}

} // namespace zelmar
