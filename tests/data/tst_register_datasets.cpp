/*
 * Checks the functions that open the register tables: the order of the rows, the owner, the table,
 * and whether a row can be appended. One test body serves the lists: a data row names a function,
 * addRows fills its table, the function opens it and codesInOrder walks the result. The company
 * table has a test of its own, since it holds a single row.
 */
#include "core/ZelmarError.h"
#include "data/Connection.h"
#include "data/Dataset.h"
#include "data/RegisterDatasets.h"
#include "support/TestMain.h"
#include "support/TestShop.h"

#include <map>

using namespace zelmar;
using namespace zelmar::test;

namespace {

using Factory = Dataset* (*)(Connection&, QObject*);

// The keys are the names used in the data rows' "factory" column. The test looks them up with
// at(), which throws on a name not listed here.
const std::map<QString, Factory> factories{
    {"clients", openClients},
    {"suppliers", openSuppliers},
    {"clients to pick", openClientsToPick},
    {"suppliers to pick", openSuppliersToPick},
    {"groups", openGroups},
    {"cost centres", openCostCentres},
};

// Inserted in neither code nor name order: codes 30, 4, 12 named BETA, GAMA, ALFA.
void addRows(TestShop& app, const QString& table, const QString& nameField)
{
    // IDs rise in the order of insertion, so sorting by ID would give 30, 4, 12, which differs
    // from both the code order and the name order.
    const QList<std::pair<int, QString>> rows{{30, "BETA"}, {4, "GAMA"}, {12, "ALFA"}};
    int id = 100000;
    for (const auto& [code, name] : rows)
        app.exec(QString("INSERT INTO %1 (ID, CODIGO, %2) VALUES (:ID, :C, :N)").arg(table, nameField),
                 {{"ID", ++id}, {"C", code}, {"N", name}});
}

// Moves the dataset's current row and leaves it past the last one.
QList<int> codesInOrder(Dataset& rows)
{
    QList<int> codes;
    for (rows.first(); !rows.eof(); rows.next())
        codes << rows.integer("CODIGO");
    return codes;
}

} // namespace

class RegisterDatasetsTest : public QObject {
    Q_OBJECT

private slots:
    void opensInTheListedOrder_data()
    {
        QTest::addColumn<QString>("factory");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("nameField");
        QTest::addColumn<QList<int>>("order");
        QTest::addColumn<QString>("generator"); // empty: read-only
        const QList<int> byCode{4, 12, 30};
        // ALFA is 12, BETA is 30 and GAMA is 4.
        const QList<int> byName{12, 30, 4};
        QTest::newRow("clients") << "clients" << "CLIENTES" << "NOME" << byCode << "CLIENTE";
        QTest::newRow("suppliers") << "suppliers" << "FORNECEDOR" << "NOME" << byCode << "FORNE";
        QTest::newRow("clients to pick") << "clients to pick" << "CLIENTES" << "NOME" << byCode << QString();
        QTest::newRow("suppliers to pick") << "suppliers to pick" << "FORNECEDOR" << "NOME" << byName << QString();
        QTest::newRow("groups") << "groups" << "TIPOS" << "NOME" << byCode << "TIPO";
        // Here the name column is called GENERO, like the table and the generator.
        QTest::newRow("cost centres") << "cost centres" << "GENERO" << "GENERO" << byCode << "GENERO";
    }
    void opensInTheListedOrder()
    {
        QFETCH(QString, factory);
        QFETCH(QString, table);
        QFETCH(QString, nameField);
        QFETCH(QList<int>, order);
        QFETCH(QString, generator);
        TestShop app;
        addRows(app, table, nameField);
        QObject owner;
        Dataset* rows = factories.at(factory)(app.connection(), &owner);
        // As a child of owner the dataset is deleted with it, and owner, declared after the shop,
        // goes first.
        QCOMPARE(rows->parent(), &owner);
        QCOMPARE(rows->table(), table);
        // The function returns the dataset already open; the test never calls open().
        QVERIFY(rows->isOpen());
        QCOMPARE(codesInOrder(*rows), order);
        if (generator.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(ZelmarError, rows->append());
        } else {
            rows->append();
            // A step of 0 reads the generator without advancing it. Read after append(), it must
            // equal the ID the new row has just drawn, which shows that the ID is taken at append
            // and not when the row is saved.
            const QVariant drawn = app.scalar(QString("SELECT GEN_ID(%1, 0) FROM GERAID").arg(generator));
            QCOMPARE(rows->integer("ID"), drawn.toInt());
            // Drops the appended row, which was never saved.
            rows->cancel();
        }
    }

    void companyOpensItsSingleRow()
    {
        TestShop app;
        // An UPDATE adds no row, so this relies on a new shop already having its company row.
        app.exec("UPDATE EMPRESA SET EMPRESA = 'LOJA'");
        QObject owner;
        Dataset* company = openCompany(app.connection(), &owner);
        QCOMPARE(company->parent(), &owner);
        QCOMPARE(company->table(), "EMPRESA");
        QCOMPARE(company->count(), 1);
        QCOMPARE(company->text("EMPRESA"), "LOJA");
    }
};

ZELMAR_TEST_MAIN(RegisterDatasetsTest)
#include "tst_register_datasets.moc"
