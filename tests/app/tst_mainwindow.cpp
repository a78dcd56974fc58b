/*
 * Drives the main window TForm1 from login to closing and checks its menus, its permission gates,
 * its F2 and F3 keys, its background logo and its log lines. A test builds a TestApp, queues
 * answers for the dialogs to come, logs in and then runs commands by caption through choose().
 * Answers have to be queued first, because a dialog holds up the call that opens it until it is
 * closed. The outcome is read from what app.dialogs recorded: windows, messages and errors, kept
 * apart. addStaff() supplies operators whose rights differ, and the gate tests play them against
 * each other.
 */
#include "app/MainCommands.h"
#include "app/Unit1.h"
#include "support/TestMain.h"
#include "ShellFixtures.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <memory>

using namespace zelmar;
using namespace zelmar::test;

namespace {

const QString kRefused = QStringLiteral("       Acesso não autorizado         ");
const QLocale kBrazil(QLocale::Portuguese, QLocale::Brazil);

// Serves both to create the operators and to answer the login and authorisation windows, so the
// two cannot drift apart. A name not in the table gives an empty string.
QString passwordOf(const QString& name)
{
    static const QMap<QString, QString> passwords{
        {"TESSINA", "5273"}, {"OPER", "1"}, {"BAL", "2"}, {"PROD", "3"}, {"CHEFE", "4"}};
    return passwords.value(name);
}

// Operators with one right each, none, or only the master flag, beside the delivered one with everything.
void addStaff(TestApp& app)
{
    // std::nullopt leaves the rights empty, which is not the same input as the 0 given to CHEFE;
    // BAL holds only the value 4 and PROD only 1.
    addOperator(app, "OPER", passwordOf("OPER"), std::nullopt);
    addOperator(app, "BAL", passwordOf("BAL"), 4);
    addOperator(app, "PROD", passwordOf("PROD"), 1);
    addOperator(app, "CHEFE", passwordOf("CHEFE"), 0, "S");
}

// The login window opens inside the TForm1 constructor, so its answer is queued beforehand.
// Clearing the record afterwards lets a test count windows and messages from the finished login
// onwards. Whether the login succeeded is not checked here; loggedIn() tells.
std::unique_ptr<TForm1> logIn(TestApp& app, const QString& name, const QLocale& regional = kBrazil)
{
    answerLogin(app, name, passwordOf(name));
    auto form = std::make_unique<TForm1>(app.context, regional);
    app.dialogs.clear();
    return form;
}

// Chooses a menu item or presses a picture button of the main window by its caption.
void choose(TForm1& form, const QString& caption)
{
    // The caption must match to the last character, including & and trailing spaces. Entries that
    // open a submenu are passed over, since triggering them runs no command.
    for (QAction* action : form.menuBar()->findChildren<QAction*>())
        if (action->text() == caption && !action->menu()) {
            runGuarded([action] { action->trigger(); });
            return;
        }
    for (QToolButton* button : form.findChildren<QToolButton*>())
        if (button->text() == caption) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    // QFAIL marks the test as failed but returns only from this helper, so the calling test goes
    // on to its next check.
    QFAIL(qPrintable("no command " + caption));
}

// Whether the command went past its gate: its window was opened, or the note that it is not there yet shown.
bool ran(TestApp& app, const QString& command)
{
    // Exactly one window counts: a command that opened its window twice is reported as not run.
    // The command table decides which proof applies, so the gate rows need no change when a
    // command gains a window.
    if (mainCommand(command).window)
        return windowsShown(app, command) == 1;
    return app.dialogs.messages().contains(notAvailableText());
}

void answerCancel(TestApp& app)
{
    // One handler serves one window, so this cancels the next dialog to open; call it before the
    // command that opens the dialog.
    app.dialogs.onWindow([](QDialog& window) { click(window, "BitBtn2"); });
}

QString exitLines(TestApp& app, const QString& operatorName)
{
    return app.scalar("SELECT COUNT(*) FROM LOGS WHERE HISTORICO = 'Saiu do sistema nessa data e hora ' AND USUARIO = :U",
                      {{"U", operatorName}})
        .toString();
}

// Counts F3 presses that reach a widget after the application-wide hook saw them.
class KeyRecorder : public QObject {
public:
    int f3 = 0;

protected:
    // Qt runs filters on the application object before those on a single widget, so a key the hook
    // had swallowed would never arrive here. Returning false passes the event on, so that counting
    // does not change what the window receives.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3)
            ++f3;
        return false;
    }
};

// Puts an environment variable back when the test ends.
class SavedEnvironment {
public:
    // The value is read at construction, so the object has to exist before the variable is
    // changed. The destructor also runs when a failed check returns early, which keeps the change
    // away from later rows.
    explicit SavedEnvironment(const char* name) : name_(name), value_(qgetenv(name)) {}
    ~SavedEnvironment() { qputenv(name_, value_); }

private:
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* name_;
    QByteArray value_;
};

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void windowAfterLogin()
    {
        TestApp app;
        auto form = logIn(app, "TESSINA");
        QVERIFY(form->loggedIn());
        QCOMPARE(form->windowTitle(), QString(":: Controle de Zelmar 12 Tessina ::"));
        QVERIFY(form->windowState() & Qt::WindowMaximized);
        QCOMPARE(form->statusBar()->findChild<QLabel*>("Label1")->text(),
                 QString("Operador: TESSINA *  para ajuda, coloque o mouse sobre o objeto /  F2-Calculadora  F3-Calendario"));
        QCOMPARE(logLines(app), 1);
    }

    // Expected texts are compared character by character, with & marks and trailing spaces, and
    // "-" stands for a separator. position is the zero-based index in the menu bar, so the title
    // numbered 1 has position 0.
    void menus_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("1") << 0 << "&1-Arquivos"
                           << QStringList{"&A-Movimenta Estoque", "-", "&B-Manual / Ajuda", "&C-Altera Lançamento",
                                          "&D-Arquivo de Log do Sistema", "-", "&E-Sair do Programa"};
        QTest::newRow("2") << 1 << "&2-Relatorios"
                           << QStringList{"&A-Posição do Estoque Atual", "&B-Balancete mensal p/mês",
                                          "&C-Relatório entrada/saida p/Fornecedor",
                                          "&D-Relatório de Saida p/Centro de Custo  ",
                                          "&E-Relatório de Saida por Cliente", "&F-Ficha de Movimento",
                                          "&G-Listagem Geral dos Produtos", "I&-Etiqueta Argox",
                                          "&H-Etiquetas Cod Barra (Grandes)", "&Z-Etiquetas Cod Barra (Pequenas)",
                                          "&R-Tabela de Venda", "-", "&J-Relatorio de Entrada", "&L-Relatorio de Saida",
                                          "-", "&M-Listagem de Fornecedor", "&N-Listagem de Clientes", "&O-Inventário",
                                          "&P-Estoque Minimo", "&Q-Contar Estoque", "&R-Relatório validade produtos"};
        QTest::newRow("3") << 2 << "&3-Cadastros"
                           << QStringList{"&A-Cadastro de Produtos", "&B-Cadastro de Fornecedor", "&C-Cadastro de Cliente",
                                          "&D-Cadastro da Empresa", "-", "&E-Cadastro de Familia / Grupos",
                                          "&F-Cadastro de Centro de Custo ", "-", "&G-Manutenção de Senha",
                                          "&J-Alterar Arq (Forne x Prod)"};
        QTest::newRow("4") << 3 << "&4-Controle de Compras" << QStringList{"-", "&A-Cadastro de Pedido", "-"};
        QTest::newRow("5") << 4 << "&5-Exporta" << QStringList{"&A-Exporta arquivo para Excel"};
        QTest::newRow("6") << 5 << "&6-Setup"
                           << QStringList{"&X-Altera o Logo da Empresa", "&B-About Tessina", "&C-Ajuda / Manual", "-",
                                          "&E-Setup Configura Rede (IP Servidor)", "-",
                                          "&D-Atualiza Preços (Custo/Venda)", "-", "&H-Copia de Segurança (Backup)",
                                          "&J-Copia de Segurança (Restore)", "-",
                                          "&L-Inicializar todos os arquivos  (Zerar)"};
        QTest::newRow("7") << 6 << "&7-Sair do Programa" << QStringList{"&A-Sair do Programa"};
    }

    void menus()
    {
        QFETCH(int, position);
        QFETCH(QString, title);
        QFETCH(QStringList, items);
        TestApp app;
        auto form = logIn(app, "TESSINA");
        const QList<QAction*> menus = form->menuBar()->actions();
        QCOMPARE(menus.size(), 7);
        QCOMPARE(menus[position]->text(), title);
        QStringList shown;
        for (QAction* item : menus[position]->menu()->actions())
            shown << (item->isSeparator() ? QString("-") : item->text());
        QCOMPARE(shown, items);
        // Qt hides leading, trailing and repeated separators of a menu when they are collapsible.
        // The fourth menu both begins and ends with one, so these would vanish from the screen
        // although actions() still lists them.
        QVERIFY(!menus[position]->menu()->separatorsCollapsible());
    }

    void pictureButtons()
    {
        TestApp app;
        auto form = logIn(app, "TESSINA");
        auto* bar = form->findChild<QToolBar*>("ToolBar1");
        QStringList captions;
        QStringList hints;
        // The bar may hold only button actions: for a separator the cast would give null. Actions
        // come in display order, so captions and hints pair up by position.
        for (QAction* action : bar->actions()) {
            auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
            QCOMPARE(button->size(), QSize(100, 102));
            QVERIFY(!button->icon().isNull());
            captions << button->text();
            hints << button->toolTip();
        }
        QCOMPARE(captions, (QStringList{"Produtos", "Movimento Estoque", "Composição de produtos", "Controle de compras",
                                        "Relatorio do estoque", "Ficha do produto", "Sair do Sistema"}));
        QCOMPARE(hints, (QStringList{"Cadastro de produtos e serviços", "Lançar entradas e saidas de produtos no estoque.",
                                     "Agendamente de serviços", "Lançar despesas diarias",
                                     "Imprimir movimento diario do caixa", "Imprimir movimento diario do caixa",
                                     "Sair do sistema."}));
    }

    void gates_data()
    {
        QTest::addColumn<QString>("operatorName");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("authoriser"); // empty: the authorisation is cancelled
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("runs");
        const QString balance = "&B-Balancete mensal p/mês";
        const QString passwords = "&G-Manutenção de Senha";
        const QString reset = "&L-Inicializar todos os arquivos  (Zerar)";
        // This command wants right 4, which BAL holds, so no question is asked. OPER lacks it and
        // passes only with BAL as authoriser; PROD with right 1 and CHEFE with the master flag but
        // rights 0 are both turned away.
        QTest::newRow("own right") << "BAL" << balance << "TFormBalMen" << "" << false << true;
        QTest::newRow("authorised by an operator with the right") << "OPER" << balance << "TFormBalMen" << "BAL" << true << true;
        QTest::newRow("authorisation cancelled") << "OPER" << balance << "TFormBalMen" << "" << true << false;
        QTest::newRow("authoriser without the right") << "OPER" << balance << "TFormBalMen" << "PROD" << true << false;
        QTest::newRow("master without the right") << "OPER" << balance << "TFormBalMen" << "CHEFE" << true << false;
        QTest::newRow("empty rights ask for the products") << "OPER" << "&A-Cadastro de Produtos" << "TFormProd" << "PROD"
                                                          << true << true;
        QTest::newRow("register with own right") << "TESSINA" << "&B-Cadastro de Fornecedor" << "TFormForne" << ""
                                                 << false << true;
        QTest::newRow("no gate") << "OPER" << "&G-Listagem Geral dos Produtos" << "TFormListGeral" << "" << false << true;
        QTest::newRow("picture button, own right") << "BAL" << "Relatorio do estoque" << "TFormImpRap" << "" << false << true;
        QTest::newRow("picture button, authorised") << "OPER" << "Composição de produtos" << "TFormKit" << "TESSINA"
                                                    << true << true;
        // The password window asks even TESSINA, who has everything, and looks at the master flag
        // of the authoriser: CHEFE passes with rights 0, BAL fails despite right 4.
        QTest::newRow("master cancels") << "TESSINA" << passwords << "TFormManSen" << "" << true << false;
        QTest::newRow("master authorises") << "OPER" << passwords << "TFormManSen" << "CHEFE" << true << true;
        QTest::newRow("authoriser not master") << "TESSINA" << passwords << "TFormManSen" << "BAL" << true << false;
        // The reset also asks whoever is logged in, but here the rights count and not the flag:
        // PROD passes with 1, CHEFE fails with 0.
        QTest::newRow("reset asks whatever the rights") << "TESSINA" << reset << "TFormLimpa" << "" << true << false;
        QTest::newRow("reset authorised with bit 1") << "OPER" << reset << "TFormLimpa" << "PROD" << true << true;
        QTest::newRow("reset authoriser without bit 1") << "TESSINA" << reset << "TFormLimpa" << "CHEFE" << true << false;
    }

    void gates()
    {
        QFETCH(QString, operatorName);
        QFETCH(QString, caption);
        QFETCH(QString, command);
        QFETCH(QString, authoriser);
        QFETCH(bool, asked);
        QFETCH(bool, runs);
        TestApp app;
        addStaff(app);
        auto form = logIn(app, operatorName);
        QVERIFY(form->loggedIn());
        // The authorisation window opens inside choose(), so its answer is queued first. In rows
        // that are not asked nothing is queued, and the count of TFormAcessos below shows that no
        // such window came up.
        if (asked && authoriser.isEmpty())
            answerCancel(app);
        else if (asked)
            answerAuthorisation(app, authoriser, passwordOf(authoriser));
        choose(*form, caption);

        QCOMPARE(windowsShown(app, "TFormAcessos"), asked ? 1 : 0);
        QCOMPARE(ran(app, command), runs);
        QCOMPARE(app.dialogs.messages().contains(kRefused), !runs);
        QVERIFY(app.dialogs.errors().isEmpty());
    }

    // If the authorisation were remembered for OPER, the second choice would run without a
    // question: the count of TFormAcessos would stay at 1 and the last message would be the notice
    // again instead of the refusal.
    void authorisationServesOneCommand()
    {
        TestApp app;
        addStaff(app);
        auto form = logIn(app, "OPER");
        answerAuthorisation(app, "BAL", passwordOf("BAL"));
        choose(*form, "&B-Balancete mensal p/mês");
        // Relies on this command having no window yet; once it gets one, the notice no longer
        // appears and the expectation has to change.
        QCOMPARE(app.dialogs.messages(), QStringList{notAvailableText()});
        answerCancel(app);
        choose(*form, "&B-Balancete mensal p/mês");
        QCOMPARE(windowsShown(app, "TFormAcessos"), 2);
        QCOMPARE(app.dialogs.messages(), (QStringList{notAvailableText(), kRefused}));
    }

    void notYetAvailable_data()
    {
        QTest::addColumn<QString>("caption");
        // Rows come from the application's own menu table, so a command drops out by itself as
        // soon as it gets a window or an action. Entries without a command are skipped.
        for (const MainMenu& menu : mainMenus())
            for (const MenuItem& item : menu.items)
                if (!item.command.isEmpty() && !mainCommand(item.command).window && !mainCommand(item.command).action)
                    QTest::newRow(qPrintable(item.caption)) << item.caption;
    }

    // TESSINA holds the rights, so the queued answer is used only by commands that ask regardless
    // of rights; for the others it stays unused and the result is the same single message.
    void notYetAvailable()
    {
        QFETCH(QString, caption);
        TestApp app;
        auto form = logIn(app, "TESSINA");
        answerAuthorisation(app, "TESSINA", "5273"); // for the commands that always ask
        choose(*form, caption);
        QCOMPARE(app.dialogs.messages(), QStringList{notAvailableText()});
        QVERIFY(app.dialogs.errors().isEmpty());
    }

    void ungatedWindows_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("window");
        QTest::newRow("help from the files menu") << "&B-Manual / Ajuda" << "TFormAjuda";
        QTest::newRow("help from the setup menu") << "&C-Ajuda / Manual" << "TFormAjuda";
        QTest::newRow("logo") << "&X-Altera o Logo da Empresa" << "TFormLogo";
        QTest::newRow("network set-up") << "&E-Setup Configura Rede (IP Servidor)" << "TFormSetupRede";
        QTest::newRow("system log") << "&D-Arquivo de Log do Sistema" << "TFormLogs";
        QTest::newRow("company") << "&D-Cadastro da Empresa" << "TFormEmpresa";
        QTest::newRow("supplier products") << "&J-Alterar Arq (Forne x Prod)" << "TFormforpro";
    }

    void ungatedWindows()
    {
        QFETCH(QString, caption);
        QFETCH(QString, window);
        TestApp app;
        auto form = logIn(app, "TESSINA");
        choose(*form, caption);
        QCOMPARE(windowsShown(app, window), 1);
        QVERIFY(app.dialogs.messages().isEmpty());
        QVERIFY(app.dialogs.errors().isEmpty());
    }

    void aboutBoxIsKept()
    {
        TestApp app;
        auto form = logIn(app, "TESSINA");
        // Equal addresses show that the second opening used the same box instead of building
        // another. One handler is queued per opening, hence the loop.
        QList<QDialog*> shown;
        for (int i = 0; i < 2; ++i)
            app.dialogs.onWindow([&shown](QDialog& window) { shown << &window; });
        choose(*form, "&B-About Tessina");
        choose(*form, "&B-About Tessina");
        QCOMPARE(windowsShown(app, "TAboutBox"), 2);
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0], shown[1]);
    }

    void backupAndRestore_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::newRow("backup") << "&H-Copia de Segurança (Backup)";
        QTest::newRow("restore") << "&J-Copia de Segurança (Restore)";
    }

    void backupAndRestore()
    {
        QFETCH(QString, caption);
        TestApp app;
        auto form = logIn(app, "TESSINA");
        choose(*form, caption);
        QCOMPARE(app.dialogs.messages(), QStringList{"**     Utilize o Aplicativo instalado          /\n"
                                                     "**     junto com o programa\n"
                                                     "**     para fazer o Backup e restauração\n"
                                                     "**     da base de dados"});
    }

    void closing_data()
    {
        QTest::addColumn<QString>("caption"); // empty: the window frame's close box
        QTest::newRow("files menu") << "&E-Sair do Programa";
        QTest::newRow("exit menu") << "&A-Sair do Programa";
        QTest::newRow("picture button") << "Sair do Sistema";
        QTest::newRow("window frame") << "";
    }

    void closing()
    {
        QFETCH(QString, caption);
        TestApp app;
        addStaff(app);
        auto form = logIn(app, "BAL");
        // Without show() the window would be invisible from the start and the check after closing
        // would prove nothing.
        form->show();
        if (caption.isEmpty())
            form->close();
        else
            choose(*form, caption);
        QVERIFY(!form->isVisible());
        QCOMPARE(app.dialogs.messages(), QStringList{"** Faça backup do sistema regularmente **\n"
                                                     "** Utilize o aplicativo instalado junto com o programa  **"});
        // However the window is closed, the line may be written just once: a command that wrote it
        // itself and then closed the window through the same path as the close box would give 2
        // here.
        QCOMPARE(exitLines(app, "BAL"), QString("1"));
    }

    void closingWithoutTheExitLineStaysOpen()
    {
        TestApp app;
        auto form = logIn(app, "TESSINA");
        form->show();
        // With the connection closed the exit line cannot be written. Closing then has to be
        // refused with one error, leaving the window visible.
        app.connection().close();
        form->close();
        QCOMPARE(app.dialogs.errors().size(), 1);
        QVERIFY(form->isVisible());
    }

    void noLoginEndsQuietly_data()
    {
        QTest::addColumn<int>("refusals"); // 0: left with "Sair do Sistema"
        QTest::newRow("left with Sair do Sistema") << 0;
        QTest::newRow("attempts exhausted") << 4;
    }

    void noLoginEndsQuietly()
    {
        QFETCH(int, refusals);
        TestApp app;
        // Runs while the login window is open inside the TForm1 constructor. The wrong attempts
        // all go to the same window, which is why just one TFormProtecao is expected; after the
        // fourth nothing more is clicked, so the window has to end by itself.
        app.dialogs.onWindow([refusals](QDialog& login) {
            for (int attempt = 0; attempt < refusals; ++attempt)
                typeLogin(login, "TESSINA", "0000");
            if (refusals == 0)
                click(login, "BitBtn2");
        });
        // logIn() is not used because it clears the record, and here the messages shown during the
        // login are part of the check.
        TForm1 form(app.context, kBrazil);
        QVERIFY(!form.loggedIn());
        QCOMPARE(windowsShown(app, "TFormProtecao"), 1);
        QVERIFY(!app.dialogs.messages().contains("** Faça backup do sistema regularmente **\n"
                                                 "** Utilize o aplicativo instalado junto com o programa  **"));
        QCOMPARE(logLines(app), 0);
    }

    void dateFormatWarning_data()
    {
        // The locale is handed to the form, so the rows choose the date separator themselves,
        // whatever the computer is set to.
        QTest::addColumn<QLocale>("regional");
        QTest::addColumn<bool>("warned");
        QTest::newRow("slash") << kBrazil << false;
        QTest::newRow("dash") << QLocale(QLocale::Dutch, QLocale::Netherlands) << true;
        QTest::newRow("dot") << QLocale(QLocale::German, QLocale::Germany) << true;
    }

    void dateFormatWarning()
    {
        QFETCH(QLocale, regional);
        QFETCH(bool, warned);
        TestApp app;
        auto form = logIn(app, "TESSINA", regional);
        form->show();
        auto* warning = form->findChild<QPlainTextEdit*>("Memo1");
        QCOMPARE(warning->isVisible(), warned);
        // The text is checked in the row without a warning too: it is in place either way and only
        // its visibility depends on the locale.
        QCOMPARE(warning->toPlainText().split('\n'),
                 (QStringList{"O formato da data em seu computador", "precisa ser corrigido.",
                              "O formato correto é DD/MM/AA, ", "os passos para resolver esse problema ",
                              "são os seguintes:", "Iniciar , Configurações , Painel de Controle",
                              "selecionar \"opções regionais e de idioma\"",
                              "selecionar pesonalizado.. Data.. e selecionar", "o formato DD/MM/AA."}));
    }

    void f3OpensOneCalendarAtATime()
    {
        TestApp app;
        auto form = logIn(app, "TESSINA");
        form->show();
        KeyRecorder recorder;
        // Only the main window is watched, so the F3 typed into the calendar below does not add to
        // the count.
        form->installEventFilter(&recorder);
        int whileOpen = 0;
        // Runs while the first calendar is open. The second F3 must not open another, so
        // windowsShown() still gives 1; Escape then closes the calendar and lets the outer
        // keyClick return.
        app.dialogs.onWindow([&](QDialog& calendar) {
            QTest::keyClick(&calendar, Qt::Key_F3);
            whileOpen = windowsShown(app, "TFormCalender");
            QTest::keyClick(&calendar, Qt::Key_Escape);
            QVERIFY(!calendar.isVisible());
        });
        QTest::keyClick(form.get(), Qt::Key_F3);
        QCOMPARE(whileOpen, 1);
        QCOMPARE(windowsShown(app, "TFormCalender"), 1);
        QCOMPARE(recorder.f3, 1); // not consumed: the key still reached the window

        // Once closed, F3 opens a new one; a key that travels on from a button to the window counts once.
        QTest::keyClick(form->findChildren<QToolButton*>().first(), Qt::Key_F3);
        QCOMPARE(windowsShown(app, "TFormCalender"), 2);
        // One press on the button raises the count from 1 to 2: the button does not use F3, so Qt
        // hands the key on to its parents until the window gets it.
        QCOMPARE(recorder.f3, 2);
    }

    void f2StartsTheCalculator_data()
    {
        QTest::addColumn<QString>("configured"); // "<home>" stands for the installation folder
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("message");   // empty: started
        // touch stands in for a calculator: the file it creates proves that the program was
        // started. It needs the real PATH to be found.
        QTest::newRow("configured command") << "touch <home>/calculadora" << QString(qgetenv("PATH")) << "";
        QTest::newRow("none configured or found") << "" << "" << "Nenhuma calculadora foi encontrada neste computador.\n"
                                                                  "Informe o programa em tools/calculator no arquivo zelmar.ini.";
        // The configured path does not exist, so here the start fails, not the search, and the
        // message names the command.
        QTest::newRow("not startable") << "/nao/existe/calc" << QString(qgetenv("PATH"))
                                       << "Não foi possível iniciar a calculadora: /nao/existe/calc";
    }

    void f2StartsTheCalculator()
    {
        QFETCH(QString, configured);
        QFETCH(QString, path);
        QFETCH(QString, message);
        TestApp app;
        auto form = logIn(app, "TESSINA");
        form->show();
        configured.replace("<home>", app.database.home());
        if (!configured.isEmpty())
            setInstallationSetting(app, "tools/calculator", configured);
        SavedEnvironment savedPath("PATH");
        qputenv("PATH", path.toLocal8Bit());
        QTest::keyClick(form.get(), Qt::Key_F2);
        if (message.isEmpty()) {
            QVERIFY(app.dialogs.messages().isEmpty());
            // The program runs as a separate process, so the file may appear only after the key
            // press has returned; QTRY_VERIFY keeps looking for it.
            QTRY_VERIFY(QFile::exists(app.database.home() + "/calculadora"));
        } else {
            QCOMPARE(app.dialogs.messages(), QStringList{message});
        }
    }

    void logoIsOptional_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no file
        QTest::addColumn<bool>("shown");
        QImage picture(30, 20, QImage::Format_RGB32);
        picture.fill(Qt::green);
        QByteArray bitmap;
        QBuffer buffer(&bitmap);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "BMP");
        QTest::newRow("bitmap") << bitmap << true;
        QTest::newRow("missing") << QByteArray() << false;
        // Begins with BM like a bitmap file but holds no usable header, so the file is present and
        // loading it fails.
        QTest::newRow("unreadable") << QByteArray("BM not really a bitmap") << false;
    }

    void logoIsOptional()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, shown);
        TestApp app;
        // The file is written and closed by the end of this block, before the form is built and
        // looks for it. An empty content leaves it out.
        if (!content.isEmpty()) {
            QFile file(app.settings.filePath("templogo.bmp"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        auto form = logIn(app, "TESSINA");
        const QPixmap logo = form->findChild<QLabel*>("Image1")->pixmap();
        QCOMPARE(logo.isNull(), !shown);
        if (shown)
            QCOMPARE(logo.size(), QSize(30, 20));
        QVERIFY(app.dialogs.errors().isEmpty());
    }

    // Login happens with no logo in place, so the picture found at the end can only come from the
    // logo window.
    void logoWindowRenewsTheBackground()
    {
        TestApp app;
        auto form = logIn(app, "TESSINA");
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        const QString picturePath = app.database.home() + "/logo.png";
        picture.save(picturePath);
        app.dialogs.fileAnswers.push_back(picturePath);
        app.dialogs.onWindow([](QDialog& window) {
            for (QAction* action : window.findChildren<QAction*>())
                if (action->text() == "Procurar imagem no computador, gravar e sair")
                    action->trigger();
        });
        choose(*form, "&X-Altera o Logo da Empresa");
        // 800 x 480 is the default size the logo window saves, not the 40 x 20 of the chosen
        // picture, so the form shows the saved result without a new login.
        QCOMPARE(form->findChild<QLabel*>("Image1")->pixmap().size(), QSize(800, 480));
    }

    void confirmedNetworkSetUpEndsTheApplication()
    {
        TestApp app;
        auto form = logIn(app, "TESSINA");
        form->show();
        app.dialogs.onWindow([](QDialog& window) {
            retype(window, "Edit1", "192.168.0.10");
            click(window, "BitBtn1");
        });
        // Ending the application takes effect only while its event loop runs, so the command is
        // put off until exec() below has started.
        QTimer::singleShot(0, form.get(), [&form] { choose(*form, "&E-Setup Configura Rede (IP Servidor)"); });
        QTimer::singleShot(10000, [] { QCoreApplication::exit(1); }); // only if it did not end
        // 0 is the exit code of the regular ending; the fallback timer ends with 1, so a set-up
        // that does not quit fails here instead of hanging.
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(QFile::exists(app.settings.filePath("SetupRede.Ini")));
        // This ending bypasses the normal closing, which would have added an exit line for
        // TESSINA.
        QCOMPARE(exitLines(app, "TESSINA"), QString("0"));
        QCOMPARE(app.dialogs.messages().size(), 1); // the set-up window's own, no closing reminder
    }
};

ZELMAR_TEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
