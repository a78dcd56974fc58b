// Around the product register, what fails is said: a read of its stock or suppliers that fails never shows 0 or
// another product's suppliers, a refused photo is said; only the tidying of rows without a code is quiet, and it
// loses nothing.
#include "ProductRegisterForm.h"
#include "registers/UnitCaptura.h"
#include "support/ProductRows.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QImage>
#include <QTableView>
#include <QTemporaryDir>

using namespace zelmar;
using namespace zelmar::test;

namespace {
// The product register with two products, the first with stock 5 and a supplier, opened on the first.
void addTwoProducts(TestApp& app)
{
    addProduct(app, {{"CODIGO", "000001"}, {"NOME", "PARAFUSO"}, {"ESTGERAL", 5.0}});
    addProduct(app, {{"CODIGO", "000002"}, {"NOME", "PORCA"}, {"ESTGERAL", 7.0}});
    addLedgerRow(app, "000001", QDate(2020, 1, 1), 5);
    addLedgerRow(app, "000002", QDate(2020, 1, 1), 7);
    app.exec("INSERT INTO FORNEPROD (ID, FORNE, PROD, NOME) VALUES (1, 4, '000001', 'ACME')");
    app.exec("INSERT INTO FORNEPROD (ID, FORNE, PROD, NOME) VALUES (2, 5, '000002', 'BRAVO')");
}

QStringList suppliersShown(const ProductRegisterForm& form)
{
    const auto* suppliers = box<QComboBox>(*form.window, "ComboBox2");
    QStringList names;
    for (int i = 0; i < suppliers->count(); ++i)
        names << suppliers->itemText(i);
    return names;
}
} // namespace

class ProductRegisterFailuresTest : public QObject {
    Q_OBJECT

private slots:
    // The read is made to fail by renaming a column it reads.
    void aReadThatFailsIsSaidOncePerProduct_data()
    {
        QTest::addColumn<QString>("breaking");
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("stockShown");
        QTest::addColumn<QStringList>("suppliers");
        QTest::newRow("stock") << "ALTER TABLE ESTFIC ALTER COLUMN SAIDA TO SAIDA_LIDA"
                               << "O estoque do produto 000002 não pôde ser lido." << "não lido" << QStringList{"BRAVO"};
        QTest::newRow("suppliers") << "ALTER TABLE FORNEPROD ALTER COLUMN NOME TO NOME_LIDO"
                                   << "Os fornecedores do produto 000002 não puderam ser lidos." << "7,0"
                                   << QStringList{};
    }
    void aReadThatFailsIsSaidOncePerProduct()
    {
        QFETCH(QString, breaking);
        QFETCH(QString, said);
        QFETCH(QString, stockShown);
        QFETCH(QStringList, suppliers);
        TestApp app;
        addTwoProducts(app);
        ProductRegisterForm form(app);
        QVERIFY(showActive(*form.window));
        QCOMPARE(form.label("LabelEstoque"), "5,0");
        QCOMPARE(suppliersShown(form), QStringList{"ACME"});

        app.exec(breaking);
        form.click("SpeedButton2"); // the next product
        QCOMPARE(form.code()->text(), "000002");
        QCOMPARE(app.dialogs.errors().size(), 1);
        QVERIFY2(app.dialogs.errors().first().startsWith(said + "\n\nMensagem do banco de dados:\n"),
                 qPrintable(app.dialogs.errors().first()));
        QCOMPARE(form.label("LabelEstoque"), stockShown);
        QCOMPARE(suppliersShown(form), suppliers);

        // Coming back to the same product, by the grid or the code box, says it no more.
        box<QTableView>(*form.window, "DBGrid1")->setFocus();
        form.code()->setFocus();
        QCOMPARE(app.dialogs.errors().size(), 1);
        QCOMPARE(form.label("LabelEstoque"), stockShown);
    }

    // Rows without a code are tidied away when the window opens; when the database refuses, nothing is lost and
    // the operator, who asked for nothing, is not stopped.
    void tidyingThatIsRefusedLosesNothing()
    {
        TestApp app;
        addTwoProducts(app);
        app.exec("INSERT INTO PRODUTOS (ID, NOME) VALUES (GEN_ID(PRODUTO, 1), 'SEM CODIGO')");
        app.exec("CREATE EXCEPTION ROW_KEPT 'exclusao recusada'");
        app.exec("CREATE TRIGGER KEEP_ROW FOR PRODUTOS BEFORE DELETE AS BEGIN EXCEPTION ROW_KEPT; END");
        ProductRegisterForm form(app);
        QVERIFY(showActive(*form.window));
        QVERIFY(app.dialogs.errors().isEmpty());
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM PRODUTOS").toInt(), 3);
        form.enterCode("000001");
        QCOMPARE(form.label("LabelEstoque"), "5,0");

        form.type("DBEdit2", "ARRUELA");
        form.click("BitBtn1");
        QVERIFY(app.dialogs.errors().isEmpty());
        QCOMPARE(productColumn(app, "000001", "NOME").toString(), "ARRUELA");
    }

    void refusedPhotoIsSaid()
    {
        TestApp app;
        app.exec("CREATE EXCEPTION PHOTO_REFUSED 'foto recusada'");
        app.exec("CREATE TRIGGER REFUSE_PHOTO FOR FOTOS BEFORE INSERT AS BEGIN EXCEPTION PHOTO_REFUSED; END");
        QTemporaryDir files;
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(files.filePath("picture.jpg"), "JPG"));
        app.dialogs.fileAnswers.push_back(files.filePath("picture.jpg"));
        TFormCaptura capture(app.context, "000001");
        capture.show();
        click(capture, "BitBtn1");

        QVERIFY(!capture.isVisible());
        QCOMPARE(app.dialogs.errors().size(), 1);
        const QString said = app.dialogs.errors().first();
        QVERIFY2(said.startsWith("A foto do produto 000001 não foi gravada.\n"), qPrintable(said));
        QVERIFY2(said.contains("foto recusada"), qPrintable(said));
        QVERIFY2(said.contains("Resolva a causa e cadastre a foto de novo."), qPrintable(said));
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM FOTOS").toInt(), 0);
    }
};

ZELMAR_TEST_MAIN(ProductRegisterFailuresTest)
#include "tst_product_register_failures.moc"
