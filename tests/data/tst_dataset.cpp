/*
 * Runs Dataset against a real database and checks both sides of each operation: what the dataset
 * shows and what the tables hold. Every test creates its own TestShop, opens datasets on its
 * connection, edits through them, and then queries the tables with direct SQL, so a value that was
 * only changed in memory does not pass. Rows set up beforehand are also inserted by direct SQL,
 * apart from the code under test. Sort order, generator and SQL are mostly set before open(),
 * while the sorting test changes the order and filter of rows already loaded.
 */
#include "core/ZelmarError.h"
#include "data/Connection.h"
#include "data/Dataset.h"
#include "support/TestMain.h"
#include "support/TestShop.h"

using namespace zelmar;
using namespace zelmar::test;

class DatasetTest : public QObject {
    Q_OBJECT

private:
    // Inserts with a fixed ID and without a Dataset, so the generator is not touched and the tests
    // know each row's key.
    static void addGroup(TestShop& app, int id, int code, const QString& name)
    {
        app.exec("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (:ID, :C, :N)", {{"ID", id}, {"C", code}, {"N", name}});
    }

private slots:
    // The number is drawn by append(), not by post(), so a cancelled row uses one up. Code must
    // not expect the identifiers to be without gaps.
    void appendDrawsIdentifierAndCancelLeavesGap()
    {
        TestShop app;
        Dataset products(app.connection(), "PRODUTOS");
        products.setGenerator("PRODUTO");
        products.open();
        products.append();
        // Has to be read before cancel(), which discards the only row.
        const int first = products.integer("ID");
        products.cancel();
        QCOMPARE(products.count(), 0);
        products.append();
        // The second append gets the next number; the cancelled one is not handed out again.
        QCOMPARE(products.integer("ID"), first + 1);
        products.setValue("CODIGO", "000001");
        products.post();
        QCOMPARE(app.scalar("SELECT ID FROM PRODUTOS WHERE CODIGO = '000001'").toInt(), first + 1);
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM PRODUTOS").toInt(), 1);
    }

    void nullStaysApartFromZeroAndEmptyText()
    {
        TestShop app;
        Dataset products(app.connection(), "PRODUTOS");
        products.setGenerator("PRODUTO");
        products.open();
        products.append();
        products.setValue("CODIGO", "A");
        products.setValue("VALOR", 0.0);
        products.setValue("MEMO", "");
        products.post();
        // Reads the row back from the database, so the checks below see what was stored and not
        // the values still held from the edit.
        products.refresh();
        // CUSTO was never set and must stay NULL, neither turned into 0 nor shown as such by
        // isNull().
        QVERIFY(products.isNull("CUSTO"));
        QVERIFY(!products.isNull("VALOR"));
        QCOMPARE(products.number("VALOR"), 0.0);
        QVERIFY(!products.isNull("MEMO"));
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM PRODUTOS WHERE CUSTO IS NULL AND VALOR = 0 AND MEMO = ''").toInt(), 1);
    }

    void textIsCutToColumnWidth()
    {
        TestShop app;
        Dataset products(app.connection(), "PRODUTOS");
        products.setGenerator("PRODUTO");
        products.open();
        products.append();
        products.setValue("CODIGO", "123456789012345678"); // 14 wide
        // The width counts characters, not bytes: 45 letters become 40, although each takes two
        // bytes in UTF-8. Text that is too long is shortened without an error.
        products.setValue("NOME", QString(45, QChar(u'Ç')));  // 40 wide, accented
        products.post();
        QCOMPARE(app.scalar("SELECT CODIGO FROM PRODUTOS").toString(), QString("12345678901234"));
        QCOMPARE(app.scalar("SELECT NOME FROM PRODUTOS").toString(), QString(40, QChar(u'Ç')));
    }

    // Two users may hold the same row open. Writing back only the changed columns keeps a post
    // from undoing what someone else did to the others.
    void editWritesOnlyChangedColumnsByKey()
    {
        TestShop app;
        app.exec("INSERT INTO PRODUTOS (ID, CODIGO, NOME, ESTOQUE) VALUES (1, '000001', 'A', 5)");
        app.exec("INSERT INTO PRODUTOS (ID, CODIGO, NOME, ESTOQUE) VALUES (2, '000002', 'B', 7)");
        Dataset products(app.connection(), "PRODUTOS");
        products.open();
        QVERIFY(products.locate("CODIGO", "000002"));
        // Another workstation changes the stock while this one edits the name.
        app.exec("UPDATE PRODUTOS SET ESTOQUE = 9 WHERE ID = 2");
        // No explicit edit call is needed: setting a value while browsing switches the dataset to
        // Edit.
        products.setValue("NOME", "NOVO");
        QCOMPARE(products.state(), DatasetState::Edit);
        products.post();
        QCOMPARE(app.scalar("SELECT NOME FROM PRODUTOS WHERE ID = 2").toString(), QString("NOVO"));
        // The dataset loaded this row with a stock of 7. Had post() written every column, that 7
        // would have replaced the 9.
        QCOMPARE(app.scalar("SELECT ESTOQUE FROM PRODUTOS WHERE ID = 2").toDouble(), 9.0);
        // The first row keeps its name, which shows that the update is limited to the key of the
        // current row.
        QCOMPARE(app.scalar("SELECT NOME FROM PRODUTOS WHERE ID = 1").toString(), QString("A"));
    }

    void movingTheCursorPostsAndCancelRestores()
    {
        TestShop app;
        addGroup(app, 1, 1, "UM");
        addGroup(app, 2, 2, "DOIS");
        Dataset groups(app.connection(), "TIPOS");
        groups.setSort({"CODIGO"});
        groups.open();
        groups.setValue("NOME", "PRIMEIRO");
        // Moving away posts the pending edit without a call to post(), so code that wants to drop
        // changes must call cancel() before it moves.
        groups.next();
        QCOMPARE(groups.state(), DatasetState::Browse);
        QCOMPARE(app.scalar("SELECT NOME FROM TIPOS WHERE CODIGO = 1").toString(), QString("PRIMEIRO"));
        // The cursor now stands on the second row, so this edit belongs to DOIS and not to the row
        // just posted.
        groups.setValue("NOME", "DESCARTADO");
        groups.cancel();
        QCOMPARE(groups.text("NOME"), QString("DOIS"));
        QCOMPARE(app.scalar("SELECT NOME FROM TIPOS WHERE CODIGO = 2").toString(), QString("DOIS"));
    }

    void cursorBoundaries()
    {
        TestShop app;
        addGroup(app, 1, 1, "UM");
        addGroup(app, 2, 2, "DOIS");
        Dataset groups(app.connection(), "TIPOS");
        groups.setSort({"CODIGO"});
        groups.open();
        QVERIFY(groups.bof());
        QVERIFY(!groups.eof());
        groups.next();
        QCOMPARE(groups.integer("CODIGO"), 2);
        // The second step finds no further row. It sets eof but leaves the cursor on the last row,
        // so its fields can still be read.
        groups.next();
        QVERIFY(groups.eof());
        QCOMPARE(groups.integer("CODIGO"), 2);
        groups.first();
        // The same rule at the other end: stepping back from the first row sets bof and stays on
        // code 1.
        groups.prior();
        QVERIFY(groups.bof());
        QCOMPARE(groups.integer("CODIGO"), 1);

        Dataset empty(app.connection(), "GENERO");
        empty.open();
        // With no rows both ends are true at once, so a loop that runs until eof does not start.
        QVERIFY(empty.bof() && empty.eof() && empty.isEmpty());
        // There is no current row to read from, and this must raise an error, not return a blank
        // value.
        QVERIFY_THROWS_EXCEPTION(ZelmarError, empty.value("GENERO"));
    }

    void locate_data()
    {
        QTest::addColumn<QString>("value");
        // Carries the flags as a plain int, with 0 for an exact, case-sensitive match.
        QTest::addColumn<int>("options");
        QTest::addColumn<int>("expectedCode"); // 0: not found
        QTest::newRow("exact") << "MARIA" << 0 << 2;
        QTest::newRow("exact is case sensitive") << "maria" << 0 << 0;
        QTest::newRow("case insensitive") << "maria" << int(Dataset::CaseInsensitive) << 2;
        // JO fits both JOAO and JOSE; code 1 is expected because JOAO comes first in the sort
        // order.
        QTest::newRow("partial") << "JO" << int(Dataset::PartialKey) << 1;
        QTest::newRow("partial without match") << "X" << int(Dataset::PartialKey) << 0;
        QTest::newRow("prefix is not exact") << "JO" << 0 << 0;
    }

    void locate()
    {
        QFETCH(QString, value);
        QFETCH(int, options);
        QFETCH(int, expectedCode);
        TestShop app;
        addGroup(app, 1, 1, "JOAO");
        addGroup(app, 2, 2, "MARIA");
        addGroup(app, 3, 3, "JOSE");
        Dataset groups(app.connection(), "TIPOS");
        groups.setSort({"CODIGO"});
        groups.open();
        // Starts from the last row on purpose. A match on code 1 or 2 then shows that the search
        // is not limited to rows after the cursor, and a failed search has a known place to stay.
        groups.last();
        const bool found = groups.locate("NOME", value, options);
        QCOMPARE(found, expectedCode != 0);
        // When nothing is found the cursor must not move, so it is still on code 3.
        QCOMPARE(groups.integer("CODIGO"), expectedCode != 0 ? expectedCode : 3);
    }

    void sortAndFilterAreClientSide()
    {
        TestShop app;
        addGroup(app, 1, 3, "C");
        addGroup(app, 2, 1, "A");
        addGroup(app, 3, 2, "B");
        Dataset groups(app.connection(), "TIPOS");
        groups.open();
        // Set after open(), so it has to reorder rows that are already loaded. They were inserted
        // as C, A, B, which is neither the ascending nor the descending order.
        groups.setSort({"CODIGO DESC"});
        QStringList names;
        for (int i = 0; i < groups.count(); ++i)
            names << groups.valueAt(i, "NOME").toString();
        QCOMPARE(names, QStringList({"C", "B", "A"}));
        // Keeps codes 3 and 2 and hides 1. The count follows the filter, and the descending order
        // still puts C first.
        groups.setFilter([](const DatasetRow& row) { return row.number("CODIGO") >= 2; });
        QCOMPARE(groups.count(), 2);
        QCOMPARE(groups.text("NOME"), QString("C"));
        groups.clearFilter();
        // The hidden row returns, so filtering only limits the view and does not discard rows.
        QCOMPARE(groups.count(), 3);
    }

    void removeDeletesByKeyAndKeepsPosition()
    {
        TestShop app;
        addGroup(app, 1, 1, "A");
        addGroup(app, 2, 2, "B");
        addGroup(app, 3, 3, "C");
        Dataset groups(app.connection(), "TIPOS");
        groups.setSort({"CODIGO"});
        groups.open();
        groups.next();
        groups.remove();
        // The row after the deleted one takes its place: B goes and the cursor is on C. A loop
        // that deletes must therefore not call next() after each remove().
        QCOMPARE(groups.text("NOME"), QString("C"));
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM TIPOS").toInt(), 2);
        // Checking the code as well as the count shows that the right row was deleted, not just
        // one of them.
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM TIPOS WHERE CODIGO = 2").toInt(), 0);
    }

    void companyRowIsWrittenWithoutKey()
    {
        TestShop app;
        Dataset company(app.connection(), "EMPRESA");
        company.open();
        // A new shop already has its single company row, so the dataset edits it and never
        // appends.
        QCOMPARE(company.count(), 1);
        company.setValue("CNPJ", "12.345.678/0001-90");
        company.post();
        QCOMPARE(app.scalar("SELECT CNPJ FROM EMPRESA").toString(), QString("12.345.678/0001-90"));
        // The count is still 1, so post() updated the existing row and did not insert a second
        // one.
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM EMPRESA").toInt(), 1);
    }

    // No generator is set on this dataset, so append() has no number to fill in and the ID only
    // exists once the row has been inserted.
    void kitRowsGetTheirIdFromTheDatabase()
    {
        TestShop app;
        Dataset kits(app.connection(), "KITMASTER");
        kits.open();
        kits.append();
        kits.setValue("CODIGO", "K1");
        kits.post();
        kits.append();
        kits.setValue("CODIGO", "K2");
        kits.post();
        // There is no refresh() before this, so post() itself must bring the assigned ID back into
        // the current row.
        QVERIFY(!kits.isNull("ID"));
        QCOMPARE(app.scalar("SELECT COUNT(DISTINCT ID) FROM KITMASTER WHERE ID IS NOT NULL").toInt(), 2);
        // The cursor is on K2, the row posted last, and must carry that row's ID and not the one
        // given to K1.
        QCOMPARE(app.scalar("SELECT ID FROM KITMASTER WHERE CODIGO = 'K2'").toInt(), kits.integer("ID"));
    }

    void queryParametersAndRefresh()
    {
        TestShop app;
        addGroup(app, 1, 1, "A");
        Dataset groups(app.connection(), "TIPOS");
        groups.setSql("SELECT * FROM TIPOS WHERE NOME STARTING WITH :PREFIXO ORDER BY CODIGO");
        // The quote and the DELETE are part of the value being searched for. If the parameter were
        // pasted into the SQL text, the statement would end early.
        groups.setParam("PREFIXO", "A'; DELETE FROM TIPOS; --");
        groups.open();
        QCOMPARE(groups.count(), 0);
        groups.setParam("PREFIXO", "A");
        // Runs the query again with the new parameter value; the dataset need not be closed and
        // opened.
        groups.refresh();
        QCOMPARE(groups.count(), 1);
        // Inserted behind the dataset's back, so it only shows after the next refresh(). AB also
        // starts with A, which brings the count to 2.
        addGroup(app, 2, 2, "AB");
        groups.refresh();
        QCOMPARE(groups.count(), 2);
        // Both groups are still in the table, so the DELETE inside the first parameter was never
        // run.
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM TIPOS").toInt(), 2);
    }

    void blobsAndDatesRoundTrip()
    {
        TestShop app;
        Dataset photos(app.connection(), "FOTOS");
        photos.setGenerator("FOTO");
        photos.open();
        photos.append();
        // The length is given because the third byte is zero: without it QByteArray would stop
        // there and keep only BM.
        const QByteArray picture("BM\x00\x01\x02\xff", 6);
        photos.setValue("CODIGO", "000001");
        photos.setValue("FOTO", picture);
        photos.post();
        photos.refresh();
        QCOMPARE(photos.blob("FOTO"), picture);

        Dataset ledger(app.connection(), "ESTFIC");
        ledger.setGenerator("EstFic");
        ledger.open();
        ledger.append();
        // Day and month are both below 13, so a swap on the way to the database would show up as 3
        // May.
        ledger.setValue("DATA", QDate(2012, 3, 5));
        ledger.post();
        QCOMPARE(app.scalar("SELECT DATA FROM ESTFIC").toDate(), QDate(2012, 3, 5));
    }

    void postedRowsAreCommittedAtOnce()
    {
        TestShop app;
        // A second, independent connection to the same database. It cannot see uncommitted work of
        // the first, which is what makes the check below meaningful.
        Connection otherWorkstation;
        otherWorkstation.setDatabaseName(app.database.path());
        otherWorkstation.setPassword(app.settings.databasePassword());
        otherWorkstation.open();
        Dataset groups(app.connection(), "TIPOS");
        groups.setGenerator("Tipo");
        groups.open();
        groups.append();
        groups.setValue("CODIGO", 7);
        groups.post();
        // Nothing but post() was called on the other side, so finding the row here means that
        // post() also commits.
        QCOMPARE(otherWorkstation.scalar("SELECT COUNT(*) FROM TIPOS WHERE CODIGO = 7").toInt(), 1);
        // And this side sees the other's writes on its next read.
        otherWorkstation.execute("UPDATE TIPOS SET NOME = 'OUTRO' WHERE CODIGO = 7");
        // The first connection must not hold on to an old snapshot: its next read has to include
        // the change committed by the other one.
        groups.refresh();
        QCOMPARE(groups.text("NOME"), QString("OUTRO"));
    }

    void databaseErrorsCarryTheDatabaseText()
    {
        TestShop app;
        Dataset missing(app.connection(), "NAOEXISTE");
        try {
            missing.open();
            // Reached only when open() returns normally, which would otherwise let the test pass
            // without checking anything.
            QFAIL("opening a missing table must fail");
        } catch (const ZelmarError& e) {
            // The table name must survive into the error's text, so whoever reads it can tell
            // which object was missing.
            QVERIFY2(e.text().contains("NAOEXISTE"), qPrintable(e.text()));
        }
    }
};

ZELMAR_TEST_MAIN(DatasetTest)
#include "tst_dataset.moc"
