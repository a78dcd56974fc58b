/*
 * Configures the shared party register for clients. One constant holds the captions, the hints,
 * the eight boxes with their fields and the behaviour switches; the window class only passes it to
 * PartyRegister, which gets its rows through openClients and its search through pickClient. Labels
 * and fields do not always match: CPF is kept in CNPJ and Identitade in ESTADUAL.
 */
#include "registers/UnitCliente.h"

#include "data/RegisterDatasets.h"
#include "registers/UnitBusca.h"

namespace zelmar {

namespace {
// Shared by all eight boxes. It has to stay above clientRegister, whose box list uses it while the
// constant is being built.
const InputRules capitals{.upperCase = true};
// The phone number goes to FAX: the client window never shows FONE.
const PartyRegisterKind clientRegister{
    .objectName = QStringLiteral("FormCliente"),
    .caption = QStringLiteral(".:  Cadastro de Cliente  :."),
    .openRows = openClients,
    .boxes = {{QStringLiteral("DBEdit1"), QStringLiteral("Cliente"), QStringLiteral("NOME"), capitals},
              {QStringLiteral("DBEdit2"), QStringLiteral("Endereço"), QStringLiteral("ENDERECO"), capitals},
              {QStringLiteral("DBEdit3"), QStringLiteral("Cidade"), QStringLiteral("CIDADE"), capitals},
              {QStringLiteral("DBEdit4"), QStringLiteral("Estado"), QStringLiteral("ESTADO"), capitals},
              {QStringLiteral("DBEdit5"), QStringLiteral("CEP"), QStringLiteral("CEP"), capitals},
              {QStringLiteral("DBEdit6"), QStringLiteral("CPF"), QStringLiteral("CNPJ"), capitals},
              {QStringLiteral("DBEdit7"), QStringLiteral("Identitade"), QStringLiteral("ESTADUAL"), capitals},
              {QStringLiteral("DBEdit8"), QStringLiteral("Fone"), QStringLiteral("FAX"), capitals}},
    .frameCaption = QString(),
    .showsOperator = false,
    .confirmCaption = QStringLiteral("Confirma / Alterar"),
    .newHint = QStringLiteral("Click aqui para inserir novo cliente"),
    .deleteHint = QStringLiteral("Click aqui para deletar o cliente"),
    .locateHint = QStringLiteral("Localiza cliente pelo Nome"),
    .codeHint = QStringLiteral("Digite o Codigo  e tecle ENTER, para cadastrar cliente tecle en NOVO"),
    .confirmHint = QStringLiteral("Confirma "),
    .countPrefix = QStringLiteral("Quant Clientes.: "),
    .codeNotNumberCloses = true,
    .codeEnterGoesToProcura = true,
    .newProposesNextCode = false,
    .createdShowsCode = false,
    .deleteFocusesCode = true,
    .createQuestion = QStringLiteral("Cliente Nao Cadastrado"),
    .pick = pickClient,
};
} // namespace

// The settings are a file-level constant that outlives the window, so the base class can refer to
// them for as long as it lives.
TFormCliente::TFormCliente(AppContext& context, QWidget* parent) : PartyRegister(context, clientRegister, parent) {}

} // namespace zelmar
