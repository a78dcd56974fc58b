#include "app/UnitSetupRede.h"

#include "core/AddressProvider.h"
#include "ui/Dialogs.h"
#include "core/ServerAddress.h"
#include "core/Settings.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace zelmar {

TFormSetupRede::TFormSetupRede(const Settings& settings, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), settings_(settings), dialogs_(dialogs)
{
    setObjectName(QStringLiteral("FormSetupRede"));
    setWindowTitle(QStringLiteral("..::  Setup da Rede::.."));
    setFixedSize(470, 330);

    auto* heading = new QLabel(QStringLiteral("Informe o Endereco IP do Servidor"), this);
    heading->setGeometry(20, 10, 430, 24);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    auto* label = new QLabel(QStringLiteral("Endereco IP"), this);
    label->setGeometry(20, 45, 100, 24);
    edit1_ = new QLineEdit(this);
    edit1_->setObjectName(QStringLiteral("Edit1"));
    edit1_->setGeometry(120, 45, 220, 24);

    auto* confirm = new QPushButton(QStringLiteral("&C-Confirmar"), this);
    confirm->setObjectName(QStringLiteral("BitBtn1"));
    confirm->setGeometry(120, 80, 110, 30);
    connect(confirm, &QPushButton::clicked, this, &TFormSetupRede::BitBtn1Click);
    auto* back = new QPushButton(QStringLiteral("&R-Retornar"), this);
    back->setObjectName(QStringLiteral("BitBtn2"));
    back->setGeometry(240, 80, 110, 30);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);

    auto* memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setGeometry(20, 125, 430, 190);
    memo->setReadOnly(true);
    memo->setEnabled(false);
    memo->setPlainText(QStringList{QStringLiteral("=======   SOMENTE NO SERVIDOR  ======="),
                                   QStringLiteral("Se esse computador for o SERVIDOR"),
                                   QStringLiteral("- Não esquecer de instalar o Firebird"),
                                   QStringLiteral("- Abrir a porte no FIREWALL do windows 3050"),
                                   QStringLiteral("- Excluir os arquivos na pasta"), QStringLiteral("  C:\\tessina\\zelmar"),
                                   QStringLiteral("    - aliases.conf,  firebird.conf ,  gds32.dll"), QString(),
                                   QStringLiteral(" ")}
                           .join(QLatin1Char('\n')));

    const QString provided = addressProviderValue(settings_);
    edit1_->setText(provided);
    const QString addressFile = settings_.filePath(QStringLiteral("SetupRede.Ini"));
    if (!provided.isEmpty() && QFile::exists(addressFile)) {
        const QString firstLine = readServerAddressFile(addressFile);
        if (!firstLine.trimmed().isEmpty())
            edit1_->setText(firstLine);
    }
}

void TFormSetupRede::BitBtn1Click()
{
    writeServerAddressFile(settings_.filePath(QStringLiteral("SetupRede.Ini")), edit1_->text());
    dialogs_.message(this, QStringLiteral("** IP do Servidor Gravado com sucesso...\n"
                                          "** O sistema precisa ser reiniciado para reconhecer o novo IP"));
    endApplication_ = true;
    accept();
}

} // namespace zelmar
