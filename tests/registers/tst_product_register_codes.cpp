/*
 * Checks how the product register turns a typed, proposed, cloned or searched code into a product
 * on screen and a row in PRODUTOS. A test seeds its products, opens the form, and queues replies
 * in app.dialogs before the step that will ask for them, since the question comes up while that
 * step is still running. Afterwards it compares the code box, the focus, the dialogs raised and
 * the stored rows. normaliseProductCode is used to work out whether a question was due, so the
 * expectation follows the same code rule as the program.
 */
#include "core/ProductCode.h"
#include "data/Connection.h"
#include "ProductRegisterForm.h"
#include "support/ProductRows.h"
#include "support/TestMain.h"

#include <QSqlQuery>
#include <QTableView>

using namespace zelmar;
using namespace zelmar::test;

using Kind = ScriptedDialogs::Kind;

// Finding, creating, cloning and picking products by their codes in the product register.
class ProductRegisterCodesTest : public QObject {
    Q_OBJECT

private slots:
    // The products column lists the whole table after the entry, sorted by code, so an extra or
    // missing row shows up. With create false, either the product is found or the offer to create
    // it is declined.
    void codeEntry_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("create");
        QTest::addColumn<QString>("codeBox");
        QTest::addColumn<QStringList>("products");
        // Digits are padded to six places, so "12" has to meet the stored "000012" without a
        // question.
        QTest::newRow("12 finds 000012") << QStringList{"000001", "000012"} << "12" << false << "000012"
                                         << QStringList{"000001", "000012"};
        QTest::newRow("12 offers 000012") << QStringList{"000001"} << "12" << true << "000012"
                                          << QStringList{"000001", "000012"};
        // A code with letters is put in capitals but not padded.
        QTest::newRow("abc keeps ABC") << QStringList{"000001"} << "abc" << true << "ABC" << QStringList{"000001", "ABC"};
        QTest::newRow("blanks around") << QStringList{"000001"} << "  7 " << true << "000007"
                                       << QStringList{"000001", "000007"};
        QTest::newRow("letters stay as typed") << QStringList{} << "ab-10" << true << "AB-10" << QStringList{"AB-10"};
        // Eleven digits don't fit a 32-bit integer. The code must come through unchanged, neither
        // wrapped nor cut.
        QTest::newRow("digits beyond 32 bits stay") << QStringList{} << "99999999999" << true << "99999999999"
                                                    << QStringList{"99999999999"};
        // Seventeen letters are typed and the first fourteen, up to N, are kept.
        QTest::newRow("at most 14 characters") << QStringList{} << "abcdefghijklmnopq" << true << "ABCDEFGHIJKLMN"
                                               << QStringList{"ABCDEFGHIJKLMN"};
        // After a declined offer the code box goes back to 000001, the product shown before, and
        // the table is unchanged.
        QTest::newRow("not created on No") << QStringList{"000001"} << "12" << false << "000001" << QStringList{"000001"};
    }

    void codeEntry()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, typed);
        QFETCH(bool, create);
        QFETCH(QString, codeBox);
        QFETCH(QStringList, products);
        TestApp app;
        for (const QString& code : existing)
            addProduct(app, {{"CODIGO", code}, {"NOME", "P" + code}});
        ProductRegisterForm form(app);
        QVERIFY(showActive(*form.window));
        // The Yes is queued only where a product is to be created. The declined row queues nothing
        // and expects the outcome of a No.
        if (create)
            app.dialogs.answerYes();
        form.enterCode(typed);

        QCOMPARE(form.code()->text(), codeBox);
        // The question is due exactly when the normalised code is not among the seeded ones: "12"
        // is looked up as "000012", not as typed.
        const bool asked = !existing.contains(normaliseProductCode(typed));
        QCOMPARE(titled(app, Kind::Question), asked ? QStringList{"Aviso: Produto nao Localizado, Cadastra?"} : QStringList{});
        QStringList stored;
        QSqlQuery rows = app.connection().execute("SELECT CODIGO FROM PRODUTOS ORDER BY CODIGO");
        while (rows.next())
            stored << rows.value(0).toString();
        QCOMPARE(stored, products);
        // The clone button is enabled only on a product that was just created, not on one found or
        // after a refusal.
        QCOMPARE(form.button("BitBtn5")->isEnabled(), create);
        // A found or created product moves the focus on to DBEdit15, a declined one leaves it in
        // the code box. The casts give both branches and the compared value one type, which
        // QCOMPARE requires.
        QCOMPARE(QApplication::focusWidget(), create || !asked ? static_cast<QWidget*>(form.edit("DBEdit15"))
                                                               : static_cast<QWidget*>(form.code()));
        // The name was seeded as "P" plus the code, so "P000012" in DBEdit2 shows that the row was
        // loaded and not just its code displayed.
        if (!create && !asked)
            QCOMPARE(form.edit("DBEdit2")->text(), "P" + codeBox);
    }

    // An empty code is the way out: the dialog ends as Rejected, with no question about creating a
    // product.
    void emptyCodeCloses()
    {
        TestApp app;
        addProduct(app, {{"CODIGO", "000001"}});
        ProductRegisterForm form(app);
        QVERIFY(showActive(*form.window));
        form.enterCode("");
        QVERIFY(!form.window->isVisible());
        QCOMPARE(form.window->result(), int(QDialog::Rejected));
        QVERIFY(app.dialogs.shown.empty());
    }

    void automaticNumber_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("proposed");
        // Only 000001 and 000007 count here, so the proposal is 7 + 1, padded. X9 is no number,
        // and 99999999999 is passed over although it is all digits.
        QTest::newRow("after the largest number") << QStringList{"000001", "000007", "X9", "99999999999"} << "000008";
        QTest::newRow("no number at all") << QStringList{"X9", "AB"} << "000001";
        QTest::newRow("empty register") << QStringList{} << "000001";
    }

    void automaticNumber()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, proposed);
        TestApp app;
        for (const QString& code : existing)
            addProduct(app, {{"CODIGO", code}});
        ProductRegisterForm form(app);
        QVERIFY(showActive(*form.window));
        form.click("SpeedButton6");
        QCOMPARE(form.code()->text(), proposed);
        // The number is only proposed: the focus stays in the code box, and the product is created
        // when the box is left and the offer accepted.
        QCOMPARE(QApplication::focusWidget(), form.code());
        // Leaving the box offers to create it.
        app.dialogs.answerYes();
        pressEnterOnFocus();
        QCOMPARE(productColumn(app, proposed, "CODIGO").toString(), proposed);
    }

    void cloneCopiesTheDescriptiveFields_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("copied");
        // The blanks around the code are part of the case: the source must be found in spite of
        // them.
        QTest::newRow("found") << " 000001 " << true;
        QTest::newRow("not found") << "XYZ" << false;
    }

    void cloneCopiesTheDescriptiveFields()
    {
        QFETCH(QString, source);
        QFETCH(bool, copied);
        TestApp app;
        addProduct(app, {{"CODIGO", "000001"}, {"NOME", "PARAFUSO"}, {"UNIDADE", "PC"}, {"CUSTO", 2.5}, {"VALOR", 4.0},
                         {"VALIDADE", QDate(2030, 1, 2)}, {"FORNECEDOR", 40}, {"MINIMO", 9.0}, {"NCM", "7318"},
                         {"MEMO", "X"}});
        ProductRegisterForm form(app);
        QVERIFY(showActive(*form.window));
        // The target has to be created first, because BitBtn5 is enabled only on a new product.
        // "2" becomes 000002.
        app.dialogs.answerYes();
        form.enterCode("2");
        app.dialogs.inputAnswers.push_back(source);
        form.click("BitBtn5");

        QCOMPARE(titled(app, Kind::Input), QStringList{"Clonar Codigo: Digiteo Codigo a ser clonado.."});
        // No confirm click comes before these reads, so the clone itself has to write the row.
        // With an unknown source the columns must stay NULL, not turn into empty text or 0.
        QCOMPARE(productColumn(app, "000002", "NOME"), copied ? QVariant("PARAFUSO") : QVariant());
        QCOMPARE(productColumn(app, "000002", "UNIDADE"), copied ? QVariant("PC") : QVariant());
        QCOMPARE(productColumn(app, "000002", "CUSTO"), copied ? QVariant(2.5) : QVariant());
        QCOMPARE(productColumn(app, "000002", "VALIDADE"), copied ? QVariant(QDate(2030, 1, 2)) : QVariant());
        QCOMPARE(productColumn(app, "000002", "FORNECEDOR"), copied ? QVariant(40) : QVariant());
        // MINIMO, NCM and MEMO are filled in the source so that copying them would be noticed.
        // They must stay NULL even after a successful clone.
        QCOMPARE(productColumn(app, "000002", "MINIMO"), QVariant());
        QCOMPARE(productColumn(app, "000002", "NCM"), QVariant());
        QCOMPARE(productColumn(app, "000002", "MEMO"), QVariant());
        QCOMPARE(form.code()->text(), QString("000002"));
        QCOMPARE(form.edit("DBEdit2")->text(), QString(copied ? "PARAFUSO" : ""));
        if (copied)
            QCOMPARE(QApplication::focusWidget(), form.edit("DBEdit15"));
    }

    void navigationShowsThePhotoOnlyWhereOneIsStored()
    {
        TestApp app;
        addProduct(app, {{"CODIGO", "000001"}});
        addProduct(app, {{"CODIGO", "000002"}});
        // The row names only an ID and a code and gives no picture, so the image area has to
        // appear because a FOTOS row exists for the product.
        app.exec("INSERT INTO FOTOS (ID, CODIGO) VALUES (1, '000001')");
        ProductRegisterForm form(app);
        QVERIFY(showActive(*form.window));
        QWidget* photo = box<QWidget>(*form.window, "Imagem_Produto");
        QVERIFY(photo->isVisible());
        form.click("SpeedButton2");
        QCOMPARE(form.code()->text(), QString("000002"));
        QVERIFY(!photo->isVisible());
        // Going back to 000001 must show the area again, so its state is worked out on each move
        // and not just once on opening.
        form.click("SpeedButton11");
        QVERIFY(photo->isVisible());
    }

    void searchPositionsOnThePickedProduct()
    {
        TestApp app;
        addProduct(app, {{"CODIGO", "000001"}, {"NOME", "BOLA"}});
        addProduct(app, {{"CODIGO", "000002"}, {"NOME", "ARRUELA"}});
        ProductRegisterForm form(app);
        QVERIFY(showActive(*form.window));
        // Left unconfirmed on purpose: the last check of this test expects the search to save it
        // to 000001, the product being left.
        form.type("DBEdit3", "typed before the search");
        // Must be registered before the click below, which opens the search window. The row is
        // found by its code in column 0, so the test doesn't depend on how the grid is sorted.
        app.dialogs.onWindow([](QDialog& search) {
            auto* grid = box<QTableView>(search, "DBGrid1");
            for (int row = 0; row < grid->model()->rowCount(); ++row)
                if (grid->model()->index(row, 0).data().toString() == "000002")
                    grid->setCurrentIndex(grid->model()->index(row, 0));
        });
        form.click("SpeedButton4");
        QCOMPARE(windowsShown(app, "TFormLcPro"), 1);
        QCOMPARE(form.code()->text(), QString("000002"));
        QCOMPARE(form.edit("DBEdit2")->text(), QString("ARRUELA"));
        // The text went to the product it was typed on, in capitals, although BitBtn1 was never
        // clicked.
        QCOMPARE(productColumn(app, "000001", "MEMO").toString(), QString("TYPED BEFORE THE SEARCH"));
    }
};

ZELMAR_TEST_MAIN(ProductRegisterCodesTest)
#include "tst_product_register_codes.moc"
