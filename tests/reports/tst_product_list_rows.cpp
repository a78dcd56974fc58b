/*
 * Seeds a small database and checks the rows that the product and address listings read from it.
 * Each test builds its own TestApp, fills it through the fixture helpers, calls one reader on
 * app.connection() and compares the codes that come back, so selection and order are checked
 * together. The count sheet and the expired list also draw on ledger rows, where a balance is
 * entries minus exits. The expired list writes to the table as well as reading it, so its test
 * queries the table again afterwards. A slot with a _data twin runs once for each row the twin
 * adds.
 */
#include "reports/definitions/AddressListRows.h"
#include "reports/definitions/CountSheetRows.h"
#include "reports/definitions/ExpiredValidityRows.h"
#include "reports/definitions/GeneralListRows.h"
#include "reports/definitions/MinimumStockRows.h"
#include "reports/definitions/SalePriceRows.h"
#include "support/ListingFixtures.h"
#include "support/TestMain.h"

using namespace zelmar;
using namespace zelmar::reports;
using namespace zelmar::test;

namespace {

// Works for any row type whose code fits a QStringList, so the product lists and the address list
// share it. It keeps the order of the rows, which makes comparing its result a check of the
// sorting too.
QStringList codesOf(const auto& rows)
{
    QStringList codes;
    for (const auto& row : rows)
        codes << row.code;
    return codes;
}

// Products of two groups and one without a group, their names out of code order.
void seedCatalogue(TestApp& app)
{
    // Inside group 000002 the names run against the codes: CANO is 000002 and TORNEIRA is 000001.
    // A list sorted on the wrong field shows up as a swapped pair.
    addProduct(app, {"000001", "TORNEIRA", "000002", 10, 20, 0}, {{"REFERENCIA", "T-1"}});
    addProduct(app, {"000002", "CANO", "000002", 5, 8, 0}, {{"REFERENCIA", "C-2"}});
    addProduct(app, {"000003", "LAMPADA", "000001", 3, 6, 0});
    addProduct(app, {"000004", "FITA", "", 1, 2, 0});
}

} // namespace

class ProductListRowsTest : public QObject {
    Q_OBJECT

private slots:
    void generalList_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<bool>("byName");
        QTest::addColumn<QStringList>("codes");
        // Group 000000 means no restriction. Rows go by group before code: 000004 has the empty
        // group, 000003 is in group 000001, then 000001 and 000002 share group 000002.
        QTest::newRow("all groups by code") << "000000" << false << QStringList{"000004", "000003", "000001", "000002"};
        QTest::newRow("all groups by name") << "000000" << true << QStringList{"000004", "000003", "000002", "000001"};
        QTest::newRow("one group by name") << "000002" << true << QStringList{"000002", "000001"};
        QTest::newRow("a group without products") << "000009" << false << QStringList{};
    }

    void generalList()
    {
        QFETCH(QString, group);
        QFETCH(bool, byName);
        QFETCH(QStringList, codes);
        TestApp app;
        seedCatalogue(app);
        const auto rows = readGeneralListRows(app.connection(), group, byName);
        QCOMPARE(codesOf(rows), codes);
        for (const ListedProduct& row : rows)
            QCOMPARE(row.unit, QString("UN"));
    }

    void salePriceTableByGroupThenName()
    {
        TestApp app;
        seedCatalogue(app);
        const auto rows = readSalePriceRows(app.connection(), "000002");
        // A failed QCOMPARE leaves the slot at once, so rows[0] is read only after both rows are
        // known to be there. The extra parentheses keep the commas of the braced list from
        // splitting the macro's arguments.
        QCOMPARE(codesOf(rows), (QStringList{"000002", "000001"}));
        QCOMPARE(rows[0].reference, QString("C-2"));
        QCOMPARE(rows[0].sale, std::optional(8.0));
        QCOMPARE(codesOf(readSalePriceRows(app.connection(), "000000")), (QStringList{"000004", "000003", "000002", "000001"}));
    }

    void minimumStockOnlyStrictlyBelow()
    {
        TestApp app;
        addProduct(app, {"000001", "ABAIXO", "000001"}, {{"ESTGERAL", 1.5}, {"MINIMO", 2.0}});
        // The comparison is strict: 2 against a minimum of 2 is not listed, while 1.5 against 2
        // is.
        addProduct(app, {"000002", "IGUAL", "000001"}, {{"ESTGERAL", 2.0}, {"MINIMO", 2.0}});
        addProduct(app, {"000003", "ACIMA", "000001"}, {{"ESTGERAL", 3.0}, {"MINIMO", 2.0}});
        addProduct(app, {"000004", "NEGATIVO", "000001"}, {{"ESTGERAL", -1.0}, {"MINIMO", 0.0}});
        // Here 000000 is the product's own stored group, not a filter. It puts AGUA first although
        // ABAIXO precedes it by name and 000005 is the highest code.
        addProduct(app, {"000005", "AGUA", "000000"}, {{"ESTGERAL", 0.0}, {"MINIMO", 5.0}});
        const auto rows = readMinimumStockRows(app.connection());
        QCOMPARE(codesOf(rows), (QStringList{"000005", "000001", "000004"}));
        QCOMPARE(rows[1].generalStock, std::optional(1.5));
        QCOMPARE(rows[1].minimum, std::optional(2.0));
    }

    void countSheet_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<bool>("byName");
        QTest::addColumn<bool>("onlyWithBalance");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("all, by code") << "000000" << false << false << QStringList{"000004", "000003", "000001", "000002"};
        QTest::newRow("all, by name") << "000000" << true << false << QStringList{"000004", "000003", "000002", "000001"};
        QTest::newRow("one group, by name") << "000002" << true << false << QStringList{"000002", "000001"};
        // 000002 and 000003 end at a balance of 0 and drop out here; 000004 with 1 and 000001 with
        // 7.5 stay.
        QTest::newRow("only with balances") << "000000" << false << true << QStringList{"000004", "000001"};
        QTest::newRow("one group with balances") << "000002" << true << true << QStringList{"000001"};
    }

    void countSheet()
    {
        QFETCH(QString, group);
        QFETCH(bool, byName);
        QFETCH(bool, onlyWithBalance);
        QFETCH(QStringList, codes);
        TestApp app;
        seedCatalogue(app);
        // Without ledger rows the product is absent from the expected lists even when no balance
        // is asked for. Having no movement is thus a different case from having a balance of 0.
        addProduct(app, {"000005", "SEM MOVIMENTO", "000002"});
        const QDate today(2026, 12, 16);
        // 10 in and 2.5 out leave 7.5. Each row fills one side only, so the sum has to cope with a
        // missing value on the other.
        addLedgerRow(app, {"000001", QDate(2026, 1, 5), 10.0, none()});
        addLedgerRow(app, {"000001", QDate(2026, 2, 5), none(), 2.5});
        addLedgerRow(app, {"000002", QDate(2026, 1, 5), 3.0, none()});
        addLedgerRow(app, {"000002", QDate(2026, 2, 5), none(), 3.0}); // balance 0
        addLedgerRow(app, {"000003", QDate(2000, 12, 31), 8.0, none()}); // before the first day counted
        addLedgerRow(app, {"000003", QDate(2026, 12, 17), 8.0, none()}); // after today
        // This is the only row of 000003 within the counted dates. The two rows of 8 miss them by
        // one day at either end, so the product shows 0 and not 8 or 16.
        addLedgerRow(app, {"000003", QDate(2001, 1, 1), 0.0, none()});
        addLedgerRow(app, {"000004", today, 1.0, none()});
        addLedgerRow(app, {"999999", today, 1.0, none()}); // no such product

        const auto rows = readCountSheetRows(app.connection(), {group, byName, onlyWithBalance}, today);
        QCOMPARE(codesOf(rows), codes);
        for (const ListedProduct& row : rows) {
            // The filters change which products are listed but not the balance of a product, so
            // one expectation serves all the data rows.
            const double expected = row.code == "000001" ? 7.5 : row.code == "000004" ? 1.0 : 0.0;
            QCOMPARE(row.stock, std::optional(expected));
        }
    }

    void expiredValidityRewritesAndLists()
    {
        TestApp app;
        const QDate today(2026, 12, 16);
        // The stored 99 has to give way to the ledger balance, 4 in and 1 out, which is 3.
        addProduct(app, {"000001", "LEITE", "000001"}, {{"VALIDADE", today.addDays(-1)}, {"ESTOQUE", 99.0}});
        addProduct(app, {"000002", "IOGURTE", "000001"}, {{"VALIDADE", today.addDays(-30)}, {"ESTOQUE", 5.0}});
        // A validity equal to today has not expired yet, so the stock must stay 7 although the
        // ledger would give 1.
        addProduct(app, {"000003", "QUEIJO", "000001"}, {{"VALIDADE", today}, {"ESTOQUE", 7.0}});
        addProduct(app, {"000004", "MANTEIGA", "000001"}, {{"VALIDADE", today.addDays(-2)}, {"ESTOQUE", 3.0}});
        addLedgerRow(app, {"000001", QDate(1999, 5, 1), 4.0, none()}); // every date counts
        addLedgerRow(app, {"000001", QDate(2026, 5, 1), none(), 1.0});
        addLedgerRow(app, {"000002", QDate(2026, 5, 1), 2.0, none()});
        addLedgerRow(app, {"000002", QDate(2026, 6, 1), none(), 2.0}); // rewritten to 0: not listed
        addLedgerRow(app, {"000003", QDate(2026, 5, 1), 1.0, none()});

        const auto rows = rewriteAndReadExpiredProducts(app.connection(), today);
        QCOMPARE(codesOf(rows), QStringList{"000001"});
        QCOMPARE(rows[0].stock, std::optional(3.0));
        QCOMPARE(rows[0].validity, today.addDays(-1));
        // Reads the column from the table itself, because the list leaves out products that were
        // still rewritten: 000002 goes from 5 to 0 and 000004 from 3 to 0.
        const auto stockOf = [&](const QString& code) {
            return app.scalar("SELECT ESTOQUE FROM PRODUTOS WHERE CODIGO = :C", {{"C", code}}).toDouble();
        };
        QCOMPARE(stockOf("000001"), 3.0);
        QCOMPARE(stockOf("000002"), 0.0);
        QCOMPARE(stockOf("000003"), 7.0); // not expired: left alone
        QCOMPARE(stockOf("000004"), 0.0); // expired without ledger rows
    }

    void addressLists_data()
    {
        QTest::addColumn<int>("book");
        QTest::addColumn<QString>("table");
        // The enum travels through the test table as an int and is cast back at the call.
        QTest::newRow("clients") << int(AddressBook::Clients) << "CLIENTES";
        QTest::newRow("suppliers") << int(AddressBook::Suppliers) << "FORNECEDOR";
    }

    void addressLists()
    {
        QFETCH(int, book);
        QFETCH(QString, table);
        TestApp app;
        addPartner(app, table, 1, 7, "ZACARIAS", {{"ENDERECO", "RUA B, 2"}, {"CIDADE", "SALVADOR"}, {"ESTADO", "BA"},
                                                  {"CEP", "40000-000"}, {"CNPJ", "12.345.678/0001-90"},
                                                  {"ESTADUAL", "123456"}, {"FONE", "71 3333-0000"}, {"FAX", "71 3333-0001"}});
        addPartner(app, table, 2, 3, "MARIA");
        addPartner(app, table, 3, 12, "ANTONIO");
        // Codes sort as numbers, 3, 7, 12; sorted as text, 12 would come first.
        QCOMPARE(codesOf(readAddressRows(app.connection(), AddressBook(book), false)), (QStringList{"3", "7", "12"}));
        const auto byName = readAddressRows(app.connection(), AddressBook(book), true);
        QCOMPARE(codesOf(byName), (QStringList{"12", "3", "7"}));
        // ZACARIAS is last by name, so index 2 is the partner whose columns were filled in.
        const AddressRow& full = byName[2];
        QCOMPARE((QStringList{full.name, full.address, full.city, full.state, full.postCode, full.cnpj, full.stateRegistration,
                              full.phone, full.fax}),
                 (QStringList{"ZACARIAS", "RUA B, 2", "SALVADOR", "BA", "40000-000", "12.345.678/0001-90", "123456",
                              "71 3333-0000", "71 3333-0001"}));
    }
};

// The .moc include has to come after the class, because the code moc generates for a Q_OBJECT
// class in a .cpp file needs the full definition.
ZELMAR_TEST_MAIN(ProductListRowsTest)
#include "tst_product_list_rows.moc"
