#include "registers/UnitCliente.h"

#include "registers/UnitBusca.h"

namespace zelmar {

namespace {
// The phone number goes to FAX: the client window never shows FONE.
const PartyRegisterKind clientRegister{
    .objectName = QStringLiteral("FormCliente"),
    .caption = QStringLiteral(".:  Cadastro de Cliente  :."),
    .table = QStringLiteral("CLIENTES"),
    .sql = QStringLiteral("Select * from Clientes\norder by codigo"),
    .generator = QStringLiteral("CLIENTE"),
    .boxes = {{QStringLiteral("Cliente"), QStringLiteral("NOME")},
              {QStringLiteral("Endereço"), QStringLiteral("ENDERECO")},
              {QStringLiteral("Cidade"), QStringLiteral("CIDADE")},
              {QStringLiteral("Estado"), QStringLiteral("ESTADO")},
              {QStringLiteral("CEP"), QStringLiteral("CEP")},
              {QStringLiteral("CPF"), QStringLiteral("CNPJ")},
              {QStringLiteral("Identitade"), QStringLiteral("ESTADUAL")},
              {QStringLiteral("Fone"), QStringLiteral("FAX")}},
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
    .openSearch = [](AppContext& context, QWidget* parent) -> std::unique_ptr<QDialog> {
        return std::make_unique<TFormBusca>(context, parent);
    },
};
} // namespace

TFormCliente::TFormCliente(AppContext& context, QWidget* parent) : PartyRegister(context, clientRegister, parent) {}

} // namespace zelmar
