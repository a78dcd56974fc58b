/*
 * Checks where a save dialog starts and which file name it offers: a cleaned subject, then a date
 * and suffix, in the folder last used, else the documents folder, else home. The remembered folder
 * outlives a test method, and Qt Test runs slots in the order they are declared. The first folder
 * test therefore has to come before any other that remembers one.
 */
#include "support/TestMain.h"
#include "ui/SaveLocation.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace zelmar;

class SaveLocationTest : public QObject {
    Q_OBJECT

private slots:
    void suggestedFileName_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("name");
        QTest::newRow("a report") << "Relatório de Log" << "pdf" << "Relatório de Log 2026-12-18.pdf";
        // Each run of refused characters and spaces becomes a single space and the ends are
        // trimmed, so the tail *"a"?<b>| leaves just "a b".
        QTest::newRow("refused characters") << "Entradas/Saídas: 01\\12 *\"a\"?<b>|" << "txt"
                                            << "Entradas Saídas 01 12 a b 2026-12-18.txt";
        // Leading dots go too, since a name that starts with one is hidden on Unix.
        QTest::newRow("not hidden") << " ..Estoque  atual " << "xlsx" << "Estoque atual 2026-12-18.xlsx";
        QTest::newRow("no subject") << "" << "rtf" << "2026-12-18.rtf";
    }

    void suggestedFileName()
    {
        QFETCH(QString, subject);
        QFETCH(QString, suffix);
        QFETCH(QString, name);
        QCOMPARE(zelmar::suggestedFileName(subject, QDate(2026, 12, 18), suffix), name);
    }

    void opensInTheDocumentsUntilAFolderIsUsed()
    {
        QVERIFY(QFileInfo(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).isDir());
        QCOMPARE(saveFolder(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        QTemporaryDir used;
        rememberSaveFolder(QDir(used.path()).filePath(QStringLiteral("saldo.pdf")));
        QCOMPARE(saveFolder(), used.path());
        QCOMPARE(suggestedSavePath(QStringLiteral("Saldo"), QStringLiteral("pdf")),
                 QDir(used.path()).filePath(QStringLiteral("Saldo %1.pdf").arg(QDate::currentDate().toString(Qt::ISODate))));
    }

    void withoutADocumentsFolderTheHome()
    {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // Only the test's own documents folder may go.
        QVERIFY2(documents.startsWith(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + u'/'), qPrintable(documents));
        QVERIFY(QDir(documents).removeRecursively());
        // Read now but compared only after the folder is made again: a failing QCOMPARE returns at
        // once and would leave the next test without a documents folder.
        const QString folder = saveFolder();
        QVERIFY(QDir().mkpath(documents));
        QCOMPARE(folder, QDir::homePath());
    }

    void aFolderNoLongerThereGivesTheDocuments()
    {
        QString gone;
        {
            // The inner scope ends the QTemporaryDir, which deletes its folder while the
            // remembered path still names it.
            QTemporaryDir used;
            gone = used.path();
            rememberSaveFolder(QDir(gone).filePath(QStringLiteral("saldo.pdf")));
        }
        QCOMPARE(saveFolder(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    }
};

ZELMAR_TEST_MAIN(SaveLocationTest)
#include "tst_save_location.moc"
