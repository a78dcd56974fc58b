/*
 * Empties the data registers the operator marks, one S or N box for each. A single table,
 * resetBoxes(), gives every register its caption, its question and its ResetPart; the constructor
 * makes a box for each entry and confirmClicked() pairs boxes and entries again by index. The
 * order of that table is therefore both the order on the screen and the order of deletion. The
 * first refusal stops the run without undoing the registers already emptied.
 */
#include "stock/UnitLimpa.h"

#include "core/ZelmarError.h"
#include "ledger/DataReset.h"
#include "ui/AppContext.h"
#include "ui/BoxTable.h"
#include "ui/Dialogs.h"
#include "ui/InputRules.h"
#include "ui/WindowParts.h"
#include "ui/WriteRefusal.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace zelmar {

namespace {

// What one box stands for: the label beside it, the question asked before anything is erased and
// the part handed to resetPart().
struct ResetBox {
    const char* objectName;
    QString caption;
    QString question;
    ResetPart part;
};

// Box i on the screen belongs to entry i here, so a new register needs only a new entry and a
// larger array size. The table is built on the first call and lives until the program ends, which
// keeps the returned reference valid.
const std::array<ResetBox, 5>& resetBoxes()
{
    static const std::array<ResetBox, 5> boxes{{
        {"Edit2", QStringLiteral("Arquivo de Produtos"),
         QStringLiteral("Tem Certeza que deseja Excluir cadastro de Produtos ?"), ResetPart::Products},
        {"Edit3", QStringLiteral("Ficha de Movimento do estoque"),
         QStringLiteral("Tem Certeza que deseja Excluir Ficha de MovimentoProdutos ?"), ResetPart::Ledger},
        {"Edit4", QStringLiteral("Controle de Compras"),
         QStringLiteral("Tem Certeza que deseja Excluir Controle de Compras ?"), ResetPart::Purchases},
        {"Edit5", QStringLiteral("Cadastro Clientes"),
         QStringLiteral("Tem Certeza que deseja Excluir Cadastros de Clientes ?"), ResetPart::Clients},
        {"Edit6", QStringLiteral("Cadastro fornecedores"),
         QStringLiteral("Tem Certeza que deseja Excluir Cadastro de Fornecedores ?"), ResetPart::Suppliers},
    }};
    return boxes;
}

} // namespace

TFormLimpa::TFormLimpa(AppContext& context, QWidget* parent) : Window(parent), context_(context)
{
    setObjectName(QStringLiteral("FormLimpa"));
    setWindowTitle(QStringLiteral(".: Inicializa os Arquivos"));

    QList<BoxRow> rows;
    for (const ResetBox& entry : resetBoxes())
        rows.append(
            {.objectName = QLatin1String(entry.objectName), .label = entry.caption, .rules = {.upperCase = true}});
    const BoxTable boxes(this, nullptr, rows);
    boxes_ = boxes.boxes();
    for (QLineEdit* box : boxes_) {
        // With every box at N, confirming an untouched window asks nothing and erases nothing.
        box->setText(QStringLiteral("N"));
        // Only "S" and "N" stay; a blank before the S is kept, and then the box does not count as "S".
        onFocusOut(box, [box] {
            const QString trimmed = box->text().trimmed();
            if (trimmed != QStringLiteral("S") && trimmed != QStringLiteral("N"))
                box->setText(QStringLiteral("N"));
        });
    }
    const QList<QPushButton*> buttons =
        makeButtons(this,
                    {{QStringLiteral("BitBtn1"), QStringLiteral("Confirmar"), [this] { confirmClicked(); }},
                     {QStringLiteral("BitBtn2"), QStringLiteral("Retornar"), [this] { reject(); }}});
    confirmButton_ = buttons.at(0);
    setEscapeButton(buttons.at(1));
    chainEnter({boxes.last(), confirmButton_});

    auto* form = new QFormLayout;
    boxes.addRowsTo(form);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(makeHeading(this, QStringLiteral("Marque  S para os arquivos que deseja zerar")));
    layout->addLayout(form);
    layout->addLayout(makeButtonRow(buttons, RowAlignment::Centre));
    setInitialFocus(boxes.first());
}

void TFormLimpa::confirmClicked()
{
    // Disabled so that a second press cannot start another run during this one. A refusal enables
    // it again; a run that reaches its end closes the window.
    confirmButton_->setEnabled(false);
    for (int i = 0; i < boxes_.size(); ++i) {
        const ResetBox& entry = resetBoxes().at(std::size_t(i));
        // The question comes up only for a box that holds exactly "S", and a no skips that
        // register alone. With S in the first and third boxes and a no to the first question, only
        // the third register is emptied.
        if (boxes_.at(i)->text() != QStringLiteral("S")
            || !context_.dialogs.question(this, entry.question, QStringLiteral("Excluir")))
            continue;
        try {
            resetPart(context_.connection(), entry.part);
        } catch (const ZelmarError& error) {
            // What came before stays done; this register and the ones after it are left as they are.
            confirmButton_->setEnabled(true);
            tellWriteRefused(
                context_.dialogs, this,
                QStringLiteral("Nada de \"%1\" foi apagado, nem dos arquivos abaixo dele.").arg(entry.caption), error,
                RefusedWrite::Delete);
            return;
        }
    }
    context_.dialogs.message(this, QStringLiteral("|       Processo Concluindo       |"));
    accept();
}

} // namespace zelmar
