/*
 * Joins this workstation to a database on a server. The operator fills in four boxes, and the user
 * name is proposed from the database path as it is typed. joinClicked() checks the boxes, builds
 * the database name and calls joinServerDatabase(), closing the window as accepted when that
 * returns without an exception. A refusal is shown with the focus on the box to correct, and the
 * window stays open for another try.
 */
#include "app/UnitConectaServidor.h"

#include "core/ServerAddress.h"
#include "data/WorkstationJoin.h"
#include "data/WorkstationUser.h"
#include "ui/BoxTable.h"
#include "ui/Dialogs.h"
#include "ui/InputRules.h"
#include "ui/WindowParts.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelmar {

namespace {
// Sets the most characters the user box takes.
const int kUserNameLength = 31;

// An empty or blank path gives an empty name instead of asking for a default, so clearing the path
// also clears a proposed user.
QString derivedUserFor(const QString& path)
{
    return path.trimmed().isEmpty() ? QString() : defaultWorkstationUser(path.trimmed());
}
} // namespace

TFormConectaServidor::TFormConectaServidor(const Settings& settings, Dialogs& dialogs, QWidget* parent)
    : Window(parent), settings_(settings), dialogs_(dialogs)
{
    setObjectName(QStringLiteral("FormConectaServidor"));
    setWindowTitle(QStringLiteral("..::  Conectar a um Servidor  ::.."));

    QLabel* heading = makeHeading(this, QStringLiteral("Informe o Servidor e a Base de Dados"));
    // The keepIn pointers fill the four box members, so this must come before passwordBox_ and
    // pathBox_ are used below.
    const BoxTable boxes(
        this, nullptr,
        {{.objectName = QStringLiteral("Edit1"),
          .label = QStringLiteral("Servidor (IP[/porta])"),
          .hint = QStringLiteral("O endereço do servidor na rede, por exemplo 192.168.0.10; outra porta que não a "
                                 "3050 vem depois de uma barra: 192.168.0.10/3051"),
          .keepIn = &serverBox_},
         {.objectName = QStringLiteral("Edit2"),
          .label = QStringLiteral("Caminho da base no servidor"),
          .hint = QStringLiteral("Por exemplo /var/lib/firebird/3.0/data/zelmar.fdb"),
          .keepIn = &pathBox_},
         {.objectName = QStringLiteral("Edit3"),
          .label = QStringLiteral("Usuário das estações"),
          .rules = {.upperCase = true},
          .hint = QStringLiteral("O usuário do banco criado para a base: o nome do arquivo dela (zelmar.fdb dá "
                                 "ZELMAR), se outro não foi dado"),
          .maxLength = kUserNameLength,
          .keepIn = &userBox_},
         {.objectName = QStringLiteral("Edit4"),
          .label = QStringLiteral("Senha"),
          .rules = {.password = true},
          .hint = QStringLiteral("A senha do usuário das estações"),
          .keepIn = &passwordBox_}});
    QLabel* text = makeLabel(this,
                             QStringLiteral("O caminho, o usuário e a senha estão no zelmar.ini do computador em que\n"
                                            "a base foi criada (database/path, database/user e database/password)."),
                             QStringLiteral("Label1"));
    // The order counts: first() is the button Enter leads to from the password, and last() is the
    // one given to setEscapeButton().
    const QList<QPushButton*> buttons = makeButtons(
        this,
        {{.objectName = QStringLiteral("BitBtn1"),
          .caption = QStringLiteral("&C-Conectar"),
          .onClick = [this] { joinClicked(); },
          .hint = QStringLiteral("Confere a senha no servidor e, se ele a aceitar, grava a "
                                 "configuração desta estação")},
         {.objectName = QStringLiteral("BitBtn2"), .caption = QStringLiteral("&R-Retornar"), .onClick = [this] {
              reject();
          }}});
    setEscapeButton(buttons.last());
    chainEnter({passwordBox_, buttons.first()});
    // textChanged also comes for text set by code, so a path filled in that way proposes a user as
    // well.
    connect(pathBox_, &QLineEdit::textChanged, this, [this](const QString& path) { pathChanged(path); });

    // Empty until a join is tried, so that the window keeps its size.
    progressLabel_ = makeLabel(this, QString(), QStringLiteral("LabelProgresso"));

    auto* form = new QFormLayout;
    boxes.addRowsTo(form);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(form);
    layout->addWidget(text);
    layout->addLayout(makeButtonRow(buttons, RowAlignment::Centre));
    layout->addWidget(progressLabel_);
}

// The user box follows the path as long as it still holds the last proposal. With zelmar.fdb in
// the path it holds ZELMAR; once the operator types LOJA instead, further path changes leave LOJA
// alone.
void TFormConectaServidor::pathChanged(const QString& path)
{
    // Must compare with the proposal for the previous path, so derivedUser_ is renewed only after
    // this test.
    if (userBox_->text() != derivedUser_)
        return; // typed by the operator
    derivedUser_ = derivedUserFor(path);
    userBox_->setText(derivedUser_);
}

// Returns false in every case, so that a failed check in boxesFilled() can show its message, place
// the focus and leave in one statement.
bool TFormConectaServidor::tellRefused(const QString& text, QLineEdit* box)
{
    dialogs_.error(this, text);
    giveFocus(box);
    return false;
}

// Checks the boxes from top to bottom and stops at the first problem, so the operator gets one
// message at a time. Server, path and user are judged without surrounding spaces, as joinClicked()
// later uses them.
bool TFormConectaServidor::boxesFilled()
{
    const QString server = serverBox_->text().trimmed();
    if (server.isEmpty())
        return tellRefused(QStringLiteral("Informe o servidor: o endereço IP dele na rede, por exemplo 192.168.0.10."),
                           serverBox_);
    if (server.contains(QLatin1Char(':')))
        return tellRefused(
            QStringLiteral("A porta do servidor vem depois de uma barra, por exemplo 192.168.0.10/3050."), serverBox_);
    if (pathBox_->text().trimmed().isEmpty())
        return tellRefused(QStringLiteral("Informe o caminho da base de dados no servidor, por exemplo "
                                          "/var/lib/firebird/3.0/data/zelmar.fdb."),
                           pathBox_);
    // An empty answer means the name is acceptable; otherwise it is the text of the problem, to
    // which the full stop is added below.
    const QString userProblem = workstationUserNameProblem(userBox_->text().trimmed());
    if (!userProblem.isEmpty())
        return tellRefused(userProblem + QLatin1Char('.'), userBox_);
    // The password is not trimmed, here or when joining, because spaces may belong to it.
    if (passwordBox_->text().isEmpty())
        return tellRefused(QStringLiteral("Informe a senha do usuário das estações."), passwordBox_);
    return true;
}

// Picks the box most likely to hold the mistake. Causes that point to no other box end at the
// path, and so would a new cause added without a case.
QLineEdit* TFormConectaServidor::boxToMend(JoinRefused::Cause cause) const
{
    switch (cause) {
    case JoinRefused::Cause::PasswordRefused: return passwordBox_;
    case JoinRefused::Cause::NotThisDatabase: return userBox_;
    case JoinRefused::Cause::ServerNotAnswering: return serverBox_;
    case JoinRefused::Cause::DatabaseNotFound:
    case JoinRefused::Cause::NotOpened: break;
    }
    return pathBox_;
}

void TFormConectaServidor::joinClicked()
{
    if (!boxesFilled())
        return;
    // Joins the server, with its port if one was given, and the path into the one name the
    // database is opened by.
    const QString database = databaseNameFor(serverBox_->text().trimmed(), pathBox_->text().trimmed());
    progressLabel_->setText(QStringLiteral("Conectando ao servidor..."));
    // The join runs on this thread and holds up painting, so the label must be drawn now. User
    // input is left out, so a second click can't start another join from inside this call.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // JoinRefused carries a cause that selects a box, so it has its own handler ahead of the
    // general one. ZelmarError gives just a text, and its handler leaves the focus alone.
    try {
        joinServerDatabase(settings_, database, {userBox_->text().trimmed(), passwordBox_->text()});
    } catch (const JoinRefused& refused) {
        progressLabel_->clear();
        // A refused password is typed again from the start.
        if (refused.cause() == JoinRefused::Cause::PasswordRefused)
            passwordBox_->clear();
        // Comes after the clearing above, so the focus lands in an already empty password box. The
        // false it returns has no use here.
        tellRefused(refused.text(), boxToMend(refused.cause()));
        return;
    } catch (const ZelmarError& e) {
        progressLabel_->clear();
        dialogs_.error(this, e.text());
        return;
    }
    // Reached only when the join threw neither error, so an accepted dialog tells the opener that
    // the join went through.
    accept();
}

} // namespace zelmar
