// A search hands its pick back to the movement window, which gives the focus to the box that then shows a value:
// what the operator types over it, keys to the focused widget only, is what gets posted.

#include "KitFixtures.h"
#include "stock/UnitMovEst2.h"
#include "support/TestMain.h"
#include "support/WindowDriver.h"

#include <QApplication>
#include <QTableView>
#include <QtTest>

#include <functional>

using namespace zelmar;
using namespace zelmar::test;

namespace {

QString focusedName() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

void typeEachWithEnter(const QStringList& texts)
{
    for (const QString& text : texts) {
        typeOnFocus(text);
        pressEnterOnFocus();
    }
}

// Products 000001 and 000002 (usual supplier 7), suppliers 7 and 8.
void addShop(TestApp& app)
{
    app.context.session.operatorName = QStringLiteral("TESSINA");
    addStockProduct(app, QStringLiteral("000001"), QStringLiteral("ARROZ"), 3, 0, 7);
    addStockProduct(app, QStringLiteral("000002"), QStringLiteral("FEIJAO"), 4, 0, 7);
    app.exec(QStringLiteral("INSERT INTO FORNECEDOR (ID, CODIGO, NOME) VALUES (1, 7, 'DISTRIBUIDORA CENTRAL')"));
    app.exec(QStringLiteral("INSERT INTO FORNECEDOR (ID, CODIGO, NOME) VALUES (2, 8, 'ATACADO')"));
}

// The search window answered from the keyboard: a name typed into its focused box, and Enter.
void pickByName(TestApp& app, const QString& name)
{
    app.dialogs.onWindow([name](QDialog& search) {
        QVERIFY(showActive(search));
        typeOnFocus(name);
        pressEnterOnFocus();
    });
}

// The product search answered with the row of the grid, in code order, the search hands back.
void pickRow(TestApp& app, int row)
{
    app.dialogs.onWindow([row](QDialog& search) {
        QVERIFY(showActive(search));
        clickCell(box<QTableView>(search, QStringLiteral("DBGrid1")), row);
    });
}

using Keys = std::function<void(TestApp&, QWidget&)>;

} // namespace

Q_DECLARE_METATYPE(Keys)

class SearchTypingOverTest : public QObject {
    Q_OBJECT

private slots:
    void theValueTypedAfterASearchIsPosted_data()
    {
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<QString>("posted"); // counts 1 once the typed value was posted
        // The picked product's movement date: the box shows today's date, the one typed is posted.
        QTest::newRow("product search, then the date")
            << Keys([](TestApp& app, QWidget& window) {
                   QCOMPARE(focusedName(), QStringLiteral("Edit1"));
                   pickRow(app, 1);
                   click(window, QStringLiteral("SpeedButton1"));
                   QVERIFY(showActive(window)); // the keyboard back from the closed search
                   QCOMPARE(focusedName(), QStringLiteral("MaskEdit1"));
                   typeEachWithEnter({QStringLiteral("050224"), QString(), QStringLiteral("1"), QStringLiteral("10"),
                                      QString(), QString()});
               })
            << QStringLiteral("SELECT COUNT(*) FROM ESTFIC WHERE CODIGO = '000002' AND DATA = '2024-02-05' "
                              "AND ENTRADA = 10");
        // The supplier box gets the pick, 8; typed over, the supplier typed is posted.
        QTest::newRow("supplier search, then the supplier") << Keys([](TestApp& app, QWidget& window) {
            typeEachWithEnter(
                {QStringLiteral("1"), QString(), QString(), QStringLiteral("1"), QStringLiteral("10"), QString()});
            QCOMPARE(focusedName(), QStringLiteral("Edit6"));
            pickByName(app, QStringLiteral("ATACADO"));
            click(window, QStringLiteral("SpeedButton2"));
            QVERIFY(showActive(window));
            QCOMPARE(boxText(window, QStringLiteral("Edit6")), QStringLiteral("8"));
            QCOMPARE(focusedName(), QStringLiteral("Edit6"));
            typeEachWithEnter({QStringLiteral("7")});
        }) << QStringLiteral("SELECT COUNT(*) FROM ESTFIC WHERE CODIGO = '000001' AND PEDIDO = 7 AND ENTRADA = 10");
    }
    void theValueTypedAfterASearchIsPosted()
    {
        QFETCH(Keys, keys);
        QFETCH(QString, posted);
        TestApp app;
        addShop(app);
        TFormMovEst2 window(app.context);
        QVERIFY(showActive(window));
        keys(app, window);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(focusedName(), QStringLiteral("BitBtn1"));
        pressEnterOnFocus();
        QVERIFY2(count(app, posted) == 1, qPrintable((app.dialogs.messages() + app.dialogs.errors()).join(u'|')));
    }
};

ZELMAR_TEST_MAIN(SearchTypingOverTest)
#include "tst_search_typing_over.moc"
