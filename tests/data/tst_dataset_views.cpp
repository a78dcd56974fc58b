/*
 * Checks that a Dataset keeps its sorted, filtered view, its cursor and its exact-locate answers
 * right as rows are inserted, edited, deleted and read again. The first test compares the view
 * after one change with codes written out by hand and with a second dataset that reads the table
 * afresh. The locate tests run a shared list of searches over a small product table, first against
 * expected codes, then, after a change, against a plain walk over the view. Searches made before
 * the change matter there: they leave indexes that the change has to keep up to date.
 */
#include "data/Connection.h"
#include "data/Dataset.h"
#include "GroupViews.h"
#include "support/TestMain.h"
#include "support/TestShop.h"

using namespace zelmar;
using namespace zelmar::test;

namespace {



// Products with repeated names, prices and suppliers, NULLs in each, under a sort on two keys.
void seedProducts(TestShop& app)
{
    struct Product {
        const char* code;
        QVariant name, price, supplier, expiry;
    };
    const QDate day(2020, 1, 1);
    // P5 repeats the name, price and supplier of P1 and is filtered out later. Under the sort it
    // would stand before P3, so a search for MESA that overlooked the filter would stop at P5
    // instead of P3.
    const Product products[] = {{"P1", "MESA", 10.0, 7, day},
                                {"P2", "CADEIRA", QVariant(), 7, QVariant()},
                                {"P3", "MESA", 2.5, QVariant(), day},
                                {"P4", QVariant(), 10.0, 8, QDate(2021, 5, 5)},
                                {"P5", "MESA", 10.0, 7, QVariant()}};
    // The IDs run from 101, so P1 has the 101 that the "id" lookup asks for.
    int id = 100;
    for (const Product& p : products)
        app.exec("INSERT INTO PRODUTOS (ID, CODIGO, NOME, VALOR, FORNECEDOR, VALIDADE) VALUES (:ID, :C, :N, :V, :F, :D)",
                 {{"ID", ++id}, {"C", p.code}, {"N", p.name}, {"V", p.price}, {"F", p.supplier}, {"D", p.expiry}});
}

// View order P4, P2, (P5 filtered out), P3, P1.
void openProducts(Dataset& products)
{
    // The second key settles equal names: P3 comes before P1 although both are MESA.
    products.setSort({"NOME", "CODIGO DESC"});
    products.setFilter([](const DatasetRow& row) { return row.value("CODIGO").toString() != "P5"; });
    products.open();
}

// What a walk over the view finds: the first position whose value equals, NULL only matching NULL.
int firstMatchInView(const Dataset& dataset, const QString& field, const QVariant& value)
{
    // Reads by position and leaves the cursor alone, so the caller can work out the answer first
    // and call locate afterwards.
    for (int position = 0; position < dataset.count(); ++position) {
        const QVariant candidate = dataset.valueAt(position, field);
        // NULL is settled before the comparison, because a null QVariant turns into an empty
        // string and would otherwise equal a real empty text.
        if (candidate.isNull() || value.isNull()) {
            if (candidate.isNull() && value.isNull())
                return position;
        } else if (candidate.typeId() == QMetaType::QString ? candidate.toString() == value.toString()
                                                             : QVariant::compare(candidate, value) == QPartialOrdering::Equivalent) {
            // Text has to be equal to the letter, so "mesa" does not find MESA; other types
            // compare by value, so the integer 10 finds a price of 10.0.
            return position;
        }
    }
    return -1;
}

struct Lookup {
    const char* tag;
    const char* field;
    QVariant value;
};

// Shared by both locate tests. The first pairs its expected codes with this list by index, so an
// entry added or moved here needs the same change there.
const QList<Lookup>& lookups()
{
    static const QList<Lookup> list = {{"name", "NOME", "MESA"},
                                       {"name other case", "NOME", "mesa"},
                                       {"null name", "NOME", QVariant()},
                                       {"price", "VALOR", 10.0},
                                       {"price as integer", "VALOR", 10},
                                       {"null price", "VALOR", QVariant()},
                                       {"supplier", "FORNECEDOR", 7},
                                       {"supplier as double", "FORNECEDOR", 7.0},
                                       {"null supplier", "FORNECEDOR", QVariant()},
                                       {"expiry", "VALIDADE", QDate(2020, 1, 1)},
                                       {"filtered-out code", "CODIGO", "P5"},
                                       {"id", "ID", 101}};
    return list;
}

} // namespace

class DatasetViewsTest : public QObject {
    Q_OBJECT

private slots:
    // Before the change the codes by name run 50, 20, 40, 10, 30, where 20 and 40 share the name
    // B.
    void writtenRowsTakeTheirPlace_data()
    {
        QTest::addColumn<QString>("change");  // insert, edit or delete
        QTest::addColumn<QStringList>("sort");
        QTest::addColumn<int>("belowCode");   // the filter lets through codes below this; 0: no filter
        QTest::addColumn<int>("code");        // the row edited or deleted, or the new row's code
        QTest::addColumn<QVariant>("name");   // the new or edited name
        QTest::addColumn<int>("newCode");     // an edit's new code (0: unchanged)
        QTest::addColumn<QList<int>>("view"); // codes in view order afterwards
        QTest::addColumn<int>("current");     // the code under the cursor afterwards
        QTest::addColumn<QList<int>>("all");  // codes in order once the filter is cleared

        const QStringList byName{"NOME"};
        const QStringList byNameDesc{"NOME DESC"};
        const QStringList byNameThenCodeDesc{"NOME", "CODIGO DESC"};
        QTest::newRow("insert between") << "insert" << byName << 0 << 60 << QVariant("C") << 0
                                        << QList<int>{50, 20, 40, 60, 10, 30} << 60 << QList<int>{50, 20, 40, 60, 10, 30};
        // The code is no sort key here, so 5 does not go before 20: a new row lands behind the
        // rows with an equal name.
        QTest::newRow("insert after its equals") << "insert" << byName << 0 << 5 << QVariant("B") << 0
                                                 << QList<int>{50, 20, 40, 5, 10, 30} << 5 << QList<int>{50, 20, 40, 5, 10, 30};
        QTest::newRow("insert null name first") << "insert" << byNameDesc << 0 << 60 << QVariant() << 0
                                                << QList<int>{30, 10, 20, 40, 50, 60} << 60 << QList<int>{30, 10, 20, 40, 50, 60};
        QTest::newRow("insert under filter") << "insert" << byName << 100 << 60 << QVariant("A") << 0
                                             << QList<int>{50, 60, 20, 40, 10, 30} << 60 << QList<int>{50, 60, 20, 40, 10, 30};
        // The new row is stored but not shown, and the cursor falls back to the first row, 50.
        // With the filter cleared, 150 appears in its sorted place between 40 and 10.
        QTest::newRow("insert the filter leaves out") << "insert" << byName << 100 << 150 << QVariant("C") << 0
                                                      << QList<int>{50, 20, 40, 10, 30} << 50 << QList<int>{50, 20, 40, 150, 10, 30};
        QTest::newRow("edit moves up") << "edit" << byName << 0 << 30 << QVariant("A") << 0
                                       << QList<int>{50, 30, 20, 40, 10} << 30 << QList<int>{50, 30, 20, 40, 10};
        QTest::newRow("edit moves down descending") << "edit" << byNameDesc << 0 << 30 << QVariant("A") << 0
                                                    << QList<int>{10, 20, 40, 30, 50} << 30 << QList<int>{10, 20, 40, 30, 50};
        // The name stays B and only the second key changes: 20 stood after 40, and as 45 it stands
        // before it.
        QTest::newRow("edit second key") << "edit" << byNameThenCodeDesc << 0 << 20 << QVariant("B") << 45
                                         << QList<int>{50, 45, 40, 10, 30} << 45 << QList<int>{50, 45, 40, 10, 30};
        // In ascending order NULL comes ahead of the names, so 30 goes from the last position to
        // the first.
        QTest::newRow("edit to null") << "edit" << byName << 0 << 30 << QVariant() << 0
                                      << QList<int>{30, 50, 20, 40, 10} << 30 << QList<int>{30, 50, 20, 40, 10};
        // Once its code is 140 the row leaves the view and the cursor goes to the first row, not
        // to the neighbour 10. The row keeps its sorted place behind the filter, right after 50.
        QTest::newRow("edit out of the filter") << "edit" << byName << 100 << 40 << QVariant("A") << 140
                                                << QList<int>{50, 20, 10, 30} << 50 << QList<int>{50, 140, 20, 10, 30};
        // The cursor stays at position 1, where 40 has moved up.
        QTest::newRow("delete keeps position") << "delete" << byName << 0 << 20 << QVariant() << 0
                                               << QList<int>{50, 40, 10, 30} << 40 << QList<int>{50, 40, 10, 30};
        // No row follows 30, so the cursor steps back to the new last row, 10.
        QTest::newRow("delete last moves back") << "delete" << byName << 0 << 30 << QVariant() << 0
                                                << QList<int>{50, 20, 40, 10} << 10 << QList<int>{50, 20, 40, 10};
        // The view is 20, 10, 30. Removing 10 leaves the cursor on 30, the next visible row, while
        // 50 and 40 stay hidden until the filter is cleared.
        QTest::newRow("delete under filter") << "delete" << byName << 35 << 10 << QVariant() << 0
                                             << QList<int>{20, 30} << 30 << QList<int>{50, 20, 40, 30};
    }

    void writtenRowsTakeTheirPlace()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, sort);
        QFETCH(int, belowCode);
        QFETCH(int, code);
        QFETCH(QVariant, name);
        QFETCH(int, newCode);
        QFETCH(QList<int>, view);
        QFETCH(int, current);
        QFETCH(QList<int>, all);
        TestShop app;
        seedGroups(app);
        // Held in a variable because the fresh dataset below must filter by the same rule for the
        // comparison to mean anything.
        const auto filter = [belowCode](const DatasetRow& row) { return belowCode == 0 || row.number("CODIGO") < belowCode; };
        Dataset groups(app.connection(), "TIPOS");
        groups.setGenerator("Tipo");
        groups.setSort(sort);
        groups.setFilter(filter);
        groups.open();
        if (change == "insert") {
            groups.append();
            groups.setValue("CODIGO", code);
            groups.setValue("NOME", name);
            groups.post();
        } else {
            QVERIFY(groups.locate("CODIGO", code));
            if (change == "edit") {
                groups.setValue("NOME", name);
                // Both values are set before the single post, so the row is placed once, by its
                // final name and code.
                if (newCode != 0)
                    groups.setValue("CODIGO", newCode);
                groups.post();
            } else {
                groups.remove();
            }
        }
        QCOMPARE(codesInView(groups), view);
        QCOMPARE(groups.integer("CODIGO"), current);

        // Read afresh, the rows come out the same way.
        Dataset fresh(app.connection(), "TIPOS");
        // This dataset sorts what the table now holds, so a match shows both that the change was
        // written and that placing one row gives the same order as a full sort, equal names
        // included.
        fresh.setSort(sort);
        fresh.setFilter(filter);
        fresh.open();
        QCOMPARE(codesInView(fresh), view);

        // Brings back the rows the filter hid. They must already be in order, and the cursor must
        // stay on its row although that row's position may shift.
        groups.clearFilter();
        QCOMPARE(codesInView(groups), all);
        QCOMPARE(groups.integer("CODIGO"), current);
    }

    void exactLocateFindsTheFirstMatchInView_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected"); // the code found; empty: none
        // One code for each entry of lookups(), in the same order. Price 10.0 gives P4, for
        // example, because P4 stands before P1 in the view.
        const QStringList expected{"P3", "", "P4", "P4", "P4", "P2", "P2", "P2", "P3", "P3", "", "P1"};
        for (int i = 0; i < lookups().size(); ++i)
            QTest::newRow(lookups()[i].tag) << QString(lookups()[i].field) << lookups()[i].value << expected[i];
    }

    void exactLocateFindsTheFirstMatchInView()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(QString, expected);
        TestShop app;
        seedProducts(app);
        Dataset products(app.connection(), "PRODUTOS");
        openProducts(products);
        // Starting from the last row shows that the search covers the view from its top, not from
        // the cursor on; a miss has to leave the cursor here, on P1.
        products.last();
        QCOMPARE(products.locate(field, value), !expected.isEmpty());
        QCOMPARE(products.text("CODIGO"), expected.isEmpty() ? QString("P1") : expected);
        // Asked again, the index made by the first search answers alike.
        products.first();
        // Now the cursor starts on P4, so a miss must stay on P4.
        QCOMPARE(products.locate(field, value), !expected.isEmpty());
        QCOMPARE(products.text("CODIGO"), expected.isEmpty() ? QString("P4") : expected);
    }

    void exactLocateFollowsWrittenRows_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        // Crosses the four changes with the twelve lookups, 48 rows in all, each run on a shop of
        // its own.
        for (const char* change : {"insert", "edit", "delete", "refresh"})
            for (const Lookup& lookup : lookups())
                QTest::addRow("%s, %s", change, lookup.tag) << QString(change) << QString(lookup.field) << lookup.value;
    }

    // Every index is made before the change, so the change must keep each of them right.
    void exactLocateFollowsWrittenRows()
    {
        QFETCH(QString, change);
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        TestShop app;
        seedProducts(app);
        Dataset products(app.connection(), "PRODUTOS");
        products.setGenerator("PRODUTO");
        openProducts(products);
        // The results do not matter here; the calls only make the indexes.
        for (const Lookup& lookup : lookups())
            products.locate(lookup.field, lookup.value);
        if (change == "insert") {
            // P6 sorts ahead of P3 among the MESA rows, so the first match for that name moves
            // from P3 to P6.
            products.append();
            products.setValue("CODIGO", "P6");
            products.setValue("NOME", "MESA");
            products.setValue("VALOR", 2.5);
            products.setValue("FORNECEDOR", 7);
            products.post();
        } else if (change == "edit") {
            // Changes the sort key and the indexed values together. P4 moves behind P2 and gives
            // up its NULL name, so that lookup must now fail, and price 10.0 must lead to P1.
            QVERIFY(products.locate("CODIGO", "P4"));
            products.setValue("NOME", "MESA");
            products.setValue("VALOR", QVariant());
            products.setValue("FORNECEDOR", 9);
            products.setValue("VALIDADE", QDate(2020, 1, 1));
            products.post();
        } else if (change == "delete") {
            // P2 held the only NULL price in the view and was the first with supplier 7;
            // afterwards the former finds nothing and the latter finds P1.
            QVERIFY(products.locate("CODIGO", "P2"));
            products.remove();
        } else {
            // Written past the dataset, so only refresh can bring it in. P1 becomes CADEIRA and
            // moves ahead of P3, which makes it the first match for the expiry date.
            app.exec("UPDATE PRODUTOS SET NOME = 'CADEIRA', FORNECEDOR = 7 WHERE CODIGO = 'P1'");
            products.refresh();
        }
        // Fixes where a failed locate must leave the cursor: on the last row, count() - 1.
        products.last();
        const int expected = firstMatchInView(products, field, value);
        const QString expectedCode = products.valueAt(expected < 0 ? products.count() - 1 : expected, "CODIGO").toString();
        QCOMPARE(products.locate(field, value), expected >= 0);
        // The position is checked as well as the code, since recNo counts from 0 in the view just
        // as the walk does.
        QCOMPARE(products.recNo(), expected < 0 ? products.count() - 1 : expected);
        QCOMPARE(products.text("CODIGO"), expectedCode);
    }
};

ZELMAR_TEST_MAIN(DatasetViewsTest)
#include "tst_dataset_views.moc"
