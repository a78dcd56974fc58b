/*
 * Asks for operator and password at the start and fills the session when they match. The operator
 * list is opened once by loadOperators() and stays open as long as the window, because
 * confirmClicked() looks for matches in it on each attempt. A match writes name and rights into
 * the session, logs the entry and accepts; a refusal is counted, and too many of them reject the
 * dialog. The finished handler closes the list and clears the operator's name unless the login was
 * accepted.
 */
#include "app/UnitProtecao.h"

#include "app/UnitAjuAcesso.h"
#include "core/ZelmarError.h"
#include "data/CompanyName.h"
#include "data/Dataset.h"
#include "data/OperatorMatch.h"
#include "data/SystemLog.h"
#include "ui/AppContext.h"
#include "ui/BoxTable.h"
#include "ui/Dialogs.h"
#include "ui/InputRules.h"
#include "ui/WindowParts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace zelmar {

namespace {
// Written in capitals because loadOperators() compares it with an upper-cased name.
const char* const kDeliveredOperator = "TESSINA";
// Refusals after which the window still stays open; the next one closes it.
const int kAllowedRefusals = 3;
} // namespace

TFormProtecao::TFormProtecao(AppContext& context, QWidget* parent)
    : Window(parent, Qt::Dialog | Qt::FramelessWindowHint),
      context_(context),
      tabSenha_(operatorList(context.connection(), this))
{
    setObjectName(QStringLiteral("FormProtecao"));
    setWindowTitle(QStringLiteral(".: Controle de Zelmar :."));

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(2);

    QLabel* picture = makeLabel(frame, QString(), QStringLiteral("Image1"));
    picture->setPixmap(QIcon::fromTheme(QStringLiteral("dialog-password"), style()->standardIcon(QStyle::SP_ComputerIcon))
                           .pixmap(64, 64));

    QLabel* title = makeHeading(frame, QStringLiteral("Controle de Zelmar"), QStringLiteral("Label1"));
    QFont large = title->font();
    large.setPointSize(large.pointSize() + 8);
    title->setFont(large);
    QLabel* version = makeLabel(frame, QStringLiteral("Versão 12"), QStringLiteral("Label2"));

    operatorCombo_ = new QComboBox(frame);
    operatorCombo_->setObjectName(QStringLiteral("ComboBox1"));
    // The name can be typed as well as picked; NoInsert keeps typed names from being added to the
    // list when Enter is pressed.
    operatorCombo_->setEditable(true);
    operatorCombo_->setInsertPolicy(QComboBox::NoInsert);

    QLabel* operatorLabel = makeLabel(frame, QStringLiteral("Operador"));
    // The password box has no dataset behind it: its text is read directly in confirmClicked().
    // The label is kept as well because the grid below places both by hand.
    const BoxTable boxes(frame, nullptr,
                         {{.objectName = QStringLiteral("Edit1"),
                           .label = QStringLiteral("Senha"),
                           .rules = {.upperCase = true, .password = true},
                           .keepIn = &passwordBox_,
                           .keepLabelIn = &passwordLabel_}});

    const QList<QPushButton*> buttons = makeButtons(frame,
                                                    {{.objectName = QStringLiteral("BitBtn1"),
                                                      .caption = QStringLiteral("Confirmar"),
                                                      .onClick = [this] { confirmClicked(); }},
                                                     {.objectName = QStringLiteral("BitBtn2"),
                                                      .caption = QStringLiteral("Sair do Sistema"),
                                                      .onClick = [this] { reject(); }}});
    confirmButton_ = buttons.first();

    firstAccessHelpButton_ = makeToolButton(frame,
                                            {.objectName = QStringLiteral("SpeedButton1"),
                                             .onClick = [this] { firstAccessHelpClicked(); },
                                             .hint = QStringLiteral("Ajuda ao Primeiro acesso."),
                                             .icon = style()->standardIcon(QStyle::SP_MessageBoxQuestion)});

    // Enter leads from the operator to the password and on to "Confirmar", so a login needs no
    // mouse.
    chainEnter({operatorCombo_, passwordBox_, confirmButton_});

    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(20, 16, 20, 16);
    grid->addWidget(picture, 0, 0, 2, 1);
    grid->addWidget(title, 0, 1, 1, 3);
    grid->addWidget(version, 1, 1, 1, 3);
    grid->addWidget(operatorLabel, 2, 0);
    grid->addWidget(operatorCombo_, 2, 1, 1, 3);
    grid->addWidget(passwordLabel_, 3, 0);
    grid->addWidget(passwordBox_, 3, 1, 1, 3);
    grid->addWidget(firstAccessHelpButton_, 4, 0);
    grid->addWidget(buttons[0], 4, 2);
    grid->addWidget(buttons[1], 4, 3);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    setFixedSize(460, 240);

    // finished comes with every accept() and reject(), so this one handler covers "Sair do
    // Sistema", Escape and the rejection after too many refusals.
    connect(this, &QDialog::finished, this, [this](int result) {
        tabSenha_->close();
        // Leaving without a confirmed login is never a login, even after a matching row whose log line
        // could not be written.
        if (result != QDialog::Accepted)
            context_.session.operatorName.clear();
    });
    // Last, because it fills the combo box and shows or hides the help button, which must exist by
    // then.
    loadOperators();
}

void TFormProtecao::loadOperators()
{
    try {
        tabSenha_->open();
    } catch (const ZelmarError& e) {
        // Without the operator table the list stays empty and no confirmation can succeed.
        context_.dialogs.error(this, e.text());
        // The list could not be read, so there is no first row to decide by; the window itself
        // still opens and can be left.
        firstAccessHelpButton_->hide();
        return;
    }
    for (int row = 0; row < tabSenha_->count(); ++row)
        operatorCombo_->addItem(tabSenha_->valueAt(row, QStringLiteral("NOME")).toString());
    // -1 leaves nothing selected when the table has no rows.
    operatorCombo_->setCurrentIndex(tabSenha_->isEmpty() ? -1 : 0);
    // The first-access help only matters while the delivered operator still heads the table.
    firstAccessHelpButton_->setVisible(!tabSenha_->isEmpty()
                                       && tabSenha_->valueAt(0, QStringLiteral("NOME")).toString().trimmed().toUpper()
                                           == QLatin1String(kDeliveredOperator));
}

void TFormProtecao::confirmClicked()
{
    // Picked and typed names are both raised to capitals, so "tessina" is looked up as "TESSINA".
    const QString name = operatorCombo_->currentText().toUpper();
    // Read at each attempt, before the match is known, so the session holds the company name even
    // after a refusal.
    context_.session.companyName = readCompanyName(context_.connection());

    const std::vector<OperatorRow> matches = matchingOperators(*tabSenha_, name, passwordBox_->text());
    // If several rows match, each overwrites the session and writes its own log line, and the last
    // one stands. The order inside matters: the log line comes before accept(), so if writing it
    // throws, the dialog is not accepted.
    for (const OperatorRow& row : matches) {
        Session& session = context_.session;
        session.operatorName = row.name;
        session.operatorRights = row.rights;
        // At login the authorised rights start out equal to the operator's own.
        session.authorisedRights = row.rights;
        session.authorisedMaster = row.master;
        writeLogLine(context_.logon, QStringLiteral("Entrou no sistema nessa data e hora "), row.name);
        accept();
    }
    if (!matches.empty())
        return;

    // Counts over the whole life of the window and is not set back when another operator is tried.
    ++refusals_;
    context_.dialogs.message(this, QStringLiteral("Usuário ou Senha -> Está Incorreta"));
    giveFocus(operatorCombo_);
    // With a limit of 3, the first three refusals return to the operator box; the fourth makes 4 >
    // 3, beeps, says so and rejects.
    if (refusals_ > kAllowedRefusals) {
        context_.dialogs.beep();
        context_.dialogs.message(this, QStringLiteral("Número de tentativas esgotadas."));
        reject();
    }
}

void TFormProtecao::firstAccessHelpClicked()
{
    // Lives only for this call; the login window stays beneath it with what was typed.
    TFormAjuAcesso help(context_, this);
    context_.dialogs.exec(help);
}

} // namespace zelmar
