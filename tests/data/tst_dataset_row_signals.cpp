/*
 * Checks which signals a Dataset sends when rows of its sorted, filtered view change. A data table
 * pairs each change with the exact list of signals it must give: a written row is announced alone,
 * while a new sort or a filter that alters the view announces all rows at once. The test opens the
 * TIPOS rows, puts the cursor on the row concerned, attaches a recorder and makes the change. The
 * recorder comes last, so whatever opening and locating announce stays out of the list.
 */
#include "data/Connection.h"
#include "data/Dataset.h"
#include "GroupViews.h"
#include "support/TestMain.h"
#include "support/TestShop.h"

using namespace zelmar;
using namespace zelmar::test;

namespace {


// What a dataset says about its rows, in the order it says it.
struct RowSignals {
    // Declared before context and so destroyed after it: the connections are already cut when the
    // list goes.
    QStringList said;
    // Receiver of the connections. The lambdas capture this, and destroying context disconnects
    // them, so none can run once the recorder is gone.
    QObject context;

    explicit RowSignals(Dataset& dataset)
    {
        QObject::connect(&dataset, &Dataset::rowsChanged, &context, [this] { said << "all"; });
        QObject::connect(&dataset, &Dataset::rowInserted, &context, [this](int at) { said << QString("inserted %1").arg(at); });
        QObject::connect(&dataset, &Dataset::rowRemoved, &context, [this](int at) { said << QString("removed %1").arg(at); });
        QObject::connect(&dataset, &Dataset::rowMoved, &context,
                         [this](int from, int to) { said << QString("moved %1 %2").arg(from).arg(to); });
        QObject::connect(&dataset, &Dataset::rowChanged, &context, [this](int at) { said << QString("changed %1").arg(at); });
    }
};

} // namespace

class DatasetRowSignalsTest : public QObject {
    Q_OBJECT

private slots:
    // The view by name starts as 50, 20, 40, 10, 30 at positions 0 to 4, and the expected
    // positions count from there.
    void aWrittenRowIsAnnouncedAlone_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("belowCode"); // the filter lets through codes below this; 0: no filter
        QTest::addColumn<int>("code");      // the row changed, the new row's code, or the filter's limit
        QTest::addColumn<QVariant>("name"); // the new or edited name
        QTest::addColumn<int>("newCode");   // an edit's new code (0: unchanged)
        QTest::addColumn<QStringList>("expected");

        // The new row is announced at the end, position 5, and only then moves to its sorted place
        // between 40 and 10.
        QTest::newRow("insert between") << "insert" << 0 << 60 << QVariant("C") << 0
                                        << QStringList{"inserted 5", "moved 5 3", "changed 3"};
        QTest::newRow("insert at the end") << "insert" << 0 << 60 << QVariant("Z") << 0
                                           << QStringList{"inserted 5", "changed 5"};
        // 150 is not below 100, so the row announced at the end leaves again, with no move in
        // between.
        QTest::newRow("insert the filter leaves out") << "insert" << 100 << 150 << QVariant("C") << 0
                                                      << QStringList{"inserted 5", "removed 5"};
        QTest::newRow("edit moves up") << "edit" << 0 << 30 << QVariant("A") << 0 << QStringList{"moved 4 1", "changed 1"};
        // The target position counts with the row already taken out: without 20 the view is 50,
        // 40, 10, 30, and E goes in at 3, before 30.
        QTest::newRow("edit moves down") << "edit" << 0 << 20 << QVariant("E") << 0 << QStringList{"moved 1 3", "changed 3"};
        QTest::newRow("edit in place") << "edit" << 0 << 10 << QVariant("E") << 0 << QStringList{"changed 3"};
        QTest::newRow("edit out of the filter") << "edit" << 100 << 40 << QVariant("B") << 140 << QStringList{"removed 2"};
        QTest::newRow("delete") << "delete" << 0 << 20 << QVariant() << 0 << QStringList{"removed 1"};
        QTest::newRow("delete the last") << "delete" << 0 << 30 << QVariant() << 0 << QStringList{"removed 4"};
        QTest::newRow("cancel an insert") << "cancel insert" << 0 << 60 << QVariant("C") << 0
                                          << QStringList{"inserted 5", "removed 5"};
        // Z would sort last, yet no move is announced: an edit that is not posted keeps its place.
        QTest::newRow("cancel an edit") << "cancel edit" << 0 << 40 << QVariant("Z") << 0 << QStringList{"changed 2"};
        QTest::newRow("read again, moved") << "read again" << 0 << 30 << QVariant("A") << 0
                                           << QStringList{"moved 4 1", "changed 1"};
        // A new code of -1 tells the test to delete the row by SQL instead of renaming it.
        QTest::newRow("read again, gone") << "read again" << 0 << 10 << QVariant() << -1 << QStringList{"removed 3"};
        QTest::newRow("forgotten") << "forget" << 0 << 40 << QVariant() << 0 << QStringList{"removed 2"};
        QTest::newRow("sorted again") << "sort" << 0 << 10 << QVariant() << 0 << QStringList{"all"};
        QTest::newRow("filtered") << "filter" << 0 << 35 << QVariant() << 0 << QStringList{"all"};
        // All codes are below 1000, so the view keeps the same rows and nothing may be announced.
        QTest::newRow("filtered, the same rows through") << "filter" << 0 << 1000 << QVariant() << 0 << QStringList{};
    }

    void aWrittenRowIsAnnouncedAlone()
    {
        QFETCH(QString, change);
        QFETCH(int, belowCode);
        QFETCH(int, code);
        QFETCH(QVariant, name);
        QFETCH(int, newCode);
        QFETCH(QStringList, expected);
        TestShop app;
        seedGroups(app);
        Dataset groups(app.connection(), "TIPOS");
        groups.setGenerator("Tipo");
        groups.setSort({"NOME"});
        groups.setFilter([belowCode](const DatasetRow& row) { return belowCode == 0 || row.number("CODIGO") < belowCode; });
        groups.open();
        // An insert has no row to find yet, and for a filter the code is a limit such as 35, which
        // no row has. The other changes act on the row under the cursor.
        if (change != "insert" && change != "cancel insert" && change != "filter")
            QVERIFY(groups.locate("CODIGO", code));
        RowSignals rows(groups);

        if (change == "insert" || change == "cancel insert") {
            groups.append();
            groups.setValue("CODIGO", code);
            groups.setValue("NOME", name);
            if (change == "insert")
                groups.post();
            else
                groups.cancel();
        } else if (change == "edit" || change == "cancel edit") {
            groups.setValue("NOME", name);
            if (newCode != 0)
                groups.setValue("CODIGO", newCode);
            if (change == "edit")
                groups.post();
            else
                groups.cancel();
        } else if (change == "delete") {
            groups.remove();
        } else if (change == "read again") {
            // Written behind the dataset's back, so no signal can come before refreshRow reads the
            // row again.
            if (newCode < 0)
                app.exec("DELETE FROM TIPOS WHERE CODIGO = :C", {{"C", code}});
            else
                app.exec("UPDATE TIPOS SET NOME = :N WHERE CODIGO = :C", {{"N", name}, {"C", code}});
            groups.refreshRow();
        } else if (change == "forget") {
            groups.forgetRow();
        } else if (change == "sort") {
            groups.setSort({"CODIGO"});
        } else {
            groups.setFilter([code](const DatasetRow& row) { return row.number("CODIGO") < code; });
        }
        // Compares the whole list, so an extra signal or a different order fails as well.
        QCOMPARE(rows.said, expected);
    }
};

ZELMAR_TEST_MAIN(DatasetRowSignalsTest)
#include "tst_dataset_row_signals.moc"
