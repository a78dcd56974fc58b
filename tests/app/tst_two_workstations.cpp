// Two workstations on one server database: each is an application process with the real windows, set up
// as an installation is (the workstation user in zelmar.ini, the server typed into the network set-up
// window). Runs through the private Firebird server ./test starts (ZELMAR_TEST_SERVER).
#include "app/StartupPrompts.h"
#include "app/UnitSetupRede.h"
#include "core/Settings.h"
#include "data/Connection.h"
#include "data/DatabaseCreator.h"
#include "data/UnitLogon.h"
#include "data/UnitTabela.h"
#include "data/WorkstationUser.h"
#include "ledger/LedgerBalance.h"
#include "ledger/StockPosting.h"
#include "registers/UnitEstIni.h"
#include "registers/UnitProd.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"
#include "support/TestServer.h"
#include "support/WindowDriver.h"
#include "ui/AppContext.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>

using namespace zelmar;
using namespace zelmar::test;

namespace {

const char* const workstationVariable = "ZELMAR_WORKSTATION"; // "<tag>|<folder where they meet>" in a child
const int postingsEach = 150;

// One workstation's part waits for the other's at these marks (files in the meeting folder).
void mark(const QString& folder, const QString& name)
{
    QFile file(folder + '/' + name);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

bool waitFor(const QString& folder, const QString& name)
{
    return QTest::qWaitFor([&] { return QFile::exists(folder + '/' + name); }, 120000);
}

// A started workstation: start-up's connection module as the application runs it, and the session.
struct Workstation {
    Settings settings;
    ScriptedDialogs dialogs;
    TLOGON logon;
    TTabela tables{logon.Logon()};
    AppContext context{settings, dialogs, logon, tables, Session{}};
    TLOGON::StartResult started = TLOGON::StartResult::Unconnected;
    QString serverAddress;

    Workstation()
    {
        StartupPrompts prompts(dialogs);
        started = logon.DataModuleCreate(settings, prompts, serverAddress);
    }
};

} // namespace

class TwoWorkstationsTest : public QObject {
    Q_OBJECT

private slots:
    void movementsOfOneAreSeenByTheOtherAndNothingIsLost()
    {
        SKIP_WITHOUT_TEST_SERVER();
        const ServerHome home;
        QTemporaryDir meeting;
        QVERIFY(home.isValid() && meeting.isValid());
        const QString path = home.filePath("loja.fdb");
        // The server keeps its users between runs, and an existing one is never taken over: a name of its own.
        const DatabaseAccount account{"LOJA_" + newDatabasePassword().left(8).toUpper(), newDatabasePassword()};
        createDatabase(home.database("loja.fdb"), Settings(), {Settings().databasePassword(), account});
        Connection admin;
        admin.setDatabaseName(home.database("loja.fdb"));
        admin.setPassword(Settings().databasePassword());
        admin.open();
        for (const char* code : {"000001", "000002"})
            admin.execute("INSERT INTO PRODUTOS (ID, CODIGO, NOME, ESTGERAL, MEDIO, CUSTO) "
                          "VALUES (GEN_ID(PRODUTO, 1), :C, 'PARAFUSO ' || :C, 0, 0, 1)",
                          {{"C", QString(code)}});

        // The installation: the workstation user in the settings, the server typed into the set-up window.
        const Settings settings(home.path());
        settings.store(
            {{"database/path", path}, {"database/user", account.user}, {"database/password", account.password}});
        ScriptedDialogs dialogs;
        {
            TFormSetupRede setup(settings, dialogs);
            QVERIFY(showActive(setup));
            QCOMPARE(boxText(setup, "Edit1"), QString());
            typeOnFocus(testServer());
            pressEnterOnFocus();
            QCOMPARE(QApplication::focusWidget(), button(setup, "BitBtn1"));
            pressEnterOnFocus();
            QVERIFY(setup.endApplication());
        }

        // The next start of two workstations.
        QList<QProcess*> workstations;
        for (const char* tag : {"A", "B"}) {
            auto* process = new QProcess(this);
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(workstationVariable, QString(tag) + '|' + meeting.path());
            process->setProcessEnvironment(environment);
            process->setProcessChannelMode(QProcess::MergedChannels);
            process->start(QCoreApplication::applicationFilePath(), {"workAsWorkstation"});
            workstations << process;
        }
        for (QProcess* process : workstations) {
            QVERIFY(process->waitForFinished(300000));
            const QByteArray output = process->readAll();
            QVERIFY2(process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0, output.constData());
        }

        // Both posted to one product; every posting is there once and the counter agrees with the ledger.
        QCOMPARE(admin.scalar("SELECT COUNT(*) FROM ESTFIC WHERE CODIGO = '000002'").toInt(), 2 * postingsEach);
        QCOMPARE(fullLedgerSums(admin, "000002").balance(), 2.0 * postingsEach);
        QCOMPARE(admin.scalar("SELECT ESTGERAL FROM PRODUTOS WHERE CODIGO = '000002'").toDouble(), 2.0 * postingsEach);
        QCOMPARE(admin.scalar("SELECT ESTGERAL FROM PRODUTOS WHERE CODIGO = '000001'").toDouble(), 7.0);
    }

    // The child side: A types the opening stock of a product while B shows it in the product register.
    void workAsWorkstation()
    {
        const QStringList job = qEnvironmentVariable(workstationVariable).split('|');
        if (job.size() != 2)
            QSKIP("runs only as a child process of movementsOfOneAreSeenByTheOtherAndNothingIsLost");
        const QString tag = job[0];
        const QString meeting = job[1];
        Workstation station;
        QCOMPARE(station.started, TLOGON::StartResult::Connected);
        QVERIFY2(station.dialogs.shown.empty(), "no failure window, no error");
        QCOMPARE(station.logon.Logon().databaseName(), testServer() + ':' + station.settings.databasePath());
        QCOMPARE(station.logon.Logon().scalar("SELECT TRIM(CURRENT_USER) FROM RDB$DATABASE").toString(),
                 station.settings.databaseUser());

        if (tag == "B") {
            TFormProd products(station.context);
            QVERIFY(showActive(products));
            QCOMPARE(boxText(products, "Edit1"), QString("000001"));
            QCOMPARE(box<QLabel>(products, "LabelEstoque")->text(), QString("0,0"));
            mark(meeting, "B-showing");
            QVERIFY(waitFor(meeting, "A-posted"));
            // The register reads the stock again when the operator comes back to the product.
            click(products, "SpeedButton2");
            click(products, "SpeedButton10");
            QCOMPARE(boxText(products, "Edit1"), QString("000001"));
            QCOMPARE(box<QLabel>(products, "LabelEstoque")->text(), QString("7,0"));
            products.reject();
        } else {
            QVERIFY(waitFor(meeting, "B-showing"));
            TFormEstIni opening(station.context, "000001", QDate::currentDate());
            QVERIFY(showActive(opening));
            typeInto(box(opening, "Edit1"), "7");
            click(opening, "BitBtn1");
            QVERIFY(!opening.isVisible());
            mark(meeting, "A-posted");
        }

        // Both post to one product at once.
        mark(meeting, tag + "-ready");
        QVERIFY(waitFor(meeting, tag == "A" ? "B-ready" : "A-ready"));
        StockPosting posting(station.logon.Logon());
        for (int i = 0; i < postingsEach; ++i) {
            PostingRequest request;
            request.productCode = "000002";
            request.date = QDate::currentDate();
            request.history = QString("%1 %2").arg(tag).arg(i);
            request.quantity = 1;
            request.unitCost = 1;
            posting.post(request);
        }
    }
};

ZELMAR_TEST_MAIN(TwoWorkstationsTest)
#include "tst_two_workstations.moc"
