/*
 * Offers the ways to get a database at the first start: an empty one, one filled with sample data,
 * or one on a server. Both local choices go through makeDatabase(), which creates the file, runs
 * the given filling step and undoes the creation if that step fails. The server choice is left to
 * TFormConectaServidor. Whichever way succeeds, outcome_ is set and the dialog accepted; otherwise
 * the window stays open for another choice and outcome_ remains Closed.
 */
#include "app/UnitNovaBase.h"

#include "app/UnitConectaServidor.h"
#include "core/Settings.h"
#include "core/ZelmarError.h"
#include "data/Connection.h"
#include "data/DatabaseCreator.h"
#include "ledger/SampleShop.h"
#include "ui/Dialogs.h"
#include "ui/InputRules.h"
#include "ui/WindowParts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelmar {

TFormNovaBase::TFormNovaBase(const Settings& settings, Dialogs& dialogs, const QString& databasePath, QWidget* parent)
    : Window(parent), settings_(settings), dialogs_(dialogs), databasePath_(databasePath)
{
    setObjectName(QStringLiteral("FormNovaBase"));
    setWindowTitle(QStringLiteral("..::  Primeiro Acesso  ::.."));

    QLabel* heading = makeHeading(this, QStringLiteral("Este computador ainda não tem a base de dados"));
    QLabel* text = makeLabel(
        this,
        QStringLiteral("Escolha como começar. A base de dados fica em\n%1\n\n"
                       "Depois entre com o operador TESSINA, senha %2, e troque a senha em\n"
                       "\"3-Cadastros\", \"G-Manutenção de Senha\".")
            .arg(QDir::toNativeSeparators(databasePath_), settings_.defaultOperatorPassword()),
        QStringLiteral("Label1"));
    // "Retornar" has to stay last and the empty database first, since the Escape button and the
    // initial focus are taken by position.
    buttons_ = makeButtons(
        this,
        {{.objectName = QStringLiteral("BitBtnVazia"),
          .caption = QStringLiteral("&A-Criar uma base de dados vazia (loja nova)"),
          .onClick = [this] { emptyDatabaseClicked(); },
          .hint = QStringLiteral("Para começar a trabalhar: cadastre a empresa, os produtos e o estoque inicial")},
         {.objectName = QStringLiteral("BitBtnExemplo"),
          .caption = QStringLiteral("&B-Criar uma loja de exemplo (para conhecer o programa)"),
          .onClick = [this] { sampleDatabaseClicked(); },
          .hint = QStringLiteral("Produtos, clientes, fornecedores, kits e quatro anos de movimentos")},
         {.objectName = QStringLiteral("BitBtnServidor"),
          .caption = QStringLiteral("&C-Conectar a um servidor (várias estações)"),
          .onClick = [this] { serverDatabaseClicked(); },
          .hint = QStringLiteral("A base de dados já está num servidor Firebird da rede")},
         {.objectName = QStringLiteral("BitBtnRetornar"), .caption = QStringLiteral("&R-Retornar"), .onClick = [this] {
              reject();
          }}});
    setEscapeButton(buttons_.last());
    setInitialFocus(buttons_.first());

    // Label and bar stay hidden until work starts; makeDatabase() shows the label, and only the
    // sample shop shows the bar.
    progressLabel_ = makeLabel(this, QString(), QStringLiteral("LabelProgresso"));
    progressLabel_->setVisible(false);
    progressBar_ = new QProgressBar(this);
    progressBar_->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar_->setVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(text);
    for (QPushButton* button : buttons_)
        layout->addWidget(button);
    layout->addWidget(progressLabel_);
    layout->addWidget(progressBar_);
}

// Works in the window's own thread, so nothing is repainted unless events are processed by hand.
// Only ZelmarError is handled here. After a success the buttons stay off, because both callers
// accept the dialog at once.
bool TFormNovaBase::makeDatabase(const std::function<void()>& fill)
{
    for (QPushButton* button : buttons_)
        button->setEnabled(false);
    progressLabel_->setText(QStringLiteral("Criando a base de dados..."));
    progressLabel_->setVisible(true);
    // Lets the label appear before the long call. User input is held back so that a key or click
    // cannot start anything in the middle of it.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Tells the two failures apart: if createDatabase() itself throws, this is still false and a
    // file at the path that was not made here is left alone.
    bool made = false;
    try {
        createDatabase(databasePath_, settings_);
        made = true;
        fill();
        return true;
    } catch (const ZelmarError& e) {
        // A database left half-filled would be taken for a real one at the next start.
        if (made)
            QFile::remove(databasePath_);
        // Puts the window back as it was before the attempt, so another button can be tried.
        progressLabel_->setVisible(false);
        progressBar_->setVisible(false);
        for (QPushButton* button : buttons_)
            button->setEnabled(true);
        dialogs_.error(this, QStringLiteral("A base de dados não foi criada.\n\n%1").arg(e.text()));
        return false;
    }
}

void TFormNovaBase::emptyDatabaseClicked()
{
    // An empty database needs no filling, so the step does nothing.
    if (!makeDatabase([] {}))
        return;
    outcome_ = ConnectionPrompts::FirstStart::DatabaseMade;
    accept();
}

void TFormNovaBase::sampleDatabaseClicked()
{
    const bool made = makeDatabase([this] {
        progressLabel_->setText(QStringLiteral("Gravando a loja de exemplo..."));
        progressBar_->setVisible(true);
        // Local to the filling step: if generateSampleShop() throws, the connection is destroyed
        // before makeDatabase() gets to removing the file.
        Connection connection;
        connection.setDatabaseName(databasePath_);
        connection.setUserName(settings_.databaseUser());
        connection.setPassword(settings_.databasePassword());
        connection.open();
        generateSampleShop(connection, SampleShopSize{}, [this](qint64 done, qint64 total) {
            // With 250 of 1000 done this gives 25; a total of 0 counts as finished and avoids a
            // division by zero.
            const int percent = total > 0 ? int(done * 100 / total) : 100;
            // Progress may be reported far more often than the percentage changes; repeated values
            // return early and spare the event processing.
            if (percent == progressBar_->value())
                return;
            progressBar_->setValue(percent);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        connection.close();
    });
    if (!made)
        return;
    outcome_ = ConnectionPrompts::FirstStart::DatabaseMade;
    accept();
}

void TFormNovaBase::serverDatabaseClicked()
{
    // Remembered before the second window opens and takes the focus away.
    QWidget* focused = focusWidget();
    TFormConectaServidor join(settings_, dialogs_, this);
    if (dialogs_.exec(join) != QDialog::Accepted) {
        giveFocus(focused); // back where the operator was
        return;
    }
    // A different outcome from the local choices, so the caller can tell that no database was
    // created at this computer's path.
    outcome_ = ConnectionPrompts::FirstStart::ServerJoined;
    accept();
}

} // namespace zelmar
