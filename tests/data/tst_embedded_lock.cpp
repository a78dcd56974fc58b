// The embedded engine's lock folder: the user's own, shared by the process and the Firebird tools it starts, and
// named with the way out when the engine cannot use it.
#include "data/Connection.h"
#include "data/EmbeddedLock.h"
#include "data/FirebirdTool.h"
#include "data/OpenFailure.h"
#include "support/TestMain.h"
#include "support/TestShop.h"

#include <QDir>
#include <QFileInfo>

using namespace zelmar;
using namespace zelmar::test;

class EmbeddedLockTest : public QObject {
    Q_OBJECT

private slots:
    void theProcessUsesTheUsersOwnFolder()
    {
        TestShop app; // its connection is open
        const QString folder = embeddedLockFolder();
        QCOMPARE(qEnvironmentVariable("FIREBIRD_LOCK"), folder);
        const QFileInfo info(folder);
        QVERIFY(info.isDir());
        QCOMPARE(info.ownerId(), QFileInfo(QDir::homePath()).ownerId());
        QVERIFY(app.scalar("SELECT COUNT(*) FROM GERAID").toInt() == 1);
    }

    // The engine's refusal names the lock folder: the operator reads about that folder and how to mend it,
    // not that the database file is at fault.
    void aFolderTheEngineCannotUseIsNamed_data()
    {
        QTest::addColumn<QString>("shown");
        const QString refusal =
            "operating system directive access failed\nPermission denied\n" + embeddedLockFolder() + "/";
        QTest::newRow("start-up") << openFailureText("/home/loja/ZELFBTESS12.FDB", refusal);
        QTest::newRow("gbak, gfix") << firebirdFailureAdvice(refusal);
    }

    void aFolderTheEngineCannotUseIsNamed()
    {
        QFETCH(QString, shown);
        QVERIFY2(shown.contains("pasta de travas " + embeddedLockFolder()), qPrintable(shown));
        QVERIFY2(shown.contains("sudo chown -R $USER " + embeddedLockFolder()), qPrintable(shown));
        QVERIFY2(!shown.contains("Não foi possível abrir a base de dados"), qPrintable(shown));
        QVERIFY2(!shown.contains("permissão para gravar no arquivo da base de dados"), qPrintable(shown));
    }
};

ZELMAR_TEST_MAIN(EmbeddedLockTest)
#include "tst_embedded_lock.moc"
