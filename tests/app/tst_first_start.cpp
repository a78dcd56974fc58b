// What a new installation shows: the help topics the database is created with, the company details set
// after installation, the application's icon on every window.
#include "app/AppIdentity.h"
#include "app/MainCommands.h"
#include "app/UnitAjuda.h"
#include "app/UnitSetupRede.h"
#include "core/Settings.h"
#include "core/ZelmarError.h"
#include "data/CompanyDetails.h"
#include "data/DatabaseCreator.h"
#include "data/HelpTopics.h"
#include "registers/UnitEmpresa.h"
#include "MainWindowFixtures.h"
#include "support/TestMain.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTableView>

#include <algorithm>

using namespace zelmar;
using namespace zelmar::test;

namespace {

// Read from the Qt resources linked into the test. A resource that cannot be opened gives an empty
// list instead of an error, so the tests below are the ones that must fail on an empty list.
std::vector<HelpTopic> deliveredTopics()
{
    QFile file(":/db/help-topics.txt");
    return file.open(QIODevice::ReadOnly) ? parseHelpTopics(QString::fromUtf8(file.readAll())) : std::vector<HelpTopic>{};
}

} // namespace

// Qt Test runs a slot once for each row added by the slot of the same name ending in _data, so the
// two names and the column names given to QFETCH have to change together.
class FirstStartTest : public QObject {
    Q_OBJECT

private slots:
    void helpTopicsParse()
    {
        // The "# remark" line yields no topic, and each "= " line starts one. The blank line
        // between "linha 1" and "linha 2" stays in the text, while the final line end and the
        // spaces around "texto" are dropped.
        const auto topics = parseHelpTopics("# remark\n= Um\nlinha 1\n\nlinha 2\n= Dois\n  texto  \n");
        QCOMPARE(topics.size(), size_t(2));
        QCOMPARE(topics[0].title, QString("Um"));
        QCOMPARE(topics[0].text, QString("linha 1\n\nlinha 2"));
        QCOMPARE(topics[1].title, QString("Dois"));
        QCOMPARE(topics[1].text, QString("texto"));
    }

    void deliveredTopicsFitTheirColumns()
    {
        const auto topics = deliveredTopics();
        // Without this lower bound an unreadable resource would give no topics and the loop would
        // pass without checking anything.
        QVERIFY(topics.size() >= 10);
        for (const HelpTopic& topic : topics) {
            // The size counts UTF-16 units, not bytes: "Cópia de segurança" counts as 18, though
            // it takes 20 bytes in UTF-8.
            QVERIFY2(topic.title.size() <= 25, qPrintable(topic.title));
            QVERIFY2(!topic.text.isEmpty(), qPrintable(topic.title));
        }
    }

    // Every item of the main window's menus and every picture button is named by some topic, so the help
    // reaches every area the operator sees.
    void everyMainWindowAreaHasATopic_data()
    {
        QTest::addColumn<QString>("caption");
        // Items without a command are left out. The menu title in the row name tells apart equal
        // captions in different menus.
        for (const MainMenu& menu : mainMenus())
            for (const MenuItem& item : menu.items)
                if (!item.command.isEmpty())
                    QTest::newRow(qPrintable(menu.title + " / " + item.caption)) << item.caption;
        for (const PictureButton& button : pictureButtons())
            QTest::newRow(qPrintable("button " + button.caption)) << button.caption;
    }

    void everyMainWindowAreaHasATopic()
    {
        QFETCH(QString, caption);
        // The '&' that marks a keyboard shortcut is not part of the words a topic would use:
        // "&Sair" is looked for as "Sair".
        const QString named = QString(caption).remove('&').trimmed();
        const auto topics = deliveredTopics();
        // Only the topic's text is searched, not its title, and upper and lower case must match.
        QVERIFY2(std::any_of(topics.cbegin(), topics.cend(),
                             [&](const HelpTopic& topic) { return topic.text.contains(named); }),
                 qPrintable(named));
    }

    // The backup topic names the commands that make and restore a backup, not the menu item that points back
    // to the help.
    void backupTopicNamesTheCommands_data()
    {
        QTest::addColumn<QString>("command");
        for (const char* command : {"zelmar-admin backup", "zelmar-admin restore", "zelmar-admin verify"})
            QTest::newRow(command) << QString(command);
    }

    void backupTopicNamesTheCommands()
    {
        QFETCH(QString, command);
        const auto topics = deliveredTopics();
        const auto backup = std::find_if(topics.cbegin(), topics.cend(), [](const HelpTopic& topic) {
            return topic.title == QString::fromUtf8("Cópia de segurança");
        });
        // Checked before backup is dereferenced; a failing QVERIFY leaves the test method here.
        QVERIFY(backup != topics.cend());
        QVERIFY2(backup->text.contains(command), qPrintable(backup->text));
    }

    // A database as the installation tool creates it: the help window lists its topics for this product.
    void newDatabaseHasTheHelpTopics()
    {
        TestApp app;
        QTemporaryDir folder;
        const QString path = folder.filePath("novo.fdb");
        // The file has to exist before the connection is pointed at it and opened. The same
        // settings serve the creation and the password expected in the first topic further down.
        createDatabase(path, app.settings);
        app.connection().setDatabaseName(path);
        app.connection().open();
        const auto topics = deliveredTopics();
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM AJUDA WHERE PRODUTO = 'ZELMAR'").toInt(), int(topics.size()));

        TFormAjuda window(app.context);
        QVERIFY(showActive(window));
        auto* grid = box<QTableView>(window, "DBGrid1");
        auto* memo = box<QPlainTextEdit>(window, "DBMemo1");
        QCOMPARE(grid->model()->rowCount(), int(topics.size()));
        QCOMPARE(grid->model()->index(0, 0).data().toString(), QString("Primeiro acesso"));
        // The first topic names the delivered operator and the installation's password for it.
        QVERIFY(memo->toPlainText().contains("TESSINA, senha " + app.settings.defaultOperatorPassword()));
        // The memo was read before any click, so the window must open on the first topic. Choosing
        // row 4, the fifth, must then show the fifth delivered topic, which also ties the grid's
        // order to that of the resource.
        clickCell(grid, 4);
        QCOMPARE(memo->toPlainText(), topics[4].text);
    }

    void companyDetailsSetAfterInstallation_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("problem"); // empty: stored
        // The two refused rows break different rules: "SPX" is one character too long, while "S1"
        // fits the two characters but is not made of capital letters.
        QTest::newRow("stored") << "SP" << "";
        QTest::newRow("state of three letters") << "SPX" << "o estado tem 3 caracteres; cabem 2";
        QTest::newRow("state not letters") << "S1" << "o estado é a sigla de duas letras maiúsculas";
    }

    void companyDetailsSetAfterInstallation()
    {
        QFETCH(QString, state);
        QFETCH(QString, problem);
        TestApp app;
        // Read before the attempt, so that a refusal can be compared with what was there.
        const CompanyDetails before = readCompanyDetails(app.connection());
        const CompanyDetails details{"FERRAGENS BOA VISTA LTDA", "RUA DAS FLORES, 120", "CAMPINAS", state};
        if (!problem.isEmpty()) {
            try {
                storeCompanyDetails(app.connection(), details);
                // Reached only when no exception was thrown; QFAIL returns from the method, so the
                // checks after the catch do not run.
                QFAIL("stored what does not fit");
            } catch (const ZelmarError& e) {
                QVERIFY2(e.text().contains(problem), qPrintable(e.text()));
            }
            // The name given was acceptable and only the state was wrong, so an unchanged name
            // shows that a refusal does not store the valid fields.
            QCOMPARE(*readCompanyDetails(app.connection()).name, *before.name);
            return;
        }
        // All four fields are stored first, then the city alone: CAMPINAS must become VALINHOS
        // while name, address and state stay. The window is created after both calls and must show
        // the combined result.
        storeCompanyDetails(app.connection(), details);
        // Only what is given changes.
        storeCompanyDetails(app.connection(), {.city = QString("VALINHOS")});
        TFormEmpresa window(app.context);
        QVERIFY(showActive(window));
        QCOMPARE(boxText(window, "DBEdit1"), QString("FERRAGENS BOA VISTA LTDA"));
        QCOMPARE(boxText(window, "DBEdit2"), QString("RUA DAS FLORES, 120"));
        QCOMPARE(boxText(window, "DBEdit3"), QString("VALINHOS"));
        QCOMPARE(boxText(window, "DBEdit4"), QString("SP"));
    }

    void companyTextTheDatabaseCannotHoldIsRefused()
    {
        TestApp app;
        // Here the problem comes back as text and nothing is stored. The snowman character stands
        // for one outside the database's character set, and the 41 letters are one more than the
        // name's limit of 40.
        const QString problem = companyDetailsProblem({.name = QString::fromUtf8("LOJA \u2603")});
        QVERIFY2(problem.startsWith(QString::fromUtf8("o nome tem um caractere que o banco não guarda")), qPrintable(problem));
        QVERIFY(companyDetailsProblem({.name = QString(41, 'A')}).contains("cabem 40"));
    }

    void everyWindowCarriesTheIcon()
    {
        // A window without an icon of its own reports the application's, so this call is what the
        // sizes checked below depend on.
        applyApplicationIdentity(*qApp);
        QCOMPARE(QGuiApplication::desktopFileName(), QString("zelmar"));
        TestApp app;
        auto form = logIn(app, "TESSINA");
        TFormAjuda help(app.context);
        TFormSetupRede setup(app.settings, app.dialogs);
        for (QWidget* window : std::initializer_list<QWidget*>{form.get(), &help, &setup}) {
            // Both a small and a large size must be present; an icon with only one of them fails
            // for the window named in the message.
            const QList<QSize> sizes = window->windowIcon().availableSizes();
            QVERIFY2(sizes.contains(QSize(48, 48)) && sizes.contains(QSize(256, 256)), qPrintable(window->objectName()));
        }
    }
};

ZELMAR_TEST_MAIN(FirstStartTest)
#include "tst_first_start.moc"
