/*
 * Drives RowTableModel through a real QTableView over three sample items. The columns are
 * described once, as readers with optional patterns, alignments and setters, and the tests compare
 * what the view then shows with text in Brazilian form. Edits go in by keyboard, so they pass
 * through the view's editor and the column's setter before the cell is read back. Changes made on
 * the model itself are judged by the signals it sends and by the rows left afterwards. Each data
 * row gets a fresh Table, so no edit reaches the next case.
 */
#include "support/TestMain.h"
#include "ui/RowTableModel.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>

using namespace zelmar;

namespace {

struct Item {
    QString code;
    QString name;
    double quantity = 0;
    double price = 0;
    QDate expiry;
    int boxes = 0;
};

// Follows the order of itemColumns, since the values serve as column indexes; Boxes has to stay
// last, as the editing test takes it for the right end of a row.
enum Column { Code, Name, Quantity, Price, Total, Expiry, Boxes };

// Each column gives a title, a reader, a number pattern, an alignment and a setter, the last three
// optional. A column without a setter is read-only, and one without an alignment goes right for
// numbers and left for text and dates.
QList<RowColumn<Item>> itemColumns()
{
    return {
        {"Código", [](const Item& i) { return QVariant(i.code); }, {}, Qt::AlignCenter},
        {"Nome", [](const Item& i) { return QVariant(i.name); }, {}, {},
         [](Item& i, const QVariant& v) {
             // Returning false refuses the edit: the cell keeps its value and no dataChanged is
             // sent. A name of spaces alone counts as empty, while spaces around an accepted name
             // are kept.
             if (v.toString().trimmed().isEmpty())
                 return false;
             i.name = v.toString().toUpper();
             return true;
         }},
        {"Quant", [](const Item& i) { return QVariant(i.quantity); }, "##,##0.0", {},
         [](Item& i, const QVariant& v) {
             if (v.toDouble() < 0)
                 return false;
             i.quantity = v.toDouble();
             return true;
         }},
        {"Valor", [](const Item& i) { return QVariant(i.price); }, "##,##0.00"},
        {"Total", [](const Item& i) { return QVariant(i.quantity * i.price); }, "##,##0.00"},
        {"Validade", [](const Item& i) { return i.expiry.isValid() ? QVariant(i.expiry) : QVariant(); }},
        {"Caixas", [](const Item& i) { return QVariant(i.boxes); }},
    };
}

// Values picked for their rounding: 0.25 shows as 0,3 and 0.005 as 0,01. The second total, 0.25 *
// 7, shows 1,75 and not 2,10, which proves it is worked out from the stored quantity and not from
// the shown one.
std::vector<Item> sampleItems()
{
    return {
        {"000001", "ARROZ", 2, 1234.5, QDate(2026, 12, 16), 3},
        {"000002", "FEIJÃO", 0.25, 7, QDate(), 0},
        {"000003", "AÇÚCAR", 1000, 0.005, QDate(2027, 1, 2), 12},
    };
}

// A table as a window shows it, with the model over the sample items.
struct Table {
    // Owns the view, which in turn owns the model, so both go with the window. It is declared
    // first because the initialisers below use it.
    QWidget window;
    QTableView* view = new QTableView(&window);
    RowTableModel<Item>* model = new RowTableModel<Item>(itemColumns(), view);

    // The window has to be active before a test sends keys, as QApplication::focusWidget() gives
    // null while no window of the program is active.
    Table()
    {
        model->setRows(sampleItems());
        view->setModel(model);
        view->resize(700, 300);
        window.resize(720, 320);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    QString text(int row, int column) const { return view->model()->index(row, column).data().toString(); }
    // The codes from top to bottom, which tell both the rows present and their order after a
    // change.
    QStringList codes() const
    {
        QStringList result;
        for (int row = 0; row < view->model()->rowCount(); ++row)
            result << text(row, Code);
        return result;
    }
};

} // namespace

class RowTableModelTest : public QObject {
    Q_OBJECT

private slots:
    void cells_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("alignment");
        const int left = Qt::AlignLeft | Qt::AlignVCenter;
        const int right = Qt::AlignRight | Qt::AlignVCenter;
        QTest::newRow("given alignment") << 0 << int(Code) << "000001" << int(Qt::AlignCenter);
        QTest::newRow("text to the left") << 1 << int(Name) << "FEIJÃO" << left;
        // Patterns are written with a comma for groups and a point for decimals, but shown the
        // Brazilian way: 1000 under ##,##0.0 becomes 1.000,0.
        QTest::newRow("quantity pattern") << 2 << int(Quantity) << "1.000,0" << right;
        QTest::newRow("money pattern") << 0 << int(Price) << "1.234,50" << right;
        QTest::newRow("money rounded") << 2 << int(Price) << "0,01" << right;
        QTest::newRow("derived cell") << 0 << int(Total) << "2.469,00" << right;
        QTest::newRow("date") << 0 << int(Expiry) << "16/12/26" << left;
        QTest::newRow("no date") << 1 << int(Expiry) << "" << left;
        // The alignment follows the kind of value, not the pattern: Boxes has none and still goes
        // right.
        QTest::newRow("number without pattern") << 2 << int(Boxes) << "12" << right;
    }

    void cells()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(int, alignment);
        Table table;
        const QModelIndex index = table.view->model()->index(row, column);
        QCOMPARE(index.data(Qt::DisplayRole).toString(), text);
        QCOMPARE(index.data(Qt::TextAlignmentRole).toInt(), alignment);
        // The model's own text has to agree with what the view gets through the display role.
        QCOMPARE(table.model->displayText(row, column), text);
    }

    void headers()
    {
        Table table;
        QStringList titles;
        QHeaderView* header = table.view->horizontalHeader();
        for (int section = 0; section < header->count(); ++section)
            titles << header->model()->headerData(section, Qt::Horizontal).toString();
        QCOMPARE(titles, (QStringList{"Código", "Nome", "Quant", "Valor", "Total", "Validade", "Caixas"}));
        QCOMPARE(table.view->verticalHeader()->count(), 3);
    }

    // Every case edits row 1, with quantity 0.25 and price 7. A quantity of 2,5 makes the total
    // 2.5 * 7 = 17,50, and 1234,5 makes it 8.641,50; a refused edit leaves 1,75.
    void editing_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed"); // empty: the box is cleared
        QTest::addColumn<QString>("text");  // the cell afterwards
        QTest::addColumn<QString>("total");
        QTest::addColumn<bool>("changed");
        QTest::newRow("name through the setter") << int(Name) << "feijao preto" << "FEIJAO PRETO" << "1,75" << true;
        QTest::newRow("name refused when cleared") << int(Name) << "" << "FEIJÃO" << "1,75" << false;
        QTest::newRow("quantity in Brazilian form") << int(Quantity) << "2,5" << "2,5" << "17,50" << true;
        QTest::newRow("quantity grouped when shown") << int(Quantity) << "1234,5" << "1.234,5" << "8.641,50" << true;
        QTest::newRow("quantity refused by the setter") << int(Quantity) << "-1" << "0,3" << "1,75" << false;
        QTest::newRow("quantity that is no number") << int(Quantity) << "dois" << "0,3" << "1,75" << false;
    }

    void editing()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(QString, total);
        QFETCH(bool, changed);
        Table table;
        QSignalSpy dataChanged(table.model, &QAbstractItemModel::dataChanged);
        table.view->setFocus();
        table.view->setCurrentIndex(table.model->index(1, column));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        // F2 moves the focus into the cell's editor; were it still on the view, no editor would
        // have opened.
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor != table.view);
        // Selects the old text so that typing replaces it. An empty case needs the Delete key,
        // since typing no characters would leave the old text in place.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        if (typed.isEmpty())
            QTest::keyClick(editor, Qt::Key_Delete);
        else
            QTest::keyClicks(editor, typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents(); // the view commits the editor's text from its event queue
        QCOMPARE(QApplication::focusWidget(), table.view);

        QCOMPARE(table.text(1, column), text);
        QCOMPARE(table.text(1, Total), total);
        // An accepted edit is announced once, a refused one not at all.
        QCOMPARE(dataChanged.size(), changed ? 1 : 0);
        if (changed) {
            // The whole row, for the cells that follow from the edited one.
            QCOMPARE(dataChanged[0][0].toModelIndex(), table.model->index(1, 0));
            QCOMPARE(dataChanged[0][1].toModelIndex(), table.model->index(1, Boxes));
        }
        QCOMPARE(table.codes(), (QStringList{"000001", "000002", "000003"}));
    }

    void readOnlyCellsOpenNoEditor_data()
    {
        QTest::addColumn<int>("column");
        QTest::newRow("code") << int(Code);
        QTest::newRow("price") << int(Price);
        QTest::newRow("derived total") << int(Total);
    }

    void readOnlyCellsOpenNoEditor()
    {
        QFETCH(int, column);
        Table table;
        const QModelIndex index = table.model->index(0, column);
        // Checked three ways: the flags, the key that would open an editor, and setData called
        // directly, which has to refuse even when the flags are passed by.
        QVERIFY(!(table.model->flags(index) & Qt::ItemIsEditable));
        table.view->setFocus();
        table.view->setCurrentIndex(index);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QCOMPARE(QApplication::focusWidget(), table.view);
        QVERIFY(!table.model->setData(index, QStringLiteral("1")));
    }

    // The notices are the exact list of signals expected, with both ends included: "inserted 3-3"
    // is one row at index 3, and "changed 2:0-2:6" is row 2 over all seven columns. Replacing
    // every row has to come as a single reset, without removals or insertions.
    void rowChanges_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("notices");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("append") << "append" << QStringList{"inserted 3-3"}
                                << QStringList{"000001", "000002", "000003", "000009"};
        QTest::newRow("insert first") << "insert" << QStringList{"inserted 0-0"}
                                      << QStringList{"000009", "000001", "000002", "000003"};
        QTest::newRow("remove the middle row") << "remove" << QStringList{"removed 1-1"}
                                               << QStringList{"000001", "000003"};
        QTest::newRow("update a row") << "update" << QStringList{"changed 2:0-2:6"}
                                      << QStringList{"000001", "000002", "000009"};
        QTest::newRow("replace every row") << "replace" << QStringList{"reset"} << QStringList{"000009"};
    }

    void rowChanges()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, notices);
        QFETCH(QStringList, codes);
        Table table;
        QStringList heard;
        QAbstractItemModel* model = table.view->model();
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [&](const QModelIndex&, int first, int last) { heard << QString("inserted %1-%2").arg(first).arg(last); });
        connect(model, &QAbstractItemModel::rowsRemoved, this,
                [&](const QModelIndex&, int first, int last) { heard << QString("removed %1-%2").arg(first).arg(last); });
        connect(model, &QAbstractItemModel::dataChanged, this, [&](const QModelIndex& from, const QModelIndex& to) {
            heard << QString("changed %1:%2-%3:%4").arg(from.row()).arg(from.column()).arg(to.row()).arg(to.column());
        });
        connect(model, &QAbstractItemModel::modelReset, this, [&] { heard << "reset"; });

        const Item added{"000009", "SAL", 3, 2, QDate(), 1};
        if (change == "append")
            table.model->append(added);
        else if (change == "insert")
            table.model->insert(0, added);
        else if (change == "remove")
            table.model->remove(1);
        else if (change == "update")
            table.model->update(2, added);
        else
            table.model->setRows({added});

        QCOMPARE(heard, notices);
        QCOMPARE(table.codes(), codes);
        // The view's header counts the rows from the signals it received, so it would differ if
        // the model changed its rows unannounced.
        QCOMPARE(table.view->verticalHeader()->count(), int(codes.size()));
        QCOMPARE(int(table.model->rows().size()), int(codes.size()));
        // Gives -1 after the removal, the one change that does not bring in the new item;
        // elsewhere its total is 3 * 2 = 6,00.
        const int addedAt = int(codes.indexOf("000009"));
        if (addedAt >= 0)
            QCOMPARE(table.text(addedAt, Total), QString("6,00"));
    }

    void refusesRowsThatAreNotThere()
    {
        Table table;
        QSignalSpy reset(table.model, &QAbstractItemModel::modelReset);
        // With three rows, remove and update take 0 to 2, while insert also takes 3, the place
        // after the last row; 3, -1 and 4 are therefore just outside. A refused call has to leave
        // the rows as they were.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, table.model->remove(3));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, table.model->update(-1, Item{}));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, table.model->insert(4, Item{}));
        QCOMPARE(table.codes(), (QStringList{"000001", "000002", "000003"}));
        QCOMPARE(reset.size(), 0);
    }
};

// The .moc file is included after the class because the code moc writes for a Q_OBJECT class in a
// .cpp needs its full definition.
ZELMAR_TEST_MAIN(RowTableModelTest)
#include "tst_row_table_model.moc"
