#include "registers/UnitEmpresa.h"

#include "ui/AppContext.h"
#include "data/Dataset.h"
#include "ui/FieldBinding.h"
#include "ui/InputRules.h"
#include "core/ZelmarError.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace zelmar {

namespace {
struct CompanyBox {
    const char* label;
    const char* field;
    bool editable;
};
// Name, address, city and state come with the installation.
const CompanyBox companyBoxes[] = {
    {"Empresa", "EMPRESA", false}, {"Endereço", "ENDERECO", false}, {"Cidade", "CIDADE", false},
    {"Estado", "ESTADO", false},   {"CNPJ", "CNPJ", true},          {"I Estadual", "IESTADUAL", true},
};
} // namespace

TFormEmpresa::TFormEmpresa(AppContext& context, QWidget* parent) : QDialog(parent), context_(context)
{
    setObjectName(QStringLiteral("FormEmpresa"));
    setWindowTitle(QStringLiteral("Cadastro da Empresa"));

    tabEmpresa_ = new Dataset(context_.connection(), QStringLiteral("EMPRESA"), this);
    tabEmpresa_->open();
    if (tabEmpresa_->isEmpty())
        tabEmpresa_->append();
    else
        tabEmpresa_->edit();

    auto* form = new QFormLayout(this);
    auto* retornar = new QPushButton(QStringLiteral("Retornar"), this);
    retornar->setObjectName(QStringLiteral("BitBtnRetornar"));
    QWidget* previous = nullptr;
    int number = 0;
    for (const CompanyBox& box : companyBoxes) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("DBEdit%1").arg(++number));
        edit->setReadOnly(!box.editable);
        applyInputRules(edit, {.upperCase = true});
        new FieldBinding(*tabEmpresa_, QString::fromUtf8(box.field), edit);
        form->addRow(QString::fromUtf8(box.label), edit);
        if (previous)
            moveOnEnter(previous, edit);
        previous = edit;
    }
    moveOnEnter(previous, retornar);
    form->addRow(QString(), retornar);
    connect(retornar, &QPushButton::clicked, this, &TFormEmpresa::BitBtnRetornarClick);
}

void TFormEmpresa::BitBtnRetornarClick()
{
    try {
        tabEmpresa_->post();
    } catch (const ZelmarError&) {
        // the window closes all the same; the row keeps what was typed for the company name below
    }
    context_.session.companyName = tabEmpresa_->text(QStringLiteral("EMPRESA"));
    accept();
}

void TFormEmpresa::done(int result)
{
    tabEmpresa_->close(); // closed any other way, nothing is written
    QDialog::done(result);
}

} // namespace zelmar
