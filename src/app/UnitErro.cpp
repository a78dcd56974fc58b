#include "app/UnitErro.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelmar {

TFormErro::TFormErro(const QString& serverAddress, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormErro"));
    setWindowTitle(QStringLiteral(".: Problema da Conexão :."));
    setFixedSize(520, 260);

    auto* texts = new QWidget(this);
    texts->setGeometry(10, 10, 500, 190);
    auto* layout = new QVBoxLayout(texts);
    const QStringList lines = {QStringLiteral("Erro ao Conectar com o servidor"),
                               QStringLiteral("IP do servidor : ") + serverAddress,
                               QStringLiteral("Verificar se o computador esta conectado a rede local "),
                               QStringLiteral("Se esse computador for o servidor click em Conectar"),
                               QStringLiteral("Se for um terminal aborte e verifique as conexão /hub e tente novamente")};
    for (int i = 0; i < lines.size(); ++i) {
        auto* label = new QLabel(lines[i], texts);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        layout->addWidget(label);
    }

    auto* abort = new QPushButton(QStringLiteral("Abortar"), this);
    abort->setObjectName(QStringLiteral("BitBtnAbortar"));
    abort->setGeometry(100, 210, 140, 32);
    connect(abort, &QPushButton::clicked, this, &TFormErro::BitBtnAbortarClick);

    if (serverAddress.trimmed() == QLatin1String("REDE")) {
        // The set-up instructions cover the texts and the abort button.
        auto* panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("PanelRede"));
        panel->setAutoFillBackground(true);
        panel->setAlignment(Qt::AlignCenter);
        panel->setGeometry(0, 0, 520, 205 + 42);
        panel->setText(QStringList{QStringLiteral("Para configurar a sua Rede"),
                                   QStringLiteral("No menu superior, na tela principal do programa,  "),
                                   QStringLiteral("Acesse o menu Setup"), QStringLiteral("Acesso IP do Servidor"),
                                   QStringLiteral("e digite o IP fixo do Servidor"),
                                   QStringLiteral("faça isso em todos os computadores da rede,"),
                                   QStringLiteral("para colocar o sistema em rede")}
                           .join(QLatin1Char('\n')));
    }

    auto* connectButton = new QPushButton(QStringLiteral("Conectar"), this);
    connectButton->setObjectName(QStringLiteral("BitBtnConectar"));
    connectButton->setGeometry(280, 210, 140, 32);
    connectButton->raise();
    connect(connectButton, &QPushButton::clicked, this, &TFormErro::BitBtnConectarClick);
}

void TFormErro::BitBtnAbortarClick()
{
    aborted_ = true;
    reject();
}

void TFormErro::BitBtnConectarClick()
{
    aborted_ = false;
    accept();
}

} // namespace zelmar
