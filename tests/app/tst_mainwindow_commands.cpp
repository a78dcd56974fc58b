/*
 * Runs the commands and function keys of the main window against a test application whose dialogs
 * are scripted, and checks what each leaves behind: windows counted, messages collected, files
 * written or the event loop ended. The handler for a window is registered before the command or
 * key that opens it, because the window has been dealt with by the time that call returns. Window
 * counts keep growing within a test, so a second opening shows as 2.
 */
#include "app/MainCommands.h"
#include "MainWindowFixtures.h"
#include "support/EventLimit.h"
#include "support/TestMain.h"

#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

using namespace zelmar;
using namespace zelmar::test;

namespace {

// Counts F3 presses that reach a widget after the application-wide hook saw them.
class KeyRecorder : public QObject {
public:
    int f3 = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The filter is installed on the main window, so it sees a key sent straight to that
        // window as well as one handed up by a child that ignored it.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3)
            ++f3;
        // False passes the event on, so counting does not change how the window reacts.
        return false;
    }
};

// Puts an environment variable back when the test ends.
class SavedEnvironment {
public:
    explicit SavedEnvironment(const char* name) : name_(name), value_(qgetenv(name)) {}
    ~SavedEnvironment() { qputenv(name_, value_); }

private:
    // Only the pointer is kept, so the name must outlive the object; a string literal does.
    const char* name_;
    QByteArray value_;
};

} // namespace

// What the commands and keys of the main window do.
class MainWindowCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void everyCommandOpensAWindowOrActs()
    {
        // An entry with neither a window nor an action would do nothing when chosen; its name goes
        // into the failure text.
        for (const MainCommand& command : mainCommands())
            QVERIFY2(command.window || command.action, qPrintable(command.name));
    }

    void aboutBoxIsKept()
    {
        TestApp app;
        auto form = logIn(app, "TESSINA");
        QList<QDialog*> shown;
        // One handler per opening, each noting the address of the window it gets; equal addresses
        // stand for one box brought up again.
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
        // The whole list is compared, so a second message or a changed space fails too.
        QCOMPARE(app.dialogs.messages(), QStringList{"**     Utilize o Aplicativo instalado          /\n"
                                                     "**     junto com o programa\n"
                                                     "**     para fazer o Backup e restauração\n"
                                                     "**     da base de dados\n"
                                                     "Comando: zelmar-admin backup (ou restore ARQUIVO)"});
    }

    void logoWindowRenewsTheBackground()
    {
        TestApp app;
        auto form = logIn(app, "TESSINA");
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        const QString picturePath = app.database.home() + "/logo.png";
        picture.save(picturePath);
        // The path must be waiting before the window opens, because the menu item picked in the
        // handler asks for the file.
        app.dialogs.fileAnswers.push_back(picturePath);
        app.dialogs.onWindow(
            [](QDialog& window) { chooseMenuItem(window, "Procurar imagem no computador, gravar e sair"); });
        choose(*form, "&X-Altera o Logo da Empresa");
        // The 40 by 20 picture arrives as 800 by 480, so it is stretched without keeping its 2 to
        // 1 shape, and the open main window shows it without a new login.
        QCOMPARE(box<QLabel>(*form, "Image1")->pixmap().size(), QSize(800, 480));
    }

    void confirmedNetworkSetUpEndsTheApplication()
    {
        TestApp app;
        auto form = logIn(app, "TESSINA");
        form->show();
        app.dialogs.onWindow([](QDialog& window) {
            typeInto(window, "Edit1", "192.168.0.10");
            click(window, "BitBtn1");
        });
        // The command has to run inside exec(): asking Qt to quit before its event loop runs has
        // no effect, so a direct call here would leave the loop waiting for the timer.
        QTimer::singleShot(0, form.get(), [&form] { choose(*form, "&E-Setup Configura Rede (IP Servidor)"); });
        // Ends a run in which the application did not end; gone with the test, so it cannot end a later one.
        QTimer notEnded;
        notEnded.setSingleShot(true);
        QObject::connect(&notEnded, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
        notEnded.start(kEventLimit);
        const int exitCode = QCoreApplication::exec();
        QVERIFY2(exitCode != -1, "the application did not end after the confirmed set-up");
        QCOMPARE(exitCode, 0);
        QVERIFY(QFile::exists(app.settings.filePath("SetupRede.Ini")));
        // This way out writes no exit line, unlike an ordinary closing of the window, which leaves
        // one.
        QCOMPARE(exitLines(app, "TESSINA"), QString("0"));
        QCOMPARE(app.dialogs.messages().size(), 1); // the set-up window's own, no closing reminder
    }

    void f3OpensOneCalendarAtATime()
    {
        TestApp app;
        auto form = logIn(app, "TESSINA");
        form->show();
        KeyRecorder recorder;
        form->installEventFilter(&recorder);
        // Stays 0 if the calendar never opens, so the comparison with 1 fails then as well.
        int whileOpen = 0;
        app.dialogs.onWindow([&](QDialog& calendar) {
            // This F3 goes to the calendar itself and must not bring up a second one; the recorder
            // on the main window does not count it.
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
        QCOMPARE(recorder.f3, 2);
    }

    void f2StartsTheCalculator_data()
    {
        QTest::addColumn<QString>("configured"); // "<home>" stands for the installation folder
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("message");   // empty: started
        // The file that touch creates is the proof that the configured command ran. In the next
        // row the empty PATH leaves the search nothing to find.
        QTest::newRow("configured command") << "touch <home>/calculadora" << QString(qgetenv("PATH")) << "";
        QTest::newRow("none configured or found") << "" << "" << "Nenhuma calculadora foi encontrada neste computador.\n"
                                                                  "Informe o programa em tools/calculator no arquivo zelmar.ini.";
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
        // The folder is known only once TestApp exists, so the rows carry a placeholder.
        configured.replace("<home>", app.database.home());
        if (!configured.isEmpty())
            setInstallationSetting(app, "tools/calculator", configured);
        // Must be created before PATH is changed; its destructor also runs when a failed check
        // returns early.
        SavedEnvironment savedPath("PATH");
        qputenv("PATH", path.toLocal8Bit());
        QTest::keyClick(form.get(), Qt::Key_F2);
        if (message.isEmpty()) {
            QVERIFY(app.dialogs.messages().isEmpty());
            // The calculator is a process of its own, so its file may appear after the key press
            // has returned; the check is repeated until the limit.
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(app.database.home() + "/calculadora"), int(kEventLimit.count()));
        } else {
            QCOMPARE(app.dialogs.messages(), QStringList{message});
        }
    }
};

ZELMAR_TEST_MAIN(MainWindowCommandsTest)
#include "tst_mainwindow_commands.moc"
