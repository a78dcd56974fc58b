#include "registers/CodeNameRegister.h"

#include "ui/AppContext.h"
#include "data/Dataset.h"
#include "ui/DatasetGrid.h"
#include "ui/Dialogs.h"
#include "ui/InputRules.h"
#include "ui/WindowParts.h"
#include "ui/NavigationButtons.h"
#include "core/RegisterCode.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace zelmar {

namespace {

const QString codigo = QStringLiteral("CODIGO");

// The grid shows its row in the boxes after every key, once the grid has moved.
class KeyReleaseWatcher : public QObject {
public:
    KeyReleaseWatcher(QWidget* watched, std::function<void()> action) : QObject(watched), action_(std::move(action))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyRelease)
            action_();
        return false;
    }

private:
    std::function<void()> action_;
};

QString codeText(qint64 code, bool sixDigits) { return sixDigits ? sixDigitCode(code) : QString::number(code); }

} // namespace

CodeNameRegister::CodeNameRegister(AppContext& context, const CodeNameKind& kind, QWidget* parent)
    : QDialog(parent), context_(context), kind_(kind)
{
    setObjectName(kind.objectName);
    setWindowTitle(kind.caption);

    dataset_ = new Dataset(context_.connection(), kind.table, this);
    dataset_->setSql(kind.sql);
    dataset_->setGenerator(kind.generator);
    dataset_->setSort({codigo});
    dataset_->open();

    auto* frame = new QGroupBox(QStringLiteral("| Grupos / Famílias |"), this);
    frame->setObjectName(QStringLiteral("GroupBox1"));
    edit1_ = new QLineEdit(frame);
    edit1_->setObjectName(QStringLiteral("Edit1"));
    edit2_ = new QLineEdit(frame);
    edit2_->setObjectName(QStringLiteral("Edit2"));
    applyInputRules(edit1_, {.upperCase = true});
    applyInputRules(edit2_, {.upperCase = true});
    auto* confirme = namedButton(QStringLiteral("BitBtnConfirme"), QStringLiteral("Confirme"), frame);
    auto* form = new QFormLayout(frame);
    form->addRow(QStringLiteral("Codigo"), edit1_);
    form->addRow(QStringLiteral("SubIten"), edit2_);
    form->addRow(QString(), confirme);
    moveOnEnter(edit1_, edit2_);
    moveOnEnter(edit2_, confirme);

    dbGrid1_ = new QTableView(this);
    dbGrid1_->setObjectName(QStringLiteral("DBGrid1"));
    bindGrid(dbGrid1_, *dataset_, {{codigo, codigo, 70, {}}, {kind.nameField, kind.nameTitle, 260, {}}});
    connect(dbGrid1_, &QTableView::clicked, this, [this] { showRow(false); });
    connect(dbGrid1_, &QTableView::doubleClicked, this, [this] { showRow(false); });
    new KeyReleaseWatcher(dbGrid1_, [this] { showRow(false); });

    auto* buttons = new QHBoxLayout;
    addNavigationButtons(buttons, this, *dataset_, [this] { showRow(kind_.sixDigitCodes); });
    auto* novo = namedButton(QStringLiteral("BitBtnNovo"), QStringLiteral("Novo"), this);
    auto* excluir = namedButton(QStringLiteral("BitBtnExcluir"), QStringLiteral("Excluir"), this);
    auto* retornar = namedButton(QStringLiteral("BitBtnRetornar"), QStringLiteral("Retornar"), this);
    buttons->addWidget(novo);
    buttons->addWidget(excluir);
    buttons->addWidget(retornar);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(dbGrid1_);
    layout->addLayout(buttons);
    resize(420, 420);

    connect(novo, &QPushButton::clicked, this, &CodeNameRegister::BitBtnNovoClick);
    connect(confirme, &QPushButton::clicked, this, &CodeNameRegister::BitBtnConfirmeClick);
    connect(excluir, &QPushButton::clicked, this, &CodeNameRegister::BitBtnExcluirClick);
    connect(retornar, &QPushButton::clicked, this, &QDialog::accept);

    showRow(kind_.sixDigitCodes);
}

void CodeNameRegister::done(int result)
{
    dataset_->close();
    QDialog::done(result);
}

void CodeNameRegister::showRow(bool sixDigits)
{
    if (dataset_->isEmpty()) {
        edit1_->clear();
        edit2_->clear();
        return;
    }
    edit1_->setText(codeText(dataset_->integer(codigo), sixDigits));
    edit2_->setText(dataset_->text(kind_.nameField));
}

void CodeNameRegister::BitBtnNovoClick()
{
    edit1_->clear();
    edit2_->clear();
    dataset_->open();
    dataset_->last();
    // A row without a code counts as code 0.
    const qint64 lastCode = dataset_->isEmpty() ? 0 : dataset_->integer(codigo);
    edit1_->setText(codeText(lastCode + 1, kind_.sixDigitCodes));
    edit1_->setFocus();
}

void CodeNameRegister::BitBtnConfirmeClick()
{
    const std::optional<int> code = codeNumber(edit1_->text());
    if (!code)
        edit1_->setText(QStringLiteral("0"));
    if (!code || *code == 0)
        return;
    if (!dataset_->locate(codigo, *code))
        dataset_->append();
    dataset_->setValue(codigo, *code);
    dataset_->setValue(kind_.nameField, edit2_->text());
    dataset_->post();
    dataset_->setSort({codigo});
}

void CodeNameRegister::BitBtnExcluirClick()
{
    if (context_.dialogs.question(this, QStringLiteral("Deseja Excluir Este Registro ?"), QStringLiteral("Excluir")))
        dataset_->remove();
}

} // namespace zelmar
