/*
 * Builds a small window around one address box and keeps the confirmed text in SetupRede.Ini. The
 * constructor creates the widgets, lays them out and fills the box last, from the address provider
 * or from the stored file. Confirming writes the file, informs the operator and closes with
 * endApplication_ set; returning or pressing Escape leaves both file and flag as they were, which
 * is how the opener tells the two apart.
 */
#include "app/UnitSetupRede.h"

#include "core/AddressProvider.h"
#include "core/ServerAddress.h"
#include "core/Settings.h"
#include "ui/BoxTable.h"
#include "ui/Dialogs.h"
#include "ui/WindowParts.h"

#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelmar {

TFormSetupRede::TFormSetupRede(const Settings& settings, Dialogs& dialogs, QWidget* parent)
    : Window(parent), settings_(settings), dialogs_(dialogs)
{
    setObjectName(QStringLiteral("FormSetupRede"));
    setWindowTitle(QStringLiteral("..::  Setup da Rede::.."));

    QLabel* heading = makeHeading(this, QStringLiteral("Informe o Endereco IP do Servidor"));
    // The table hands the created line edit back through keepIn, so addressBox_ may be used only
    // after this statement; chainEnter and setText below depend on it.
    const BoxTable boxes(
        this, nullptr,
        {{.objectName = QStringLiteral("Edit1"), .label = QStringLiteral("Endereco IP"), .keepIn = &addressBox_}});
    const QList<QPushButton*> buttons = makeButtons(this,
                                                    {{.objectName = QStringLiteral("BitBtn1"),
                                                      .caption = QStringLiteral("&C-Confirmar"),
                                                      .onClick = [this] { confirmClicked(); }},
                                                     {.objectName = QStringLiteral("BitBtn2"),
                                                      .caption = QStringLiteral("&R-Retornar"),
                                                      .onClick = [this] { reject(); }}});
    // Button order matters here: the last one, Retornar, answers Escape, and the first, Confirmar,
    // follows the address box in the Enter chain.
    setEscapeButton(buttons.last());
    chainEnter({addressBox_, buttons.first()});

    auto* memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setReadOnly(true);
    // Disabling it as well as making it read-only keeps keyboard focus out of the notes.
    memo->setEnabled(false);
    memo->setPlainText(QStringList{QStringLiteral("=======   SOMENTE NO SERVIDOR  ======="),
                                   QStringLiteral("Se esse computador for o SERVIDOR"),
                                   QStringLiteral("- Não esquecer de instalar o Firebird"),
                                   QStringLiteral("- Abrir a porta 3050 no firewall (sudo ufw allow 3050/tcp)"),
                                   QStringLiteral("- Excluir da pasta da instalação"),
                                   QStringLiteral("  ~/.local/share/tessina/zelmar"),
                                   QStringLiteral("    - cópias de firebird.conf,  databases.conf ,  libfbclient.so"),
                                   QString(),
                                   QStringLiteral(" ")}
                           .join(QLatin1Char('\n')));

    auto* form = new QFormLayout;
    boxes.addRowsTo(form);
    QHBoxLayout* buttonRow = makeButtonRow(buttons, RowAlignment::Centre);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(form);
    layout->addLayout(buttonRow);
    layout->addWidget(memo);
    resize(470, 330);

    // A configured library without the export makes this throw ZelmarError, which leaves the
    // constructor.
    const QString provided = addressProviderValue(settings_);
    addressBox_->setText(provided);
    const QString addressFile = settings_.filePath(QStringLiteral("SetupRede.Ini"));
    // An empty answer stands for the local database, so the box stays empty even if a file exists.
    // Otherwise the stored line wins: with the answer "REDE" and a filled file the box shows the
    // file's address, and with a missing or blank file it keeps "REDE".
    if (!provided.isEmpty() && QFile::exists(addressFile)) {
        const QString firstLine = readServerAddressFile(addressFile);
        if (!firstLine.trimmed().isEmpty())
            addressBox_->setText(firstLine);
    }
}

void TFormSetupRede::confirmClicked()
{
    // The write comes first because the message below reports it as done.
    writeServerAddressFile(settings_.filePath(QStringLiteral("SetupRede.Ini")), addressBox_->text());
    dialogs_.message(this, QStringLiteral("** IP do Servidor Gravado com sucesso...\n"
                                          "** O sistema precisa ser reiniciado para reconhecer o novo IP"));
    endApplication_ = true;
    accept();
}

} // namespace zelmar
