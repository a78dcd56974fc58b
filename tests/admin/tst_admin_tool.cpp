// The installation tool as a shop runs it: its commands, what they print and their exit status.
#include "data/Connection.h"
#include "support/AdminTool.h"
#include "support/EarlierShape.h"
#include "support/ShopDatabase.h"
#include "support/TestMain.h"
#include "support/TestShop.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

using namespace zelmar;
using namespace zelmar::test;

namespace {

// An installation with a small shop in its database.
struct Installation {
    TestDatabase database;
    // Fills the database and closes the connection before a test lets the tool work on the same
    // file. `home()` is the folder the tests hand to the tool as its installation.
    Installation()
    {
        Connection connection;
        openDatabase(connection, database.path());
        fillShop(connection);
        connection.close();
    }
    const QString& home() const { return database.home(); }
};

// Runs a plain `backup` and reads the file's path from what the tool printed; empty when the tool
// failed or printed no such line.
QString backupMade(const Installation& shop)
{
    const ToolRun run = admin(shop.home(), {QStringLiteral("backup")});
    const QString prefix = QStringLiteral("Cópia de segurança gravada: ");
    const int at = run.out.indexOf(prefix);
    // Takes everything after the prefix, so it relies on the path being the last thing printed. A
    // run that also reports deleted copies has to be cut at the line's end instead.
    return run.status == 0 && at >= 0 ? run.out.mid(at + prefix.size()).trimmed() : QString();
}

} // namespace

// Each test makes its own database or temporary folder, so they can run singly and in any order.
// The exit statuses they hold the tool to are 0 for done, 1 for a command that failed or found a
// difference, and 2 for a wrong command line.
class AdminToolTest : public QObject {
    Q_OBJECT

private slots:
    void helpNamesEveryCommand()
    {
        Installation shop;
        // With no command at all the usage goes to the error stream, and the status is that of a
        // wrong command line.
        const ToolRun run = admin(shop.home(), {});
        QCOMPARE(run.status, 2);
        for (const char* command : {"create [BANCO]", "path", "backup [ARQUIVO]", "restore ARQUIVO [BANCO]",
                                    "verify ARQUIVO", "import ARQUIVO [BANCO]", "--replace"})
            QVERIFY2(run.err.contains(QLatin1String(command)), qPrintable(run.err));
        // Wrong command lines of two kinds: a required file left out, and an option that belongs
        // to another command.
        QCOMPARE(admin(shop.home(), {QStringLiteral("restore")}).status, 2);
        QCOMPARE(admin(shop.home(), {QStringLiteral("backup"), QStringLiteral("--replace")}).status, 2);
    }

    // Right after the package is installed the installation folder does not exist yet.
    void firstCommandMakesTheInstallationFolder_data()
    {
        // `command` is the whole command line after the tool's name; `said` is only the start of
        // the message, since the path after it differs on every run.
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<QString>("said");
        QTest::newRow("create") << QStringList{"create"} << "Banco de dados criado: ";
        QTest::newRow("sample") << QStringList{"sample", "--products", "5", "--ledger-rows", "20"}
                                << "Loja de exemplo gravada em ";
    }

    void firstCommandMakesTheInstallationFolder()
    {
        QFETCH(QStringList, command);
        QFETCH(QString, said);
        QTemporaryDir parent;
        // Only the temporary folder itself exists, so the tool has to make three levels: share,
        // tessina and zelmar.
        const QString home = parent.filePath(QStringLiteral("share/tessina/zelmar"));
        const ToolRun run = admin(home, command);
        QVERIFY2(run.status == 0 && run.out.contains(said), qPrintable(run.out + run.err));
        QVERIFY(QFileInfo::exists(home + QStringLiteral("/ZELFBTESS12.FDB")));
    }

    void backupGoesToADatedFileInTheBackupsFolder()
    {
        Installation shop;
        const QString file = backupMade(shop);
        QVERIFY(!file.isEmpty());
        QCOMPARE(QFileInfo(file).absolutePath(), QDir(shop.home()).filePath(QStringLiteral("backups")));
        // The pattern is anchored at both ends, so it also rules out a counter such as the "-2" of
        // a second backup in the same second: the first backup in a fresh folder gets none.
        QVERIFY2(QFileInfo(file).fileName().contains(
                     QRegularExpression(QStringLiteral("^ZELFBTESS12-\\d{4}-\\d\\d-\\d\\d-\\d{6}\\.fbk$"))),
                 qPrintable(file));
        QVERIFY(QFileInfo(file).size() > 0);
    }

    // --keep N leaves the N newest automatic backups (several in one second among them) and what the user put in
    // the folder.
    void backupKeepsTheNewestAutomaticOnes()
    {
        Installation shop;
        const QDir backups(QDir(shop.home()).filePath(QStringLiteral("backups")));
        // No backup has run yet, so the folder has to be made before files can be put in it.
        QVERIFY(backups.mkpath(QStringLiteral(".")));
        // The files are empty and all written now, so only their names tell their age. The 2019
        // one is written after both of 2020, and a tool that went by file times would favour it.
        for (const char* name : {"ZELFBTESS12-2020-01-02-030405.fbk", "ZELFBTESS12-2020-01-02-030405-2.fbk",
                                 "ZELFBTESS12-2019-12-31-235959.fbk", "minha-copia.fbk"}) {
            QFile file(backups.filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // The new backup counts among the two: with it there are four automatic ones, so one of
        // 2020 stays and two files go.
        const ToolRun run =
            admin(shop.home(), {QStringLiteral("backup"), QStringLiteral("--keep"), QStringLiteral("2")});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        const QString prefix = QStringLiteral("Cópia de segurança gravada: ");
        // The deletions are reported in the same output, so the path ends at the first line break.
        // In the sorted list below, this name follows the 2020 one by its year, and
        // "minha-copia.fbk" comes last because small letters sort after capitals.
        const QString made =
            QFileInfo(run.out.mid(run.out.indexOf(prefix) + prefix.size()).section(u'\n', 0, 0)).fileName();
        // The newest two automatic ones: today's and the second of the same second in 2020.
        QCOMPARE(backups.entryList(QDir::Files, QDir::Name),
                 (QStringList{QStringLiteral("ZELFBTESS12-2020-01-02-030405-2.fbk"), made,
                              QStringLiteral("minha-copia.fbk")}));
        // Each deletion is reported with the file's full path, not just its name.
        for (const char* removed : {"ZELFBTESS12-2020-01-02-030405.fbk", "ZELFBTESS12-2019-12-31-235959.fbk"})
            QVERIFY2(
                run.out.contains(QStringLiteral("Cópia antiga apagada: ") + backups.filePath(QLatin1String(removed))),
                qPrintable(run.out));
    }

    // A nightly backup that was killed left its partial file in the backups folder: the next one says so and
    // removes it.
    void backupRemovesWhatAKilledBackupLeft()
    {
        Installation shop;
        const QDir backups(QDir(shop.home()).filePath(QStringLiteral("backups")));
        QVERIFY(backups.mkpath(QStringLiteral(".")));
        // A partial file carries the finished backup's name with ".parcial" added.
        const QString leftover = backups.filePath(QStringLiteral("ZELFBTESS12-2020-01-02-030405.fbk.parcial"));
        QFile half(leftover);
        QVERIFY(half.open(QIODevice::WriteOnly));
        half.write("metade");
        half.close();
        const ToolRun run = admin(shop.home(), {QStringLiteral("backup")});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QVERIFY2(run.out.contains(QStringLiteral("Havia um arquivo parcial de uma cópia interrompida, ") + leftover
                                  + QStringLiteral("; ele foi removido.")),
                 qPrintable(run.out));
        QVERIFY(!QFileInfo::exists(leftover));
        // Only the new backup may be left. Hidden files are counted too, so a working file with a
        // leading dot would fail the test.
        QCOMPARE(backups.entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    // Restores one backup three times: over the installed database, which must be refused, to a
    // new path, which needs no option, and over the installed one again with `--replace`.
    void restoreRefusesTheInstalledDatabaseAndReplacesOnlyWhenTold()
    {
        Installation shop;
        const QString file = backupMade(shop);
        // Read after the backup, so that whatever the backup itself may write to the database file
        // is not blamed on the refused restore.
        const QByteArray before = fileBytes(shop.database.path());
        const ToolRun refused = admin(shop.home(), {QStringLiteral("restore"), file});
        QCOMPARE(refused.status, 1);
        QVERIFY2(refused.err.contains(QStringLiteral("já existe")), qPrintable(refused.err));
        QCOMPARE(fileBytes(shop.database.path()), before);

        const QString elsewhere = QDir(shop.home()).filePath(QStringLiteral("outra.fdb"));
        const ToolRun restored = admin(shop.home(), {QStringLiteral("restore"), file, elsewhere});
        QCOMPARE(restored.status, 0);
        QVERIFY(restored.out.contains(QStringLiteral("Banco de dados restaurado: ") + elsewhere));

        // With no target named the restore goes to the installed database; the tool must say where
        // it put the previous one.
        const ToolRun replaced = admin(shop.home(), {QStringLiteral("restore"), QStringLiteral("--replace"), file});
        QCOMPARE(replaced.status, 0);
        QVERIFY2(replaced.out.contains(QLatin1String("O banco anterior foi guardado em")), qPrintable(replaced.out));
    }

    void verifySaysWhichProductDiffers()
    {
        Installation shop;
        // The untouched shop has to pass first, which shows that the difference found later comes
        // from the update alone.
        const ToolRun sound = admin(shop.home(), {QStringLiteral("verify"), backupMade(shop)});
        QCOMPARE(sound.status, 0);
        QVERIFY2(sound.out.contains(QStringLiteral("A cópia está íntegra")), qPrintable(sound.out));
        {
            Connection connection;
            openDatabase(connection, shop.database.path());
            // Changes the product's stock figure without a ledger entry: the product now says 20
            // while its ledger still adds up to 7.5. The report prints both with a decimal comma
            // and three places.
            connection.execute(QStringLiteral("UPDATE PRODUTOS SET ESTGERAL = 20 WHERE CODIGO = '000003'"));
            connection.close();
        }
        // Needs a fresh backup, since the first one still holds the old figure. The backup itself
        // succeeds; it is `verify` that ends with status 1.
        const ToolRun differing = admin(shop.home(), {QStringLiteral("verify"), backupMade(shop)});
        QCOMPARE(differing.status, 1);
        QVERIFY2(differing.out.contains(QLatin1String("Produto 000003 PRODUTO 3: estoque 20,000, ficha 7,500")),
                 qPrintable(differing.out));
    }

    void failuresSayWhyAndExitNonZero_data()
    {
        // NOTAS and NOVO stand for paths inside the installation, which is made only when the test
        // runs; the test puts the real paths in.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("expected");
        QTest::newRow("backup folder missing") << QStringList{"backup", "/nao/existe/loja.fbk"} << "não existe";
        QTest::newRow("restore of no backup")
            << QStringList{"restore", "NOTAS", "NOVO"} << "não é uma cópia de segurança";
        QTest::newRow("verify of a missing file") << QStringList{"verify", "/nao/existe.fbk"} << "não foi encontrada";
    }

    void failuresSayWhyAndExitNonZero()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, expected);
        Installation shop;
        // A text file for a backup, and a new database beside the installation's.
        const QDir home(shop.home());
        QFile notes(home.filePath(QStringLiteral("notas.txt")));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("lista de compras\n");
        notes.close();
        // Replaces the word wherever it occurs in an argument, so rows without it pass through
        // unchanged. A new row must not use either word for anything else.
        args.replaceInStrings(QStringLiteral("NOTAS"), notes.fileName());
        args.replaceInStrings(QStringLiteral("NOVO"), home.filePath(QStringLiteral("novo.fdb")));
        // Listed once the text file is in place, so it appears on both sides of the last
        // comparison. What that comparison catches is a file the failed command left in the
        // folder, such as a half-made novo.fdb.
        const QStringList before = QDir(shop.home()).entryList(QDir::Files);
        const ToolRun run = admin(shop.home(), args);
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(expected), qPrintable(run.err));
        QCOMPARE(QDir(shop.home()).entryList(QDir::Files), before);
    }

    // The installation names a server (as start-up resolves it) where nothing answers.
    void backupOfAServerThatIsDown()
    {
        // The database file is there and could be opened locally, so the test also shows that the
        // tool goes to the configured server and does not fall back on the file.
        Installation shop;
        QFile ini(QDir(shop.home()).filePath(QStringLiteral("zelmar.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // Host and port in Firebird's notation: port 1 on this machine.
        ini.write("[network]\nprovider=127.0.0.1/1\n");
        ini.close();
        QProcessEnvironment administrator;
        // ISC_PASSWORD is the variable Firebird's own tools read the password from; here it is
        // handed to the tool's environment, apart from the input given as the third argument.
        administrator.insert(QStringLiteral("ISC_PASSWORD"), Settings().databasePassword());
        const ToolRun run = admin(shop.home(), {QStringLiteral("backup")}, {}, administrator);
        QCOMPARE(run.status, 1);
        // The address tried, server and path together, goes to the normal output and the reason to
        // the error stream.
        QVERIFY2(run.out.contains(QStringLiteral("127.0.0.1/1:") + shop.database.path()), qPrintable(run.out));
        QVERIFY2(run.err.contains(QStringLiteral("O servidor Firebird não respondeu")), qPrintable(run.err));
        // Holds both when the folder was never made and when it was made and left empty.
        QVERIFY(QDir(QDir(shop.home()).filePath(QStringLiteral("backups"))).isEmpty());
    }

    void importPrintsWhatItUpgraded()
    {
        // The folder serves as the installation, but the database goes to the path named on the
        // command line.
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("anterior.fbk"));
        writeEarlierShapeBackup(file);
        const QString target = folder.filePath(QStringLiteral("loja.fdb"));
        const ToolRun run = admin(folder.path(), {QStringLiteral("import"), file, target});
        QCOMPARE(run.status, 0);
        // The expected lines hold accented letters, so they are read as UTF-8; QLatin1String would
        // turn "índice" into other characters and never match.
        for (const char* line : {"Atualizado: coluna TESSINA.SENHA alargada de 10 para 128 caracteres",
                                 "Atualizado: 3 senha(s) de operador gravada(s) como hash",
                                 "Atualizado: índice IDX_ESTFIC_CODIGO_TRIM criado", "Banco de dados importado: "})
            QVERIFY2(run.out.contains(QString::fromUtf8(line)), qPrintable(run.out));
    }
};

ZELMAR_TEST_MAIN(AdminToolTest)
#include "tst_admin_tool.moc"
