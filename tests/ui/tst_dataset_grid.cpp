#include "data/Connection.h"
#include "data/Dataset.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/WindowDriver.h"
#include "ui/DatasetGridView.h"

#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <algorithm>

using namespace zelmar;
using namespace zelmar::test;

namespace {

constexpr int longListRows = DatasetGridModel::longList + 500;

// Groups 1 .. longListRows named "GRUPO 0001" and on, in one transaction.
void seedLongList(TestApp& app)
{
    Transaction transaction(app.connection());
    for (int code = 1; code <= longListRows; ++code)
        app.connection().executeReusedInOrder(QStringLiteral("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (?, ?, ?)"),
                                              {code + 100, code, QStringLiteral("GRUPO %1").arg(code, 4, 10, QLatin1Char('0'))});
    transaction.commit();
}

// A long list of groups by name in a grid of about 15 rows, the grid holding the focus.
struct LongListGrid {
    TestApp app;
    QWidget window;
    Dataset groups{app.connection(), QStringLiteral("TIPOS")};
    DatasetGridView* grid = nullptr;
    DatasetGridModel* model = nullptr;

    LongListGrid()
    {
        seedLongList(app);
        groups.setGenerator(QStringLiteral("Tipo"));
        groups.setSort({QStringLiteral("NOME")});
        groups.open();
        grid = new DatasetGridView(&window);
        model = bindGrid(grid, groups, {{"CODIGO", "Codigo", 60}, {"NOME", "Nome", 120}});
        (new QVBoxLayout(&window))->addWidget(grid);
        window.resize(400, 360);
        if (showActive(window))
            grid->setFocus();
    }

    // Every row of the window is the dataset's row at its place, and the highlighted one is the cursor.
    bool showsDatasetAtCursor() const
    {
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->displayText(row, 1) != groups.valueAt(model->datasetRow(row), "NOME").toString())
                return false;
        const QModelIndexList selected = grid->selectionModel()->selectedRows();
        return model->modelRow(groups.recNo()) == grid->currentIndex().row() && selected.size() == 1
               && selected.first().row() == grid->currentIndex().row()
               && grid->verticalScrollBar()->value() == model->first()
               && grid->verticalScrollBar()->maximum() == groups.count() - model->rowCount();
    }
};

} // namespace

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
        auto* grid = new DatasetGridView(&window);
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

    // A long list reaches the grid as a screenful of rows; the keys move over the whole list and the window
    // follows the cursor, the scroll bar standing for the whole list.
    void aLongListIsShownThroughAWindow()
    {
        LongListGrid f;
        const int rows = f.model->rowCount();
        QVERIFY2(rows >= 10 && rows <= 20, qPrintable(QString::number(rows)));
        QVERIFY(f.model->windowed());
        QVERIFY(f.showsDatasetAtCursor());

        for (int i = 0; i < rows + 2; ++i)
            pressKeyOnFocus(Qt::Key_Down);
        QCOMPARE(f.groups.recNo(), rows + 2);
        QCOMPARE(f.model->first(), 3); // the cursor on the window's last row
        QVERIFY(f.showsDatasetAtCursor());

        pressKeyOnFocus(Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(f.groups.recNo(), longListRows - 1);
        QCOMPARE(f.model->first(), longListRows - rows);
        QCOMPARE(f.model->displayText(rows - 1, 1), QStringLiteral("GRUPO %1").arg(longListRows));
        QVERIFY(f.showsDatasetAtCursor());

        pressKeyOnFocus(Qt::Key_PageUp);
        QCOMPARE(f.groups.recNo(), longListRows - 1 - rows);
        QCOMPARE(f.model->first(), longListRows - 1 - rows); // the cursor on the window's first row
        QVERIFY(f.showsDatasetAtCursor());

        pressKeyOnFocus(Qt::Key_Up);
        QCOMPARE(f.model->first(), longListRows - 2 - rows);
        QVERIFY(f.showsDatasetAtCursor());

        pressKeyOnFocus(Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(f.groups.recNo(), 0);
        QCOMPARE(f.model->first(), 0);
        QVERIFY(f.showsDatasetAtCursor());

        // The dataset's own moves bring the window along.
        QVERIFY(f.groups.locate("CODIGO", 900));
        QVERIFY(f.model->modelRow(899) >= 0);
        QVERIFY(f.showsDatasetAtCursor());
    }

    // Scrolling shows other rows and leaves the cursor; a click then picks the clicked row.
    void scrollingMovesTheWindowNotTheCursor()
    {
        LongListGrid f;
        f.grid->verticalScrollBar()->setValue(700);
        QCOMPARE(f.model->first(), 700);
        QCOMPARE(f.groups.recNo(), 0);
        QVERIFY(f.grid->selectionModel()->selectedRows().isEmpty());
        QCOMPARE(f.model->displayText(0, 0), QStringLiteral("701"));

        clickCell(f.grid, 3);
        QCOMPARE(f.groups.recNo(), 703);
        QCOMPARE(f.groups.text("CODIGO"), QStringLiteral("704"));
        QVERIFY(f.showsDatasetAtCursor());

        pressKeyOnFocus(Qt::Key_Down);
        QCOMPARE(f.groups.recNo(), 704);
        QVERIFY(f.showsDatasetAtCursor());
    }

    // A filter that leaves a short list gives it to the view whole, scrolled to show the cursor; clearing it
    // brings the window back.
    void aListThatBecomesShortIsShownWhole()
    {
        LongListGrid f;
        pressKeyOnFocus(Qt::Key_End, Qt::ControlModifier);
        f.groups.setFilter([](const DatasetRow& row) { return row.number("CODIGO") > longListRows - 40; });
        QCoreApplication::processEvents();
        QVERIFY(!f.model->windowed());
        QCOMPARE(f.model->rowCount(), 40);
        QCOMPARE(f.grid->verticalScrollBar()->maximum(), 40 - f.grid->viewport()->height() / 20);
        QVERIFY(f.grid->viewport()->rect().contains(f.grid->visualRect(f.grid->currentIndex())));
        QCOMPARE(f.model->displayText(f.grid->currentIndex().row(), 0), QString::number(longListRows));

        f.groups.clearFilter();
        QCoreApplication::processEvents();
        QVERIFY(f.model->windowed());
        QVERIFY(f.showsDatasetAtCursor());
        QCOMPARE(f.groups.text("CODIGO"), QString::number(longListRows));
    }

    // Rows written, added or dropped in a long list keep the window as long, its rows the dataset's and the
    // cursor highlighted, without laying the grid out again.
    void writesInALongListKeepTheWindowRight_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("code"); // the row changed, or where the cursor is before an insert
        QTest::addColumn<QString>("name"); // the new or edited name

        QTest::newRow("insert in the window") << "insert" << 800 << "GRUPO 0800A";
        QTest::newRow("insert above the window") << "insert" << 800 << "A";
        QTest::newRow("insert below the window") << "insert" << 800 << "Z";
        QTest::newRow("edit in place") << "edit" << 800 << "GRUPO 0800B";
        QTest::newRow("edit moves it away") << "edit" << 800 << "A";
        QTest::newRow("delete in the window") << "delete" << 800 << "";
        QTest::newRow("delete the first") << "delete" << 1 << "";
        QTest::newRow("delete at the end of the list") << "delete" << longListRows << "";
        QTest::newRow("cancel an insert") << "cancel" << 800 << "A";
    }

    void writesInALongListKeepTheWindowRight()
    {
        QFETCH(QString, change);
        QFETCH(int, code);
        QFETCH(QString, name);
        LongListGrid f;
        QVERIFY(f.groups.locate("CODIGO", code));
        const int rows = f.model->rowCount();
        QStringList shownBefore;
        for (int row = 0; row < rows; ++row)
            shownBefore << f.model->displayText(row, 1);
        QSignalSpy resets(f.model, &QAbstractItemModel::modelReset);
        QSignalSpy changes(f.model, &QAbstractItemModel::dataChanged);

        if (change == "delete") {
            f.groups.remove();
        } else {
            if (change == "edit") {
                f.groups.setValue("NOME", name);
            } else {
                f.groups.append();
                f.groups.setValue("CODIGO", 5000);
                f.groups.setValue("NOME", name);
            }
            if (change == "cancel")
                f.groups.cancel();
            else
                f.groups.post();
        }

        QCOMPARE(resets.count(), 0);
        QCOMPARE(f.model->rowCount(), rows);
        QVERIFY(f.showsDatasetAtCursor());
        // The grid was told of every row that shows something else now.
        for (int row = 0; row < rows; ++row) {
            if (f.model->displayText(row, 1) == shownBefore[row])
                continue;
            const bool told = std::any_of(changes.cbegin(), changes.cend(), [row](const QList<QVariant>& signal) {
                return signal[0].toModelIndex().row() <= row && row <= signal[1].toModelIndex().row();
            });
            QVERIFY2(told, qPrintable(QStringLiteral("row %1 changed untold").arg(row)));
        }
        if (change == "insert" || change == "edit")
            QCOMPARE(f.groups.text("NOME"), name);
    }
};

ZELMAR_TEST_MAIN(DatasetGridTest)
#include "tst_dataset_grid.moc"
