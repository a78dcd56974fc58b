/*
 * Builds the window that tells the operator the server could not be reached, and keeps the answer
 * for the caller. TLOGON::DataModuleCreate() runs it through Dialogs::exec() and then asks
 * aborted(): true ends the start, false leads to a try at the local database. The answer therefore
 * travels in aborted_ and not in the dialog's result. When the address is the word REDE, a panel
 * of set-up instructions is laid over the texts and only "Conectar" stays in sight.
 */
#include "app/UnitErro.h"

#include "ui/WindowParts.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelmar {

TFormErro::TFormErro(const QString& serverAddress, QWidget* parent) : Window(parent)
{
    setObjectName(QStringLiteral("FormErro"));
    setWindowTitle(QStringLiteral(".: Problema da Conexão :."));

    auto* texts = new QVBoxLayout;
    const QStringList lines = {QStringLiteral("Erro ao Conectar com o servidor"),
                               QStringLiteral("IP do servidor : ") + serverAddress,
                               QStringLiteral("Verificar se o computador esta conectado a rede local "),
                               QStringLiteral("Se esse computador for o servidor click em Conectar"),
                               QStringLiteral("Se for um terminal aborte e verifique as conexão /hub e tente novamente")};
    // Object names count from 1: index 0 becomes Label1 and the fifth text Label5.
    for (int i = 0; i < lines.size(); ++i)
        texts->addWidget(makeLabel(this, lines[i], QStringLiteral("Label%1").arg(i + 1)));

    // The code below picks these by position: buttons[0] is "Abortar" and buttons[1] is
    // "Conectar".
    const QList<QPushButton*> buttons = makeButtons(this,
                                                    {{.objectName = QStringLiteral("BitBtnAbortar"),
                                                      .caption = QStringLiteral("Abortar"),
                                                      .onClick = [this] { abortClicked(); }},
                                                     {.objectName = QStringLiteral("BitBtnConectar"),
                                                      .caption = QStringLiteral("Conectar"),
                                                      .onClick = [this] { connectClicked(); }}});

    auto* layout = new QGridLayout(this);
    layout->addLayout(texts, 0, 0, 1, 2);
    layout->addWidget(buttons[0], 1, 0, Qt::AlignCenter);
    layout->addWidget(buttons[1], 1, 1, Qt::AlignCenter);
    // The window takes its size from the layout and cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Enter tries the local database, the way closing the window does.
    setInitialFocus(buttons[1]);

    // Blanks around the word are ignored but case counts: " REDE " matches, "rede" does not.
    if (serverAddress.trimmed() == QLatin1String("REDE")) {
        // The set-up instructions cover the texts and the abort button; "Conectar" stays above them.
        const QStringList instructions{QStringLiteral("Para configurar a sua Rede"),
                                       QStringLiteral("No menu superior, na tela principal do programa,  "),
                                       QStringLiteral("Acesse o menu Setup"), QStringLiteral("Acesso IP do Servidor"),
                                       QStringLiteral("e digite o IP fixo do Servidor"),
                                       QStringLiteral("faça isso em todos os computadores da rede,"),
                                       QStringLiteral("para colocar o sistema em rede")};
        QLabel* panel = makeLabel(this, instructions.join(QLatin1Char('\n')), QStringLiteral("PanelRede"));
        // Without a filled background the labels underneath would show through the panel.
        panel->setAutoFillBackground(true);
        panel->setAlignment(Qt::AlignCenter);
        // Its text stays clear of the button row it covers.
        panel->setContentsMargins(0, 0, 0, buttons[1]->sizeHint().height() + layout->verticalSpacing());
        layout->addWidget(panel, 0, 0, 2, 2);
        // The panel was created after the buttons and so lies above them until this one is raised.
        buttons[1]->raise();
        buttons[0]->setFocusPolicy(Qt::NoFocus); // covered: Tab must not reach it unseen
    }
}

void TFormErro::abortClicked()
{
    // Set before the dialog ends, because the caller reads it once exec() returns. Closing the
    // window in another way leaves it false, which counts as "Conectar".
    aborted_ = true;
    reject();
}

void TFormErro::connectClicked()
{
    aborted_ = false;
    accept();
}

} // namespace zelmar
