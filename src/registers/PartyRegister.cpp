#include "registers/PartyRegister.h"

#include "ui/AppContext.h"
#include "data/Dataset.h"
#include "ui/Dialogs.h"
#include "ui/FieldBinding.h"
#include "ui/InputRules.h"
#include "ui/WindowParts.h"
#include "core/ZelmarError.h"
#include "ui/NavigationButtons.h"
#include "core/RegisterCode.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelmar {

namespace {

// The code box runs its look-up when the operator leaves it; the focus leaving with the window (another
// window coming up, a question box) is not leaving the box.
class CodeBox : public QLineEdit {
public:
    CodeBox(std::function<void()> left, QWidget* parent) : QLineEdit(parent), left_(std::move(left)) {}

protected:
    void focusOutEvent(QFocusEvent* event) override
    {
        QLineEdit::focusOutEvent(event);
        if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason
            && window()->isVisible())
            left_();
    }

private:
    std::function<void()> left_;
};

const QString codigo = QStringLiteral("CODIGO");

} // namespace

PartyRegister::PartyRegister(AppContext& context, const PartyRegisterKind& kind, QWidget* parent)
    : QDialog(parent), context_(context), kind_(kind)
{
    setObjectName(kind.objectName);
    setWindowTitle(kind.caption);

    dataset_ = new Dataset(context_.connection(), kind.table, this);
    dataset_->setSql(kind.sql);
    dataset_->setGenerator(kind.generator);
    dataset_->setSort({codigo});

    edit1_ = new CodeBox([this] { Edit1Exit(); }, this);
    edit1_->setObjectName(QStringLiteral("Edit1"));
    edit1_->setToolTip(kind.codeHint);
    applyInputRules(edit1_, {.upperCase = true});
    auto* procura = namedButton(QStringLiteral("BitBtnProcura"), QStringLiteral("Procura"), this);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(new QLabel(QStringLiteral("Codigo"), this));
    codeRow->addWidget(edit1_);
    codeRow->addWidget(procura);
    codeRow->addStretch();

    QWidget* frame = kind.frameCaption.isEmpty() ? new QWidget(this) : new QGroupBox(kind.frameCaption, this);
    auto* form = new QFormLayout(frame);
    QWidget* previous = nullptr;
    for (int i = 0; i < kind.boxes.size(); ++i) {
        const PartyBox& box = kind.boxes[i];
        auto* edit = new QLineEdit(frame);
        edit->setObjectName(QStringLiteral("DBEdit%1").arg(i + 1));
        applyInputRules(edit, {.upperCase = !box.lowerCase, .lowerCase = box.lowerCase});
        new FieldBinding(*dataset_, box.field, edit);
        form->addRow(box.label, edit);
        if (previous)
            moveOnEnter(previous, edit);
        else
            firstBox_ = edit;
        previous = edit;
    }
    auto* confirm = namedButton(QStringLiteral("BitBtnConfirma"), kind.confirmCaption, frame, kind.confirmHint);
    form->addRow(QString(), confirm);
    if (previous)
        moveOnEnter(previous, confirm);
    moveOnEnter(edit1_, kind.codeEnterGoesToProcura ? static_cast<QWidget*>(procura) : firstBox_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(codeRow);
    layout->addWidget(frame);
    if (kind.showsOperator) {
        auto* operatorBox = new QLineEdit(this);
        operatorBox->setObjectName(QStringLiteral("DBEditOperador"));
        operatorBox->setReadOnly(true);
        new FieldBinding(*dataset_, QStringLiteral("OPERADOR"), operatorBox);
        auto* operatorRow = new QHBoxLayout;
        operatorRow->addWidget(new QLabel(QStringLiteral("Ultima Alteração feita por"), this));
        operatorRow->addWidget(operatorBox);
        layout->addLayout(operatorRow);
    }
    if (!kind.countPrefix.isEmpty()) {
        labelQuant_ = new QLabel(this);
        labelQuant_->setObjectName(QStringLiteral("LabelQuant"));
        layout->addWidget(labelQuant_);
    }

    auto* buttons = new QHBoxLayout;
    addNavigationButtons(buttons, this, *dataset_, [this] { showCode(); });
    auto* novo = namedButton(QStringLiteral("BitBtnNovo"), QStringLiteral("Novo"), this, kind.newHint);
    auto* alterar = namedButton(QStringLiteral("BitBtnAlterar"), QStringLiteral("Alterar"), this);
    auto* excluir = namedButton(QStringLiteral("BitBtnExcluir"), QStringLiteral("Excluir"), this, kind.deleteHint);
    auto* localizar = namedButton(QStringLiteral("BitBtnLocalizar"), QStringLiteral("Localizar"), this, kind.locateHint);
    auto* retornar = namedButton(QStringLiteral("BitBtnRetornar"), QStringLiteral("Retornar"), this);
    for (QPushButton* b : {novo, alterar, excluir, localizar, retornar})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    connect(novo, &QPushButton::clicked, this, &PartyRegister::BitBtnNovoClick);
    connect(confirm, &QPushButton::clicked, this, &PartyRegister::BitBtnConfirmaClick);
    connect(excluir, &QPushButton::clicked, this, &PartyRegister::BitBtnExcluirClick);
    connect(localizar, &QPushButton::clicked, this, &PartyRegister::BitBtnLocalizarClick);
    connect(retornar, &QPushButton::clicked, this, &QDialog::accept);

    dataset_->open();
    showCode();
    showCount();
    edit1_->setFocus();
}

void PartyRegister::done(int result)
{
    dataset_->close(); // unconfirmed typing is dropped
    QDialog::done(result);
}

void PartyRegister::showCode()
{
    edit1_->setText(dataset_->isEmpty() ? QString() : sixDigitCode(dataset_->integer(codigo)));
}

void PartyRegister::showCount()
{
    if (labelQuant_)
        labelQuant_->setText(kind_.countPrefix + QString::number(dataset_->count()));
}

void PartyRegister::Edit1Exit()
{
    const std::optional<int> code = codeNumber(edit1_->text());
    if (kind_.codeNotNumberCloses) {
        if (!code) {
            close();
            return;
        }
    } else if (!code || *code == 0) {
        edit1_->setText(QStringLiteral("0"));
        edit1_->setFocus();
        return;
    }
    if (!dataset_->locate(codigo, *code)) {
        if (!context_.dialogs.question(this, kind_.createQuestion, QStringLiteral("Cadastra?"))) {
            edit1_->clear();
            edit1_->setFocus();
            return;
        }
        dataset_->append();
        dataset_->setValue(codigo, *code);
        dataset_->post();
        if (kind_.createdShowsCode)
            showCode();
    } else {
        showCode();
    }
    if (firstBox_)
        firstBox_->setFocus();
}

void PartyRegister::reopen()
{
    dataset_->post(); // what was typed is saved, as on any move to another row
    dataset_->open();
}

void PartyRegister::BitBtnNovoClick()
{
    edit1_->clear();
    reopen();
    if (kind_.newProposesNextCode) {
        dataset_->last();
        const qint64 lastCode = dataset_->isEmpty() ? 0 : dataset_->integer(codigo);
        edit1_->setText(sixDigitCode(lastCode + 1));
    }
    edit1_->setFocus();
}

void PartyRegister::BitBtnConfirmaClick()
{
    try {
        dataset_->post();
    } catch (const ZelmarError&) {
        // a refused confirm leaves the typing in the boxes; the operator is not told
    }
    showCount();
}

void PartyRegister::BitBtnExcluirClick()
{
    if (context_.dialogs.question(this, QStringLiteral("Deseja Excluir Este Registro ?"), QStringLiteral("Excluir")))
        dataset_->remove();
    showCode();
    if (kind_.deleteFocusesCode)
        edit1_->setFocus();
}

void PartyRegister::BitBtnLocalizarClick()
{
    dataset_->post();
    dataset_->close();
    const std::unique_ptr<QDialog> search = kind_.openSearch(context_, this);
    context_.dialogs.exec(*search);
    dataset_->open();
    if (const std::optional<int> code = codeNumber(context_.session.selectedCode))
        dataset_->locate(codigo, *code);
    showCode();
}

} // namespace zelmar
