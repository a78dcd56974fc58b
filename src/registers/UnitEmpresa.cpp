#include "registers/UnitEmpresa.h"

#include "core/ZelmarError.h"
#include "data/Dataset.h"
#include "data/RegisterDatasets.h"
#include "ui/AppContext.h"
#include "ui/BoxTable.h"
#include "ui/WindowParts.h"
#include "ui/WriteRefusal.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace zelmar {

TFormEmpresa::TFormEmpresa(AppContext& context, QWidget* parent) : Window(parent), context_(context)
{
    setObjectName(QStringLiteral("FormEmpresa"));
    setWindowTitle(QStringLiteral("Cadastro da Empresa"));

    tabEmpresa_ = openCompany(context_.connection(), this);
    if (tabEmpresa_->isEmpty())
        tabEmpresa_->append();
    else
        tabEmpresa_->edit();

    const InputRules capitals{.upperCase = true};
    const bool installed = true; // name, address, city and state come with the installation: shown, not edited
    const BoxTable boxes(
        this, tabEmpresa_,
        {
            {QStringLiteral("DBEdit1"), QStringLiteral("Empresa"), QStringLiteral("EMPRESA"), capitals, installed},
            {QStringLiteral("DBEdit2"), QStringLiteral("Endereço"), QStringLiteral("ENDERECO"), capitals, installed},
            {QStringLiteral("DBEdit3"), QStringLiteral("Cidade"), QStringLiteral("CIDADE"), capitals, installed},
            {QStringLiteral("DBEdit4"), QStringLiteral("Estado"), QStringLiteral("ESTADO"), capitals, installed},
            {QStringLiteral("DBEdit5"), QStringLiteral("CNPJ"), QStringLiteral("CNPJ"), capitals},
            {QStringLiteral("DBEdit6"), QStringLiteral("I Estadual"), QStringLiteral("IESTADUAL"), capitals},
        });
    QPushButton* retornar = makeButton(
        this, {QStringLiteral("BitBtnRetornar"), QStringLiteral("Retornar"), [this] { saveAndCloseClicked(); }});
    // Wide enough for a name and address as the company writes them, and for the caption in the frame.
    for (QLineEdit* box : boxes.boxes())
        box->setMinimumWidth(box->fontMetrics().averageCharWidth() * 40);
    auto* form = new QFormLayout(this);
    boxes.addRowsTo(form);
    form->addRow(QString(), retornar);
    chainEnter({boxes.last(), retornar});
}

void TFormEmpresa::saveAndCloseClicked()
{
    try {
        tabEmpresa_->post();
    } catch (const ZelmarError& error) {
        // The window stays open with what was typed, to be corrected.
        tellWriteRefused(context_.dialogs, this, QStringLiteral("Os dados da empresa não foram gravados."), error);
        return;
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
