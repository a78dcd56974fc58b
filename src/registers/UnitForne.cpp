#include "registers/UnitForne.h"

#include "registers/UnitBuscaFor.h"

namespace zelmar {

namespace {
const PartyRegisterKind supplierRegister{
    .objectName = QStringLiteral("FormForne"),
    .caption = QStringLiteral(".:  Cadastro de Fornecedor  :."),
    .table = QStringLiteral("FORNECEDOR"),
    .sql = QStringLiteral("Select * from Fornecedor\norder by codigo"),
    .generator = QStringLiteral("Forne"),
    .boxes = {{QStringLiteral("Fornecedor"), QStringLiteral("NOME")},
              {QStringLiteral("Endereço"), QStringLiteral("ENDERECO")},
              {QStringLiteral("Cidade"), QStringLiteral("CIDADE")},
              {QStringLiteral("Estado"), QStringLiteral("ESTADO")},
              {QStringLiteral("CEP"), QStringLiteral("CEP")},
              {QStringLiteral("CNPJ/CPF"), QStringLiteral("CNPJ")},
              {QStringLiteral("I Estadual/Identidade"), QStringLiteral("ESTADUAL")},
              {QStringLiteral("Telefone"), QStringLiteral("FONE")},
              {QStringLiteral("Fax"), QStringLiteral("FAX")},
              {QStringLiteral("Email"), QStringLiteral("EMAIL"), true},
              {QStringLiteral("homepage"), QStringLiteral("PAGINA"), true},
              {QStringLiteral("Contato"), QStringLiteral("CONTATO")}},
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
    .openSearch = [](AppContext& context, QWidget* parent) -> std::unique_ptr<QDialog> {
        return std::make_unique<TFormBuscaFor>(context, parent);
    },
};
} // namespace

TFormForne::TFormForne(AppContext& context, QWidget* parent) : PartyRegister(context, supplierRegister, parent) {}

} // namespace zelmar
