/*
 * Checks against a real database the rules for removing products and for linking suppliers to
 * them. Removal takes a product and the ledger rows of its code in one transaction, while links
 * and photos stay. A separate tidying step deletes products whose code is NULL. Linking adds a
 * supplier and product pair only if it is not there yet, and tells the caller whether it did. The
 * helpers write rows straight into the tables, which lets the tests store codes with stray blanks
 * or no code at all, and read a column back in ID order.
 */
#include "data/Connection.h"
#include "data/DatabaseError.h"
#include "ledger/ProductRemoval.h"
#include "ledger/SupplierLinks.h"
#include "support/TestMain.h"
#include "support/TestShop.h"

#include <QSqlQuery>

using namespace zelmar;
using namespace zelmar::test;

namespace {

struct Link {
    int supplier = 0;
    QString product;
};

// Takes a QVariant so that a test can store NULL as the code, which differs from an empty text
// here. The ID is drawn before the insert because removal goes by ID and the caller needs it.
int addProduct(TestShop& app, const QVariant& code)
{
    const int id = app.scalar("SELECT GEN_ID(PRODUTO, 1) FROM RDB$DATABASE").toInt();
    app.exec("INSERT INTO PRODUTOS (ID, CODIGO) VALUES (:ID, :C)", {{"ID", id}, {"C", code}});
    return id;
}

void addLedgerRow(TestShop& app, const QString& code)
{
    app.exec("INSERT INTO ESTFIC (ID, CODIGO, DATA, ENTRADA) VALUES (GEN_ID(ESTFIC, 1), :C, CURRENT_DATE, 1)",
             {{"C", code}});
}

// The name OLD sets links made by the fixture apart from those linkSupplierOnce adds under ACME.
void addLink(TestShop& app, const Link& link)
{
    app.exec("INSERT INTO FORNEPROD (ID, FORNE, PROD, NOME) VALUES (GEN_ID(FORPROD, 1), :F, :P, 'OLD')",
             {{"F", link.supplier}, {"P", link.product}});
}

// The texts of one column over a table, in ID order; NULL as "<null>".
QStringList column(TestShop& app, const QString& table, const QString& name)
{
    QStringList values;
    // Table and column names cannot be bound as parameters, so they are put into the statement's
    // text. The callers pass only literals.
    QSqlQuery rows = app.connection().execute(QString("SELECT %1 FROM %2 ORDER BY ID").arg(name, table));
    while (rows.next())
        values << (rows.value(0).isNull() ? QString("<null>") : rows.value(0).toString());
    return values;
}

int count(TestShop& app, const QString& table) { return app.scalar("SELECT COUNT(*) FROM " + table).toInt(); }

} // namespace

// With Link known to QVariant, Qt handles QList<Link> as well, the type of the column of existing
// links.
Q_DECLARE_METATYPE(Link)

class ProductRulesTest : public QObject {
    Q_OBJECT

private slots:
    void removalTakesTheProductsLedgerRows_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("ledger");
        QTest::addColumn<QStringList>("left");
        // Blanks before or after the code do not make it another product's, so three of the five
        // rows go. "0000010" only begins with the code and must stay.
        QTest::newRow("its rows, stored with blanks too")
            << "000001" << QStringList{"000001", "000002", "000001 ", " 000001", "0000010"}
            << QStringList{"000002", "0000010"};
        QTest::newRow("no rows of its own") << "000001" << QStringList{"000002"} << QStringList{"000002"};
        // Upper and lower case differ: "ab-10" stays when AB-10 is removed, though "AB-10" with
        // trailing blanks goes.
        QTest::newRow("letters match as they stand")
            << "AB-10" << QStringList{"AB-10", "ab-10", "AB-10  "} << QStringList{"ab-10"};
    }

    void removalTakesTheProductsLedgerRows()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, ledger);
        QFETCH(QStringList, left);
        TestShop app;
        const int product = addProduct(app, code);
        addProduct(app, "000002");
        for (const QString& row : ledger)
            addLedgerRow(app, row);
        // The link and the photo carry the product's code too, and both must outlive the product.
        addLink(app, {4, code});
        app.exec("INSERT INTO FOTOS (ID, CODIGO) VALUES (1, :C)", {{"C", code}});

        // Only the ID is passed; the code whose ledger rows have to go is found from the product's
        // row.
        removeProductWithLedger(app.connection(), product);

        QCOMPARE(column(app, "PRODUTOS", "CODIGO"), QStringList{"000002"});
        QCOMPARE(column(app, "ESTFIC", "CODIGO"), left);
        QCOMPARE(count(app, "FORNEPROD"), 1);
        QCOMPARE(count(app, "FOTOS"), 1);
    }

    // The product row cannot go: its ledger rows stay as well.
    void removalIsOneTransaction()
    {
        TestShop app;
        const int product = addProduct(app, "000001");
        addLedgerRow(app, "000001");
        addLedgerRow(app, "000001 ");
        app.exec("CREATE EXCEPTION KEEP_PRODUCT 'produto em uso'");
        // Refuses the deletion of the product only, so ledger rows deleted in the same transaction
        // have to come back.
        app.exec("CREATE TRIGGER PRODUTOS_KEEP FOR PRODUTOS BEFORE DELETE AS BEGIN EXCEPTION KEEP_PRODUCT; END");

        QVERIFY_THROWS_EXCEPTION(DatabaseError, removeProductWithLedger(app.connection(), product));

        QCOMPARE(column(app, "PRODUTOS", "CODIGO"), QStringList{"000001"});
        QCOMPARE(count(app, "ESTFIC"), 2);
        // The connection is left outside a transaction: the next statement commits on its own.
        addLedgerRow(app, "000001");
        QCOMPARE(count(app, "ESTFIC"), 3);
    }

    void rowsWithoutCodeAreTidiedAway()
    {
        TestShop app;
        addProduct(app, "000001");
        // An unset QVariant is stored as NULL, while the next product gets an empty text. Only the
        // NULL ones count as having no code.
        addProduct(app, QVariant());
        addProduct(app, "");
        addProduct(app, QVariant());
        addLedgerRow(app, "000001");

        removeProductsWithoutCode(app.connection());

        // Of four products the two with NULL go. The one with an empty code stays, as does the
        // coded one with its ledger row.
        QCOMPARE(column(app, "PRODUTOS", "CODIGO"), (QStringList{"000001", ""}));
        QCOMPARE(count(app, "ESTFIC"), 1);
    }

    void supplierIsLinkedOncePerProduct_data()
    {
        QTest::addColumn<QList<Link>>("existing");
        QTest::addColumn<bool>("added");
        QTest::newRow("first link") << QList<Link>{} << true;
        QTest::newRow("the same pair") << QList<Link>{{40, "000001"}} << false;
        // A stored code with a trailing blank is the same product, so no second link may be added.
        QTest::newRow("the same pair, stored with a blank") << QList<Link>{{40, "000001 "}} << false;
        QTest::newRow("the supplier with another product") << QList<Link>{{40, "000002"}} << true;
        QTest::newRow("another supplier of the product") << QList<Link>{{41, "000001"}} << true;
    }

    void supplierIsLinkedOncePerProduct()
    {
        QFETCH(QList<Link>, existing);
        QFETCH(bool, added);
        TestShop app;
        for (const Link& link : existing)
            addLink(app, link);
        // The question must agree with the linking below: a pair not yet linked is exactly one
        // that gets added.
        QCOMPARE(isSupplierLinked(app.connection(), 40, "000001"), !added);

        QCOMPARE(linkSupplierOnce(app.connection(), 40, "ACME", "000001"), added);
        // The second call finds the pair in every case, whether it was there before or the first
        // call added it.
        QVERIFY(!linkSupplierOnce(app.connection(), 40, "ACME", "000001"));

        QVERIFY(isSupplierLinked(app.connection(), 40, "000001"));
        QCOMPARE(count(app, "FORNEPROD"), int(existing.size()) + (added ? 1 : 0));
        // GEN_ID with step 0 reads the generator without advancing it, so the condition holds only
        // if the new link's ID is the number drawn last. The link also has to leave DATA empty.
        const int newLinks = app.scalar("SELECT COUNT(*) FROM FORNEPROD WHERE NOME = 'ACME' AND FORNE = 40 "
                                        "AND PROD = '000001' AND DATA IS NULL AND ID = GEN_ID(FORPROD, 0)").toInt();
        QCOMPARE(newLinks, added ? 1 : 0);
    }

    // The link keeps as much of a long supplier name as it holds.
    void longSupplierNameIsCutToTheLink()
    {
        TestShop app;
        const QString name = QString(40, 'N');
        QVERIFY(linkSupplierOnce(app.connection(), 40, name, "000001"));
        // Of the 40 letters the first 30 are kept. The long name is cut before it is stored, since
        // Firebird refuses a text too long for its column.
        QCOMPARE(column(app, "FORNEPROD", "NOME"), QStringList{name.left(30)});
    }
};

ZELMAR_TEST_MAIN(ProductRulesTest)
#include "tst_product_rules.moc"
