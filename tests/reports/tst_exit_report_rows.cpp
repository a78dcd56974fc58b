/*
 * Checks the queries that feed the exit reports, and the choice texts from which the operator
 * picks a cost centre, client or supplier. Each test fills a fresh TestApp with products, partners
 * and ledger rows and compares what the readers return. The three readers treat the ledger
 * differently: the cost-centre one sums exits per product, the client one lists single ledger
 * rows, and the supplier one starts from the linked products. They share the period and the
 * ValueBasis that selects the unit value.
 */
#include "reports/definitions/ClientExitRows.h"
#include "reports/definitions/CostCentreExitRows.h"
#include "reports/definitions/SupplierMovementRows.h"
#include "support/ListingFixtures.h"
#include "support/TestMain.h"

using namespace zelmar;
using namespace zelmar::reports;
using namespace zelmar::test;

namespace {

// Both days belong to the period: ledger rows dated on them count, while those of 28 February and
// 1 April do not.
const QDate kFrom(2026, 3, 1);
const QDate kTo(2026, 3, 31);

// Three products in two groups, one of them outside the report's period and cost centres.
void seedShop(TestApp& app)
{
    // The three numbers are the cost, sale and average values. They differ within each product, so
    // a reader that takes the wrong one is noticed.
    addProduct(app, {"000001", "PARAFUSO", "000002", 2.5, 4, 3});
    addProduct(app, {"000002", "ARRUELA", "000002", 1, 2, 1.5});
    addProduct(app, {"000003", "CABO", "000001", 10, 15, 12});
}

// Works for the rows of any reader, as long as they have a code. Comparing the codes checks the
// number of rows and their order in one step.
QStringList codesOf(const auto& rows)
{
    QStringList codes;
    for (const auto& row : rows)
        codes << row.code;
    return codes;
}

} // namespace

class ExitReportRowsTest : public QObject {
    Q_OBJECT

private slots:
    void costCentreSumsPerProduct_data()
    {
        QTest::addColumn<int>("costCentre");
        QTest::addColumn<QStringList>("codes"); // by group, then name
        QTest::addColumn<QList<double>>("exits");
        // PARAFUSO has 1 + 2 + 3 = 6 for this cost centre. ARRUELA stands before it because both
        // are in group 000002 and the name decides.
        QTest::newRow("one cost centre") << 7 << QStringList{"000002", "000001"} << QList<double>{1, 6};
        // Adds the exits of cost centre 8: PARAFUSO rises to 6 + 2 = 8, and CABO appears with 4,
        // first because its group is 000001.
        QTest::newRow("code 0: every cost centre") << 0 << QStringList{"000003", "000002", "000001"} << QList<double>{4, 1, 8};
        QTest::newRow("a cost centre without exits") << 9 << QStringList{} << QList<double>{};
    }

    void costCentreSumsPerProduct()
    {
        QFETCH(int, costCentre);
        QFETCH(QStringList, codes);
        QFETCH(QList<double>, exits);
        TestApp app;
        seedShop(app);
        // Three exits of PARAFUSO to cost centre 7, on the period's first and last days too.
        addLedgerRow(app, {"000001", kFrom, none(), 1.0, {}, 7});
        // After the dates come entries, exits, client and cost centre. An unset number is given as
        // none() or {}, which is not the same as the 0.0 used further down.
        addLedgerRow(app, {"000001", QDate(2026, 3, 15), none(), 2.0, {}, 7});
        addLedgerRow(app, {"000001", kTo, none(), 3.0, {}, 7});
        addLedgerRow(app, {"000001", kTo, none(), 2.0, {}, 8});
        addLedgerRow(app, {"000002", QDate(2026, 3, 2), none(), 1.0, {}, 7});
        addLedgerRow(app, {"000003", QDate(2026, 3, 2), none(), 4.0, {}, 8});
        // Outside the period, an entry and an empty exit: none of them counts.
        addLedgerRow(app, {"000001", QDate(2026, 2, 28), none(), 50.0, {}, 7});
        addLedgerRow(app, {"000001", QDate(2026, 4, 1), none(), 50.0, {}, 7});
        addLedgerRow(app, {"000001", QDate(2026, 3, 10), 30.0, none(), {}, 7});
        addLedgerRow(app, {"000002", QDate(2026, 3, 10), none(), 0.0, {}, 7});

        const auto rows = readCostCentreExitRows(app.connection(), kFrom, kTo, costCentre, ValueBasis::Cost);
        // Must come before the loop: a different number of rows ends the test here, so exits.at
        // stays within its list.
        QCOMPARE(codesOf(rows), codes);
        for (std::size_t i = 0; i < rows.size(); ++i)
            QCOMPARE(rows[i].exits, exits.at(qsizetype(i)));
    }

    void costCentreProductColumns_data()
    {
        QTest::addColumn<int>("basis");
        QTest::addColumn<double>("unitValue");
        QTest::newRow("cost") << int(ValueBasis::Cost) << 2.5;
        QTest::newRow("sale") << int(ValueBasis::Sale) << 4.0;
        QTest::newRow("average") << int(ValueBasis::Average) << 3.0;
    }

    void costCentreProductColumns()
    {
        QFETCH(int, basis);
        QFETCH(double, unitValue);
        TestApp app;
        seedShop(app);
        // The name has 34 characters and comes back cut to 30, ending in "TR".
        addProduct(app, {"000004", "NOME DE PRODUTO COM MAIS DE TRINTA", "000003", 1, 1, 1});
        addLedgerRow(app, {"000001", kFrom, none(), 2.0, {}, 7});
        addLedgerRow(app, {"000004", kFrom, none(), 1.0, {}, 7});
        addLedgerRow(app, {"999999", kFrom, none(), 5.0, {}, 7}); // a code no product has

        const auto rows = readCostCentreExitRows(app.connection(), kFrom, kTo, 7, ValueBasis(basis));
        // A ledger code without a product is kept, with empty name and group and a value of 0, so
        // its exits do not vanish from the report. The empty group sorts it to the front.
        QCOMPARE(codesOf(rows), (QStringList{"999999", "000001", "000004"}));
        QCOMPARE(rows[0].name, QString());
        QCOMPARE(rows[0].group, QString());
        QCOMPARE(rows[0].unitValue, 0.0);
        QCOMPARE(rows[1].name, QString("PARAFUSO"));
        QCOMPARE(rows[1].group, QString("000002"));
        QCOMPARE(rows[1].unitValue, unitValue);
        QCOMPARE(rows[2].name, QString("NOME DE PRODUTO COM MAIS DE TR"));
    }

    void costCentreChoicesInTableOrder()
    {
        TestApp app;
        addCostCentre(app, 1, 12, "OFICINA");
        addCostCentre(app, 2, 0, "TODOS");
        addCostCentre(app, 3, 3, "COZINHA");
        const QStringList choices = costCentreChoices(app.connection());
        // The order is that of the table, neither by code nor by name. Code 0 is an ordinary row
        // here, and picking it gives the 0 that readCostCentreExitRows takes as every cost centre.
        QCOMPARE(choices, (QStringList{"000012  -  OFICINA", "000000  -  TODOS", "000003  -  COZINHA"}));
        // The choice text is the sole carrier of the code, so its format and the function that
        // reads it back must change together.
        QCOMPARE(costCentreOfChoice(choices[0]), 12);
        QCOMPARE(costCentreOfChoice(choices[1]), 0);
    }

    void clientRowsListEveryLedgerRowOfTheClient()
    {
        TestApp app;
        seedShop(app);
        // The last argument sets a location of ten characters, of which the reader returns the
        // first five, PRATE.
        addProduct(app, {"000009", "PRODUTO", "000001", 1, 1, 1}, {{"LOCACAO", "PRATELEIRA"}});
        // Added before the row of 2 March, so the expected result shows that the reader sorts by
        // date and does not rely on the order of entry.
        addLedgerRow(app, {"000003", QDate(2026, 3, 9), none(), 2.0, 5, {}, "VENDA 2"});
        addLedgerRow(app, {"000001", QDate(2026, 3, 2), none(), 3.0, 5, {}, "VENDA 1"});
        addLedgerRow(app, {"000009", QDate(2026, 3, 9), 4.0, none(), 5, {}, "DEVOLUCAO"}); // an entry: exits 0
        addLedgerRow(app, {"000001", QDate(2026, 3, 3), none(), 7.0, 6, {}, "OUTRO CLIENTE"});
        addLedgerRow(app, {"000001", QDate(2026, 4, 1), none(), 7.0, 5, {}, "FORA DO PERIODO"});

        const auto rows = readClientExitRows(app.connection(), kFrom, kTo, 5, ValueBasis::Sale);
        // Rows are not summed. The other client's row and the one dated after the period drop out,
        // but the entry stays, unlike in the cost-centre report, with exits of 0.
        QCOMPARE(rows.size(), std::size_t{3});
        QCOMPARE(rows[0].history, QString("VENDA 1"));
        QCOMPARE(rows[0].date, QDate(2026, 3, 2));
        QCOMPARE(rows[0].exits, 3.0);
        QCOMPARE(rows[0].unitValue, 4.0);
        QCOMPARE(rows[1].history, QString("VENDA 2"));
        QCOMPARE(rows[1].name, QString("CABO"));
        QCOMPARE(rows[2].history, QString("DEVOLUCAO"));
        QCOMPARE(rows[2].exits, 0.0);
        QCOMPARE(rows[2].location, QString("PRATE"));
        QCOMPARE(rows[2].unit, QString("UN"));
    }

    void clientChoicesByCode()
    {
        TestApp app;
        addPartner(app, "CLIENTES", 1, 20, "MERCADO CENTRAL DO BAIRRO NOVO");
        addPartner(app, "CLIENTES", 2, 3, "JOSE");
        const QStringList choices = clientChoices(app.connection());
        // Sorted by code, so 3 comes before 20 although it was added later. The name is cut to 20
        // characters.
        QCOMPARE(choices, (QStringList{"000003  -  JOSE", "000020  -  MERCADO CENTRAL DO B"}));
        QCOMPARE(clientOfChoice(choices[1]), 20);
    }

    void supplierRowsListLinkedProducts()
    {
        TestApp app;
        seedShop(app);
        addProduct(app, {"000005", "BROCA", "000002", 3, 5, 4});
        // The numbers are the link's own id and the supplier's code. Supplier 4 is the one queried
        // below.
        linkSupplier(app, 1, 4, "000001");
        linkSupplier(app, 2, 4, "000003");
        linkSupplier(app, 3, 4, "000005"); // no movement at all
        linkSupplier(app, 4, 4, "000001"); // linked twice: listed once
        linkSupplier(app, 5, 8, "000002"); // another supplier's product
        addLedgerRow(app, {"000001", kFrom, 10.0, none()});
        addLedgerRow(app, {"000001", kTo, none(), 4.0});
        addLedgerRow(app, {"000001", QDate(2026, 2, 1), 99.0, none()}); // outside the period
        addLedgerRow(app, {"000003", QDate(2026, 3, 5), 2.0, 1.0});
        addLedgerRow(app, {"000002", QDate(2026, 3, 5), 5.0, none()});

        const auto rows = readSupplierMovementRows(app.connection(), kFrom, kTo, 4, ValueBasis::Average);
        // PARAFUSO appears once despite its two links, and its sums below stay at 10 and 4;
        // counting each link would give 20 and 8.
        QCOMPARE(codesOf(rows), (QStringList{"000003", "000005", "000001"})); // by group, then name
        QCOMPARE(rows[0].entries, 2.0);
        QCOMPARE(rows[0].exits, 1.0);
        // A linked product without ledger rows in the period is still listed, with zeros and its
        // unit value.
        QCOMPARE(rows[1].entries, 0.0);
        QCOMPARE(rows[1].exits, 0.0);
        QCOMPARE(rows[1].unitValue, 4.0);
        QCOMPARE(rows[2].entries, 10.0);
        QCOMPARE(rows[2].exits, 4.0);
        QCOMPARE(rows[2].name, QString("PARAFUSO"));
    }

    void supplierChoicesInTableOrder()
    {
        TestApp app;
        addPartner(app, "FORNECEDOR", 1, 30, "DISTRIBUIDORA");
        addPartner(app, "FORNECEDOR", 2, 4, "ATACADO");
        const QStringList choices = supplierChoices(app.connection());
        // Supplier codes have five digits and single spaces around the dash, where cost centres
        // and clients have six digits and double spaces. The order follows the table, so 30
        // precedes 4.
        QCOMPARE(choices, (QStringList{"00030 - DISTRIBUIDORA", "00004 - ATACADO"}));
        QCOMPARE(supplierOfChoice(choices[0]), 30);
    }
};

ZELMAR_TEST_MAIN(ExitReportRowsTest)
#include "tst_exit_report_rows.moc"
