// A search hands its pick back to a stock window, which gives the focus to the box that then shows a value: what
// the operator types over it, keys to the focused widget only, is what gets posted.

#include "purchasing/UnitCompras.h"
#include "stock/UnitMovEst2.h"
#include "stock/UnitNFEntrada.h"
#include "stock/UnitNFSaida.h"
#include "support/KitFixtures.h"
#include "support/OrderRows.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/WindowDriver.h"

#include <QApplication>
#include <QTableView>
#include <QtTest>

#include <functional>
#include <memory>

using namespace zelmar;
using namespace zelmar::test;

namespace {

// A multi-item window's line of product 000002, 4 of it, confirmed and processed.
void postLineOfFour()
{
    typeEachWithEnter({QStringLiteral("2"), QStringLiteral("4")});
    QVERIFY(enterUntil(QStringLiteral("BitBtn1")));
    pressEnterOnFocus();
    QVERIFY(backTabUntil(QStringLiteral("BitBtn3")));
    pressEnterOnFocus();
}

// Products 000001 and 000002 (usual supplier 7), suppliers 7 and 8, clients 1 and 2, purchase order 7 of
// supplier 8.
void addShop(TestApp& app)
{
    app.context.session.operatorName = QStringLiteral("TESSINA");
    addStockProduct(app, QStringLiteral("000001"), QStringLiteral("ARROZ"), 3, 0, 7);
    addStockProduct(app, QStringLiteral("000002"), QStringLiteral("FEIJAO"), 4, 0, 7);
    app.exec(QStringLiteral("INSERT INTO FORNECEDOR (ID, CODIGO, NOME) VALUES (1, 7, 'DISTRIBUIDORA CENTRAL')"));
    app.exec(QStringLiteral("INSERT INTO FORNECEDOR (ID, CODIGO, NOME) VALUES (2, 8, 'ATACADO')"));
    app.exec(QStringLiteral("INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (1, 1, 'ALINE MARTINS LOPES')"));
    app.exec(QStringLiteral("INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (2, 2, 'BRUNO COSTA')"));
    addOrder(app, 7, 8);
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

using Opener = std::function<std::unique_ptr<QDialog>(AppContext&)>;
using Keys = std::function<void(TestApp&, QWidget&)>;

template <class W> Opener opens()
{
    return [](AppContext& context) { return std::make_unique<W>(context); };
}

// At the box that takes the pick, the search answered by `name`, then the pick typed over with `typed`.
void searchThenType(TestApp& app, QWidget& window, const QString& box, const QString& searchButton, const QString& name,
                    const QString& picked, const QString& typed)
{
    QCOMPARE(focusedName(), box);
    pickByName(app, name);
    click(window, searchButton);
    QVERIFY(showActive(window)); // the keyboard back from the closed search
    QCOMPARE(boxText(window, box), picked);
    QCOMPARE(focusedName(), box);
    typeOnFocus(typed);
    QCOMPARE(boxText(window, box), typed);
    pressEnterOnFocus();
}

} // namespace

Q_DECLARE_METATYPE(Opener)
Q_DECLARE_METATYPE(Keys)

class SearchTypingOverTest : public QObject {
    Q_OBJECT

private slots:
    void theValueTypedAfterASearchIsPosted_data()
    {
        QTest::addColumn<Opener>("open");
        QTest::addColumn<Keys>("keys");      // ending with the record posted
        QTest::addColumn<QString>("posted"); // counts 1 once the typed value was posted
        // The picked product's movement date: the box shows today's date, the one typed is posted.
        QTest::newRow("movement: product search, then the date")
            << opens<TFormMovEst2>() << Keys([](TestApp& app, QWidget& window) {
                   QCOMPARE(focusedName(), QStringLiteral("Edit1"));
                   pickRow(app, 1);
                   click(window, QStringLiteral("SpeedButton1"));
                   QVERIFY(showActive(window)); // the keyboard back from the closed search
                   QCOMPARE(focusedName(), QStringLiteral("MaskEdit1"));
                   typeEachWithEnter({QStringLiteral("050224"), QString(), QStringLiteral("1"), QStringLiteral("10"),
                                      QString(), QString()});
                   QCOMPARE(focusedName(), QStringLiteral("BitBtn1"));
                   pressEnterOnFocus();
               })
            << QStringLiteral("SELECT COUNT(*) FROM ESTFIC WHERE CODIGO = '000002' AND DATA = '2024-02-05' "
                              "AND ENTRADA = 10");
        // The supplier box gets the pick, 8; typed over, the supplier typed is posted.
        QTest::newRow("movement: supplier search, then the supplier")
            << opens<TFormMovEst2>() << Keys([](TestApp& app, QWidget& window) {
                   typeEachWithEnter({QStringLiteral("1"), QString(), QString(), QStringLiteral("1"),
                                      QStringLiteral("10"), QString()});
                   searchThenType(app, window, QStringLiteral("Edit6"), QStringLiteral("SpeedButton2"),
                                  QStringLiteral("ATACADO"), QStringLiteral("8"), QStringLiteral("7"));
                   QCOMPARE(focusedName(), QStringLiteral("BitBtn1"));
                   pressEnterOnFocus();
               })
            << QStringLiteral("SELECT COUNT(*) FROM ESTFIC WHERE CODIGO = '000001' AND PEDIDO = 7 AND ENTRADA = 10");
        QTest::newRow("movement: client search, then the client") << opens<
            TFormMovEst2>() << Keys([](TestApp& app, QWidget& window) {
            typeEachWithEnter({QStringLiteral("1"), QString(), QString(), QStringLiteral("0"), QStringLiteral("10")});
            QVERIFY(enterUntil(QStringLiteral("Edit5")));
            searchThenType(app, window, QStringLiteral("Edit5"), QStringLiteral("SpeedButton3"),
                           QStringLiteral("BRUNO"), QStringLiteral("2"), QStringLiteral("1"));
            QCOMPARE(focusedName(), QStringLiteral("BitBtn1"));
            pressEnterOnFocus();
        }) << QStringLiteral("SELECT COUNT(*) FROM ESTFIC WHERE CODIGO = '000001' AND CLIENTE = 1 AND SAIDA = 10");
        QTest::newRow("purchase order: supplier search, then the supplier")
            << opens<TFormCompras>() << Keys([](TestApp& app, QWidget& window) {
                   QVERIFY(enterUntil(QStringLiteral("DBEdit2")));
                   searchThenType(app, window, QStringLiteral("DBEdit2"), QStringLiteral("SpeedButton1"),
                                  QStringLiteral("ATACADO"), QStringLiteral("8"), QStringLiteral("7"));
                   QVERIFY(enterUntil(QStringLiteral("BitBtn6")));
                   pressEnterOnFocus();
               })
            << QStringLiteral("SELECT COUNT(*) FROM COMPRAS WHERE CODIGO = 7 AND FORNE = 7");
        QTest::newRow("receipt: supplier search, then the supplier")
            << opens<TFormNFEntrada>() << Keys([](TestApp& app, QWidget& window) {
                   typeEachWithEnter({QString(), QString(), QString()});
                   searchThenType(app, window, QStringLiteral("Edit6"), QStringLiteral("SpeedButton2"),
                                  QStringLiteral("ATACADO"), QStringLiteral("8"), QStringLiteral("7"));
                   postLineOfFour();
               })
            << QStringLiteral("SELECT COUNT(*) FROM ESTFIC WHERE CODIGO = '000002' AND PEDIDO = 7 AND ENTRADA = 4");
        QTest::newRow("issue: client search, then the client")
            << opens<TFormNFSaida>() << Keys([](TestApp& app, QWidget& window) {
                   typeEachWithEnter({QString(), QString(), QString(), QString()});
                   searchThenType(app, window, QStringLiteral("Edit6"), QStringLiteral("SpeedButton2"),
                                  QStringLiteral("BRUNO"), QStringLiteral("2"), QStringLiteral("1"));
                   postLineOfFour();
               })
            << QStringLiteral("SELECT COUNT(*) FROM ESTFIC WHERE CODIGO = '000002' AND CLIENTE = 1 AND SAIDA = 4");
    }
    void theValueTypedAfterASearchIsPosted()
    {
        QFETCH(Opener, open);
        QFETCH(Keys, keys);
        QFETCH(QString, posted);
        TestApp app;
        addShop(app);
        const std::unique_ptr<QDialog> window = open(app.context);
        QVERIFY(showActive(*window));
        keys(app, *window);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(count(app, posted) == 1, qPrintable((app.dialogs.messages() + app.dialogs.errors()).join(u'|')));
    }
};

ZELMAR_TEST_MAIN(SearchTypingOverTest)
#include "tst_search_typing_over.moc"
