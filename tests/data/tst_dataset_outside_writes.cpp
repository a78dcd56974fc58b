#include "GroupViews.h"
#include "core/ZelmarError.h"
#include "data/Connection.h"
#include "data/Dataset.h"
#include "support/TestMain.h"
#include "support/TestShop.h"

using namespace zelmar;
using namespace zelmar::test;

namespace {

// Groups by code; by name: 40 (NULL), 20 BANCO, 50 CADEIRA, 10 MESA, 30 MESA REDONDA.
void seedFurnitureGroups(TestShop& app)
{
    const QList<std::pair<int, QVariant>> groups = {
        {10, "MESA"}, {20, "BANCO"}, {30, "MESA REDONDA"}, {40, QVariant()}, {50, "CADEIRA"}};
    int id = 100; // above the numbers the generator hands out
    for (const auto& [code, name] : groups)
        app.exec("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (:ID, :C, :N)", {{"ID", ++id}, {"C", code}, {"N", name}});
}

auto containing(const QString& typed)
{
    return [typed](QStringView name) { return name.contains(typed); };
}

// The same filter as a row predicate, the way it was written before there was a text filter.
auto rowsContaining(const QString& typed)
{
    return
        [typed](const DatasetRow& row) { return !row.isNull("NOME") && row.value("NOME").toString().contains(typed); };
}

} // namespace

class DatasetOutsideWritesTest : public QObject {
    Q_OBJECT

private slots:
    // A text filter narrows the sorted rows as the row predicate would, and stays right as rows are written,
    // through the dataset or by another statement.
    void textFilterFollowsWrittenRows_data()
    {
        QTest::addColumn<QString>("change"); // none, insert, edit, delete, outside delete, outside update
        QTest::addColumn<int>("code");
        QTest::addColumn<QVariant>("name");
        QTest::addColumn<QList<int>>("view"); // codes shown under "MESA" afterwards
        QTest::newRow("as read") << "none" << 0 << QVariant() << QList<int>{10, 30};
        QTest::newRow("insert that passes") << "insert" << 60 << QVariant("MESA NOVA") << QList<int>{10, 60, 30};
        QTest::newRow("insert that does not") << "insert" << 60 << QVariant("BANCO") << QList<int>{10, 30};
        QTest::newRow("edit into the filter") << "edit" << 20 << QVariant("AMESA") << QList<int>{20, 10, 30};
        QTest::newRow("edit to null") << "edit" << 10 << QVariant() << QList<int>{30};
        QTest::newRow("delete") << "delete" << 30 << QVariant() << QList<int>{10};
        QTest::newRow("deleted by another statement") << "outside delete" << 10 << QVariant() << QList<int>{30};
        QTest::newRow("updated by another statement")
            << "outside update" << 50 << QVariant("MESAS") << QList<int>{10, 30, 50};
    }

    void textFilterFollowsWrittenRows()
    {
        QFETCH(QString, change);
        QFETCH(int, code);
        QFETCH(QVariant, name);
        QFETCH(QList<int>, view);
        TestShop app;
        seedFurnitureGroups(app);
        Dataset groups(app.connection(), "TIPOS");
        groups.setGenerator("Tipo");
        groups.setSort({"NOME"});
        groups.setTextFilter("NOME", containing("MESA"));
        groups.open();
        if (change == "insert") {
            groups.append();
            groups.setValue("CODIGO", code);
            groups.setValue("NOME", name);
            groups.post();
        } else if (change != "none") {
            groups.clearFilter(); // the column copy made for the filter stays, and is kept right by the change
            QVERIFY(groups.locate("CODIGO", code));
            const QVariantMap row{{"C", code}, {"N", name}};
            if (change == "edit") {
                groups.setValue("NOME", name);
                groups.post();
            } else if (change == "delete") {
                groups.remove();
            } else if (change == "outside delete") {
                app.exec("DELETE FROM TIPOS WHERE CODIGO = :C", row);
                groups.forgetRow();
            } else {
                app.exec("UPDATE TIPOS SET NOME = :N WHERE CODIGO = :C", row);
                groups.refreshRow();
            }
            groups.setTextFilter("NOME", containing("MESA"));
        }
        QCOMPARE(codesInView(groups), view);
        groups.setTextFilter("NOME", containing("MESA")); // again over the kept copy
        QCOMPARE(codesInView(groups), view);

        for (const QString& typed : {QString("MESA"), QString("A"), QString()}) {
            Dataset fresh(app.connection(), "TIPOS");
            fresh.setSort({"NOME"});
            fresh.setFilter(rowsContaining(typed));
            fresh.open();
            groups.setTextFilter("NOME", containing(typed));
            QCOMPARE(codesInView(groups), codesInView(fresh));
        }
        groups.setSort({"NOME DESC"}); // the copy is laid out again in the new order
        groups.setTextFilter("NOME", containing("MESA"));
        QList<int> reversed(view.rbegin(), view.rend());
        QCOMPARE(codesInView(groups), reversed);
    }

    // A row another statement wrote is read again by its ID and takes its new place; one it deleted leaves.
    void refreshRowReadsWhatAnotherStatementWrote_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("nonNullNames"); // a text filter that lets through every name
        QTest::addColumn<QList<int>>("view");
        QTest::addColumn<int>("current");
        QTest::addColumn<QVariant>("name"); // of the current row afterwards
        QTest::newRow("renamed: moves to its place") << "UPDATE TIPOS SET NOME = 'ZEBRA' WHERE CODIGO = 20" << false
                                                     << QList<int>{40, 50, 10, 30, 20} << 20 << QVariant("ZEBRA");
        QTest::newRow("name taken away: first, before the other NULL")
            << "UPDATE TIPOS SET NOME = NULL WHERE CODIGO = 20" << false << QList<int>{20, 40, 50, 10, 30} << 20
            << QVariant();
        QTest::newRow("name taken away under a filter: leaves the view")
            << "UPDATE TIPOS SET NOME = NULL WHERE CODIGO = 20" << true << QList<int>{50, 10, 30} << 50
            << QVariant("CADEIRA");
        QTest::newRow("deleted: the next row") << "DELETE FROM TIPOS WHERE CODIGO = 20" << false
                                               << QList<int>{40, 50, 10, 30} << 50 << QVariant("CADEIRA");
        QTest::newRow("unchanged") << "UPDATE TIPOS SET QUANT = 1 WHERE CODIGO = 30" << false
                                   << QList<int>{40, 20, 50, 10, 30} << 20 << QVariant("BANCO");
    }

    void refreshRowReadsWhatAnotherStatementWrote()
    {
        QFETCH(QString, sql);
        QFETCH(bool, nonNullNames);
        QFETCH(QList<int>, view);
        QFETCH(int, current);
        QFETCH(QVariant, name);
        TestShop app;
        seedFurnitureGroups(app);
        Dataset groups(app.connection(), "TIPOS");
        groups.setSql("SELECT ID, CODIGO, NOME FROM TIPOS");
        groups.setSort({"NOME"});
        if (nonNullNames)
            groups.setTextFilter("NOME", containing(QString()));
        groups.open();
        QVERIFY(groups.locate("CODIGO", 20));
        app.exec(sql);
        groups.refreshRow();
        QCOMPARE(codesInView(groups), view);
        QCOMPARE(groups.integer("CODIGO"), current);
        QCOMPARE(groups.value("NOME"), name);
        // The exact-locate index follows the row's new values.
        if (!name.isNull()) {
            groups.first();
            QVERIFY(groups.locate("NOME", name));
            QCOMPARE(groups.integer("CODIGO"), current);
        }
        QCOMPARE(groups.fields().size(), std::size_t(3)); // read again with the dataset's own columns
    }

    void refreshRowNeedsARowOfATable()
    {
        TestShop app;
        seedFurnitureGroups(app);
        Dataset* query = Dataset::query(app.connection(), "SELECT CODIGO, NOME FROM TIPOS", this);
        query->open();
        QVERIFY_THROWS_EXCEPTION(ZelmarError, query->refreshRow());
        Dataset empty(app.connection(), "TIPOS");
        empty.setSql("SELECT * FROM TIPOS WHERE CODIGO < 0");
        empty.open();
        QVERIFY_THROWS_EXCEPTION(ZelmarError, empty.refreshRow());
    }

    // Forgetting writes nothing: the row is gone only from the dataset.
    void forgetRowWritesNothing()
    {
        TestShop app;
        seedFurnitureGroups(app);
        Dataset groups(app.connection(), "TIPOS");
        groups.setSort({"NOME"});
        groups.open();
        QVERIFY(groups.locate("CODIGO", 50));
        groups.forgetRow();
        QCOMPARE(codesInView(groups), (QList<int>{40, 20, 10, 30}));
        QCOMPARE(groups.integer("CODIGO"), 10);
        QVERIFY(!groups.locate("CODIGO", 50));
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM TIPOS").toInt(), 5);
    }
};

ZELMAR_TEST_MAIN(DatasetOutsideWritesTest)
#include "tst_dataset_outside_writes.moc"
