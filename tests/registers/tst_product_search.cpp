/*
 * Tests the product search both as a window of its own and through pickProduct, which opens it as
 * a dialog and hands back the chosen code. Filtering is checked by typing into Edit1, pressing
 * BitBtn1 and reading the codes in the grid. The picking tests queue a handler first, because
 * pickProduct returns only after the window is closed. The same ten products serve all tests but
 * the last, which runs on an empty table.
 */
#include "registers/UnitLcProd.h"
#include "support/ProductRows.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/WindowDriver.h"

#include <QLabel>
#include <QTableView>

using namespace zelmar;
using namespace zelmar::test;

namespace {

void addNamedProducts(TestApp& app)
{
    // Several names are there as near misses. If % were a wildcard, 50% would also find TINTA 50
    // OFF; if _ were one, O_F would also find CABOXFLEX. Product 000008 has a null name.
    const QList<std::pair<QString, QVariant>> rows{
        {"000001", "PARAFUSO 3/8"}, {"000002", "ARRUELA"},      {"000003", "BUCHA P/ PARAFUSO"},
        {"000004", "TINTA 50% OFF"}, {"000005", "CABO_FLEX"},   {"000006", "D'AGUA"},
        {"000007", "FITA *ISOL*"},   {"000008", QVariant()},   {"000009", "CABOXFLEX"},
        {"000010", "TINTA 50 OFF"}};
    for (const auto& [code, name] : rows)
        addProduct(app, {{"CODIGO", code}, {"NOME", name}});
}

// Reads column 0 from top to bottom, so comparing the result checks the order of the list as well
// as its content.
QStringList listedCodes(const QWidget& search)
{
    auto* grid = box<QTableView>(search, "DBGrid1");
    QStringList codes;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        codes << grid->model()->index(row, 0).data().toString();
    return codes;
}

QString shownProduct(const QWidget& search) { return box<QLabel>(search, "Label2")->text(); }

} // namespace

class ProductSearchTest : public QObject {
    Q_OBJECT

private slots:
    // The typed text is matched as it stands: quotes, "%", "_" and "*" are characters like any other.
    void filterMatchesThePlainText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("codes");
        // Name order puts BUCHA P/ PARAFUSO before PARAFUSO 3/8, hence 000003 first.
        QTest::newRow("PARAF anywhere, by name") << "paraf" << QStringList{"000003", "000001"};
        QTest::newRow("percent") << "50%" << QStringList{"000004"};
        QTest::newRow("underscore") << "O_F" << QStringList{"000005"};
        QTest::newRow("quote") << "D'A" << QStringList{"000006"};
        QTest::newRow("asterisks") << "*ISOL*" << QStringList{"000007"};
        QTest::newRow("nothing matches") << "XYZ" << QStringList{};
        // Nine of the ten: the null name drops out. The order follows character codes, with X
        // before _ (CABOXFLEX, CABO_FLEX) and a space before % (TINTA 50 OFF, TINTA 50% OFF).
        QTest::newRow("blank: every product with a name")
            << "   " << QStringList{"000002", "000003", "000009", "000005", "000006", "000007", "000001", "000010", "000004"};
    }

    void filterMatchesThePlainText()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, codes);
        TestApp app;
        addNamedProducts(app);
        TFormLcPro search(app.context);
        QVERIFY(showActive(search));
        QLineEdit* name = box(search, "Edit1");
        typeInto(name, typed);
        // The box turns letters into capitals while they are typed, which is how paraf comes to
        // match the stored names.
        QCOMPARE(name->text(), typed.toUpper());
        click(search, "BitBtn1");
        QCOMPARE(listedCodes(search), codes);
        QCOMPARE(QApplication::focusWidget(), box<QTableView>(search, "DBGrid1"));
        QVERIFY(app.dialogs.errors().isEmpty());
    }

    // The search box has the focus from the start, so the list is in name order at once.
    void closingWithoutMovingHandsBackTheFirstProduct()
    {
        TestApp app;
        addNamedProducts(app);
        app.dialogs.onWindow([](QDialog& search) {
            QCOMPARE(search.windowTitle(), QString("Localiza Produto pelo Nome"));
            // Checked before the window is activated. The cursor stays on 000001 even though the
            // list below begins with 000008, so closing hands back 000001 and not the top row.
            QCOMPARE(shownProduct(search), QString("000001 - PARAFUSO 3/8"));
            QVERIFY(showActive(search));
            QCOMPARE(QApplication::focusWidget(), box(search, "Edit1"));
            // The box starts with a single space, not empty.
            QCOMPARE(boxText(search, "Edit1"), QString(" "));
            // Null sorts ahead of the names, and without a filter the unnamed product is listed.
            QCOMPARE(listedCodes(search).first(), QString("000008"));
            search.close();
        });
        QCOMPARE(pickProduct(app.context, nullptr), std::optional<QString>("000001"));
        QCOMPARE(app.dialogs.texts(ScriptedDialogs::Kind::Window), QStringList{"TFormLcPro"});
    }

    void enterInTheGridClosesWithTheProductUnderTheCursor()
    {
        TestApp app;
        addNamedProducts(app);
        // Set inside the handler, since visibility has to be read right after Enter; once
        // pickProduct has returned the window would be closed in any case.
        bool closed = false;
        app.dialogs.onWindow([&](QDialog& search) {
            QVERIFY(showActive(search));
            QLineEdit* name = box(search, "Edit1");
            typeInto(name, "TINTA");
            // Enter in the search box moves to the grid without filtering.
            pressEnterOnFocus();
            QCOMPARE(QApplication::focusWidget(), box<QTableView>(search, "DBGrid1"));
            // All ten rows, the unnamed one included, although TINTA is in the box.
            QCOMPARE(listedCodes(search).size(), 10);
            // From PARAFUSO 3/8 the next name is TINTA 50 OFF. In code order the same key would
            // have led to 000002.
            pressKeyOnFocus(Qt::Key_Down);
            QCOMPARE(shownProduct(search), QString("000010 - TINTA 50 OFF"));
            pressEnterOnFocus();
            closed = !search.isVisible();
        });
        QCOMPARE(pickProduct(app.context, nullptr), std::optional<QString>("000010"));
        QVERIFY(closed);
    }

    void withoutProductsNothingIsPicked()
    {
        TestApp app;
        app.dialogs.onWindow([](QDialog& search) {
            QVERIFY(showActive(search));
            // Escape closes the search, and with no row under the cursor the result is empty
            // rather than an empty code.
            pressKeyOnFocus(Qt::Key_Escape);
        });
        QCOMPARE(pickProduct(app.context, nullptr), std::nullopt);
        QVERIFY(app.dialogs.errors().isEmpty());
    }
};

ZELMAR_TEST_MAIN(ProductSearchTest)
#include "tst_product_search.moc"
