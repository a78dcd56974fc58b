/*
 * Checks how a log moment is written as text and what writeLogLine leaves in the LOGS table. The
 * date rows need no database, while the two writing tests each build their own TestApp, write
 * through its logon and read the result back with SQL, so they start from their own log and can
 * expect exact rows.
 */
#include "data/Connection.h"
#include "data/SystemLog.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

using namespace zelmar;
using namespace zelmar::test;

class SystemLogTest : public QObject {
    Q_OBJECT

private slots:
    void dateText_data()
    {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QString>("text");
        // The regional short date here has a four-digit year, so the last digit of the seconds falls off.
        QTest::newRow("afternoon") << QDateTime(QDate(2026, 12, 16), QTime(15, 38, 54)) << "16/12/2026 15:38:5";
        QTest::newRow("one second after midnight") << QDateTime(QDate(2026, 1, 2), QTime(0, 0, 1)) << "02/01/2026 00:00:0";
        // With a time of exactly 00:00:00 the text is the ten-character date alone, with no blank
        // and no time behind it.
        QTest::newRow("exactly midnight") << QDateTime(QDate(2026, 1, 2), QTime(0, 0)) << "02/01/2026";
    }

    void dateText()
    {
        QFETCH(QDateTime, moment);
        QFETCH(QString, text);
        QCOMPARE(logDateText(moment), text);
    }

    void lineContents_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("operatorName");
        QTest::addColumn<QString>("storedText");
        const QString movement = "Movimentou Produdo Entrada Qt 12 PARAFUSO SEXTAVADO";
        // Forty characters of this text end inside the product name, at "Qt 12 PARAFUS".
        QTest::newRow("text longer than 40") << movement << "ANA" << movement.left(40);
        // The trailing blank is part of the stored text and must come back untrimmed.
        QTest::newRow("name of 15 characters") << "Entrou no sistema nessa data e hora " << "OPERADORCOMPLET"
                                               << "Entrou no sistema nessa data e hora ";
        QTest::newRow("accented text") << "Alt/Cad Produto AÇÚCAR MASCAVO" << "JOÃO" << "Alt/Cad Produto AÇÚCAR MASCAVO";
    }

    void lineContents()
    {
        QFETCH(QString, text);
        QFETCH(QString, operatorName);
        QFETCH(QString, storedText);
        TestApp app;
        // Taken before the write and compared again with the clock afterwards, so that a run
        // crossing midnight accepts either day.
        const QString before = logDateText(QDateTime::currentDateTime()).left(10);
        writeLogLine(app.logon, text, operatorName);
        QCOMPARE(app.scalar("SELECT HISTORICO FROM LOGS").toString(), storedText);
        QCOMPARE(app.scalar("SELECT USUARIO FROM LOGS").toString(), operatorName);
        const QString date = app.scalar("SELECT DATA FROM LOGS").toString();
        // 10 characters of date, a blank and 7 of time, as in "16/12/2026 15:38:5".
        QCOMPARE(date.size(), 18);
        QVERIFY2(date.startsWith(before) || date.startsWith(logDateText(QDateTime::currentDateTime()).left(10)),
                 qPrintable(date));
        QVERIFY(app.scalar("SELECT ID FROM LOGS").toInt() > 0);
    }

    void eachLineIsCommittedAtOnceInOrder()
    {
        TestApp app;
        writeLogLine(app.logon, "primeira", "ANA");
        writeLogLine(app.logon, "segunda", "BIA");
        // Another attachment sees only committed rows.
        Connection other;
        other.setDatabaseName(app.database.path());
        other.setPassword(app.settings.databasePassword());
        other.open();
        QCOMPARE(other.scalar("SELECT COUNT(*) FROM LOGS").toInt(), 2);
        // The highest ID belongs to the line written last, so sorting by ID gives the order of
        // writing.
        QCOMPARE(other.scalar("SELECT FIRST 1 HISTORICO FROM LOGS ORDER BY ID DESC").toString(), QString("segunda"));
        QVERIFY(!app.logon.TabLogs().isOpen());
    }
};

ZELMAR_TEST_MAIN(SystemLogTest)
#include "tst_system_log.moc"
