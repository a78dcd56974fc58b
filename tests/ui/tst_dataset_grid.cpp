#include "data/Dataset.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/WindowDriver.h"
#include "ui/DatasetGrid.h"

#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QTableView>

using namespace zelmar;
using namespace zelmar::test;

class DatasetGridTest : public QObject {
    Q_OBJECT

private slots:
    // Rows written, added or dropped one at a time reach the grid as one row inserted, moved or removed:
    // the grid is not reset, each row it keeps still shows the group it showed, and the selected row is
    // the dataset's current one.
    void aWrittenRowChangesOnlyItsOwnRow_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("belowCode"); // the filter lets through codes below this; 0: no filter
        QTest::addColumn<int>("code");      // the row changed, or the new row's code
        QTest::addColumn<QVariant>("name"); // the new or edited name
        QTest::addColumn<int>("newCode");   // an edit's new code (0: unchanged)
        QTest::addColumn<int>("gone");      // the code whose row leaves the grid (0: none)
        QTest::addColumn<QList<int>>("shown");

        QTest::newRow("insert between") << "insert" << 0 << 60 << QVariant("C") << 0 << 0 << QList<int>{50, 20, 40, 60, 10, 30};
        QTest::newRow("insert the filter leaves out") << "insert" << 100 << 150 << QVariant("C") << 0 << 0
                                                      << QList<int>{50, 20, 40, 10, 30};
        QTest::newRow("edit moves up") << "edit" << 0 << 30 << QVariant("A") << 0 << 0 << QList<int>{50, 30, 20, 40, 10};
        QTest::newRow("edit moves down") << "edit" << 0 << 20 << QVariant("E") << 0 << 0 << QList<int>{50, 40, 10, 20, 30};
        QTest::newRow("edit in place") << "edit" << 0 << 10 << QVariant("E") << 0 << 0 << QList<int>{50, 20, 40, 10, 30};
        QTest::newRow("edit out of the filter") << "edit" << 100 << 40 << QVariant("B") << 140 << 40
                                                << QList<int>{50, 20, 10, 30};
        QTest::newRow("delete") << "delete" << 0 << 20 << QVariant() << 0 << 20 << QList<int>{50, 40, 10, 30};
        QTest::newRow("delete the last") << "delete" << 0 << 30 << QVariant() << 0 << 30 << QList<int>{50, 20, 40, 10};
        QTest::newRow("cancel an insert") << "cancel" << 0 << 60 << QVariant("C") << 0 << 0 << QList<int>{50, 20, 40, 10, 30};
    }

    void aWrittenRowChangesOnlyItsOwnRow()
    {
        QFETCH(QString, change);
        QFETCH(int, belowCode);
        QFETCH(int, code);
        QFETCH(QVariant, name);
        QFETCH(int, newCode);
        QFETCH(int, gone);
        QFETCH(QList<int>, shown);
        TestApp app;
        const QList<std::pair<int, QVariant>> seeded = {{10, "D"}, {20, "B"}, {30, "F"}, {40, "B"}, {50, QVariant()}};
        int id = 100; // above the numbers the generator hands out
        for (const auto& [seededCode, seededName] : seeded)
            app.exec("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (:ID, :C, :N)", {{"ID", ++id}, {"C", seededCode}, {"N", seededName}});
        QWidget window;
        Dataset groups(app.connection(), "TIPOS");
        groups.setGenerator("Tipo");
        groups.setSort({"NOME"});
        groups.setFilter([belowCode](const DatasetRow& row) { return belowCode == 0 || row.number("CODIGO") < belowCode; });
        groups.open();
        auto* grid = new QTableView(&window);
        DatasetGridModel* model = bindGrid(grid, groups, {{"CODIGO", "Codigo", 60}, {"NOME", "Nome", 120}});
        QVERIFY(showActive(window));
        if (change == "edit" || change == "delete")
            QVERIFY(groups.locate("CODIGO", code));
        QHash<int, QPersistentModelIndex> rowOf; // by the code the row showed
        for (int row = 0; row < model->rowCount(); ++row)
            rowOf.insert(model->displayText(row, 0).toInt(), QPersistentModelIndex(model->index(row, 0)));
        QSignalSpy resets(model, &QAbstractItemModel::modelReset);

        if (change == "delete") {
            groups.remove();
        } else {
            if (change == "edit") {
                groups.setValue("NOME", name);
            } else {
                groups.append();
                groups.setValue("CODIGO", code);
                groups.setValue("NOME", name);
            }
            if (newCode != 0)
                groups.setValue("CODIGO", newCode);
            if (change == "cancel")
                groups.cancel();
            else
                groups.post();
        }

        QCOMPARE(resets.count(), 0);
        QList<int> codes;
        for (int row = 0; row < model->rowCount(); ++row) {
            codes << model->displayText(row, 0).toInt();
            QCOMPARE(model->displayText(row, 1), groups.valueAt(row, "NOME").toString());
        }
        QCOMPARE(codes, shown);
        for (auto it = rowOf.cbegin(); it != rowOf.cend(); ++it) {
            QCOMPARE(it.value().isValid(), it.key() != gone);
            if (it.value().isValid())
                QCOMPARE(model->displayText(it.value().row(), 0).toInt(), it.key());
        }
        QCOMPARE(grid->currentIndex().row(), groups.recNo());
        const QModelIndexList selected = grid->selectionModel()->selectedRows();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.first().row(), groups.recNo());
    }
};

ZELMAR_TEST_MAIN(DatasetGridTest)
#include "tst_dataset_grid.moc"
