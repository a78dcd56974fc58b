/*
 * Asks for an operator's name and password and writes the rights of the match into the session.
 * The constructor opens the operator list, confirmClicked() searches it, and the list is closed
 * when the dialog finishes. The opener reads the outcome from context_.session.
 */
#include "app/UnitAcessos.h"

#include "data/Dataset.h"
#include "data/OperatorMatch.h"
#include "ui/AppContext.h"
#include "ui/BoxTable.h"
#include "ui/Dialogs.h"
#include "ui/InputRules.h"
#include "ui/WindowParts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelmar {

TFormAcessos::TFormAcessos(AppContext& context, QWidget* parent)
    : Window(parent), context_(context), tabSenha_(operatorList(context.connection(), this))
{
    setObjectName(QStringLiteral("FormAcessos"));
    setWindowTitle(QStringLiteral("Operação Restrita"));

    QLabel* heading = makeHeading(this, QStringLiteral("Essa operação precisa de uma senha"), QStringLiteral("Label1"));
    const BoxTable boxes(this, nullptr,
                         {{.objectName = QStringLiteral("Edit1"),
                           .label = QStringLiteral("Nome:"),
                           .rules = {.upperCase = true},
                           .keepIn = &nameBox_},
                          {.objectName = QStringLiteral("Edit2"),
                           .label = QStringLiteral("Senha:"),
                           .rules = {.upperCase = true, .password = true},
                           .keepIn = &passwordBox_}});
    // The order matters below: first() is taken as the confirming button and last() as the
    // cancelling one.
    const QList<QPushButton*> buttons =
        makeButtons(this,
                    {{.objectName = QStringLiteral("BitBtn1"),
                      .caption = QStringLiteral("&Ok"),
                      .onClick = [this] { confirmClicked(); }},
                     {.objectName = QStringLiteral("BitBtn2"), .caption = QStringLiteral("Cancela"), .onClick = [this] {
                          reject();
                      }}});
    chainEnter({boxes.last(), buttons.first()});
    setEscapeButton(buttons.last());

    auto* form = new QFormLayout;
    boxes.addRowsTo(form);
    QHBoxLayout* buttonRow = makeButtonRow(buttons, RowAlignment::Right);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(form);
    layout->addLayout(buttonRow);
    setFixedSize(340, 150);

    tabSenha_->open();
    // finished follows both accept() and reject(), so the list is closed either way. Nothing but
    // the constructor opens it, so a new request needs a new window.
    connect(this, &QDialog::finished, this, [this] { tabSenha_->close(); });
}

void TFormAcessos::confirmClicked()
{
    // Both texts go to the search as typed, without trimming.
    const std::vector<OperatorRow> matches = matchingOperators(*tabSenha_, nameBox_->text(), passwordBox_->text());
    // Rows overwrite one another in the session, so with several matches the last one's rights and
    // master flag stand.
    for (const OperatorRow& row : matches) {
        context_.session.authorisedMaster = row.master;
        context_.session.authorisedRights = row.rights;
        accept();
    }
    // With a match the dialog has already been accepted, and the message below must not appear.
    if (!matches.empty())
        return;
    // One message serves for a wrong name and a wrong password. The session is left untouched and
    // the window stays open for another try.
    context_.dialogs.message(this, QStringLiteral("Usuário ou Senha -> Está Incorreta"));
    giveFocus(nameBox_);
}

} // namespace zelmar
