/*
 * Checks the reads and deletes behind kits, and the lookups of products, suppliers, clients and
 * cost centres by code. Each test fills a TestShop of its own through small insert helpers or
 * plain SQL, calls the functions on its connection and compares the results. The seeded rows
 * include near misses, such as another kit's items or a supplier known only from a link, so that a
 * query with too wide or wrong a condition shows up.
 */
#include "data/KitDatasets.h"
#include "data/StockLookups.h"
#include "support/TestMain.h"
#include "support/TestShop.h"

using namespace zelmar;
using namespace zelmar::test;

namespace {

// Leaves the ID out of the insert; kitsByCode checks that the stored row has one all the same.
void addKit(TestShop& app, const QString& code, const QString& name, double value)
{
    app.exec("INSERT INTO KITMASTER (CODIGO, NOME, VALOT) VALUES (:C, :N, :V)", {{"C", code}, {"N", name}, {"V", value}});
}

// Nothing here requires the kit or the product to exist, and the tests use that: OUTRO has no kit
// row and 999999 no product.
void addItem(TestShop& app, const QString& kit, const QString& product, double quantity, const QString& name = "ITEM")
{
    app.exec("INSERT INTO KITPROD (CODIGO, CODPROD, NOME, QUANT) VALUES (:K, :P, :N, :Q)",
             {{"K", kit}, {"P", product}, {"N", name}, {"Q", quantity}});
}

// The average defaults to 99, far from the costs in use, so a function that read MEDIO instead of
// CUSTO would give a visibly wrong figure.
void addProduct(TestShop& app, const QString& code, const QVariant& cost, double average = 99)
{
    app.exec("INSERT INTO PRODUTOS (ID, CODIGO, NOME, CUSTO, MEDIO, FORNECEDOR, LOCACAO) "
             "VALUES (GEN_ID(PRODUTO, 1), :C, :N, :CU, :M, 7, 'A1')",
             {{"C", code}, {"N", "PRODUTO " + code}, {"CU", cost}, {"M", average}});
}

} // namespace

class KitDatasetsTest : public QObject {
    Q_OBJECT

private slots:
    void itemsCarryTheLastCostOfTheirProduct()
    {
        TestShop app;
        addProduct(app, "000001", 3.0);
        addProduct(app, "000002", 10.0);
        addProduct(app, "000003", QVariant());
        addKit(app, "CAIP", "CAIPIRINHA", 25);
        addItem(app, "CAIP", "000002", 0.5, "CACHACA");
        // Belongs to another kit: if it slipped in, it would add 100 x 3.0 = 300 to the cost.
        addItem(app, "OUTRO", "000001", 100);
        addItem(app, "CAIP", "000001", 2, "LIMAO");
        addItem(app, "CAIP", "000003", 4);
        addItem(app, "CAIP", "999999", 5);
        const std::vector<KitItemCost> items = readKitItemCosts(app.connection(), "CAIP");
        QCOMPARE(items.size(), std::size_t(4));
        QCOMPARE(items[0].productCode, QString("000002"));
        QCOMPARE(items[0].name, QString("CACHACA"));
        QCOMPARE(items[0].quantity, 0.5);
        QCOMPARE(items[0].cost, std::optional<double>(10.0));
        QCOMPARE(items[1].total(), 6.0);
        // A product without a cost and a code without a product look the same to the caller: the
        // item is listed, its cost is empty.
        QVERIFY(!items[2].cost);
        QVERIFY(!items[3].cost);
        // 0.5 x 10.0 + 2 x 3.0 = 11.0; the two items without a cost add nothing.
        QCOMPARE(compositionCost(items), 11.0);
        QVERIFY(readKitItemCosts(app.connection(), "NENHUM").empty());
    }

    void kitsByCode()
    {
        TestShop app;
        addKit(app, "CAIP", "CAIPIRINHA", 25);
        QVERIFY(kitCodeInUse(app.connection(), "CAIP"));
        // Kit codes match by exact case.
        QVERIFY(!kitCodeInUse(app.connection(), "caip"));
        const std::optional<KitHeader> kit = readKit(app.connection(), "CAIP");
        QVERIFY(kit);
        QCOMPARE(kit->name, QString("CAIPIRINHA"));
        QCOMPARE(kit->value, 25.0);
        QVERIFY(!readKit(app.connection(), "X"));
        QVERIFY(app.scalar("SELECT ID FROM KITMASTER").toInt() > 0);
    }

    void deletingAKitRemovesOnlyItsItems()
    {
        TestShop app;
        addKit(app, "A", "KIT A", 1);
        addKit(app, "B", "KIT B", 2);
        addItem(app, "A", "000001", 1);
        addItem(app, "A", "000002", 1);
        // The same product as in kit A, so a delete that went by product code would take this row
        // too.
        addItem(app, "B", "000001", 1);
        // Needs the ID and the code, because items carry only the kit's code.
        deleteKit(app.connection(), app.scalar("SELECT ID FROM KITMASTER WHERE CODIGO = 'A'").toInt(), "A");
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM KITMASTER").toInt(), 1);
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM KITPROD WHERE CODIGO = 'A'").toInt(), 0);
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM KITPROD WHERE CODIGO = 'B'").toInt(), 1);
    }

    void movementLookups()
    {
        TestShop app;
        addProduct(app, "000012", 1.5);
        app.exec("INSERT INTO FORNECEDOR (ID, CODIGO, NOME) VALUES (1, 7, 'DISTRIBUIDORA')");
        app.exec("INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (1, 45, 'JOSE')");
        // ID and code differ on purpose: asking for 12 must go by CODIGO.
        app.exec("INSERT INTO GENERO (ID, CODIGO, GENERO) VALUES (2, 12, 'COZINHA')");
        app.exec("INSERT INTO GENERO (ID, CODIGO, GENERO) VALUES (3, 3, 'BAR')");
        app.exec("INSERT INTO FORNEPROD (ID, FORNE, PROD, NOME) VALUES (1, 7, '000012', 'DISTRIBUIDORA')");
        app.exec("INSERT INTO FORNEPROD (ID, FORNE, PROD, NOME) VALUES (2, 8, '000012', 'ATACADO')");
        app.exec("INSERT INTO FORNEPROD (ID, FORNE, PROD, NOME) VALUES (3, 8, '000013', 'OUTRO')");

        const auto product = findProduct(app.connection(), "000012");
        QVERIFY(product);
        QCOMPARE(product->name, QString("PRODUTO 000012"));
        QCOMPARE(product->cost, 1.5);
        QCOMPARE(product->supplier, 7);
        QCOMPARE(product->location, QString("A1"));
        // The code is matched as stored, without filling up the zeros.
        QVERIFY(!findProduct(app.connection(), "12"));
        // Names come from the link rows: ATACADO is listed although supplier 8 has no row in
        // FORNECEDOR, which is why supplierName finds nothing for 8 below.
        QCOMPARE(linkedSupplierNames(app.connection(), "000012"), (QStringList{"DISTRIBUIDORA", "ATACADO"}));
        QCOMPARE(supplierName(app.connection(), 7), std::optional<QString>("DISTRIBUIDORA"));
        QVERIFY(!supplierName(app.connection(), 8));
        QCOMPARE(clientName(app.connection(), 45), std::optional<QString>("JOSE"));
        QVERIFY(!clientName(app.connection(), 0));
        QCOMPARE(costCentreName(app.connection(), 12), std::optional<QString>("COZINHA"));
        const std::vector<CostCentreEntry> centres = readCostCentres(app.connection());
        QCOMPARE(centres.size(), std::size_t(2));
        // The list comes neither by code nor by name: 12 COZINHA stands before 3 BAR.
        QCOMPARE(centres[0].code, 12);
        QCOMPARE(centres[1].name, QString("BAR"));
    }
};

ZELMAR_TEST_MAIN(KitDatasetsTest)
#include "tst_kit_datasets.moc"
