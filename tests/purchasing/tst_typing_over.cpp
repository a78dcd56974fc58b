#include "data/Dataset.h"
#include "data/LedgerDatasets.h"
#include "data/PurchaseOrders.h"
#include "purchasing/OrderItemWindow.h"
#include "purchasing/UnitCompras.h"
#include "registers/UnitProd.h"
#include "stock/UnitAltLan2.h"
#include "stock/UnitKit.h"
#include "stock/UnitMovEst2.h"
#include "stock/UnitNFEntrada.h"
#include "stock/UnitNFSaida.h"
#include "support/KitFixtures.h"
#include "support/OrderRows.h"
#include "support/PartyRegisters.h"
#include "support/ProductRows.h"
#include "support/TestMain.h"
#include "support/WindowDriver.h"

#include <QKeySequence>
#include <QTest>

#include <functional>
#include <map>
#include <memory>

using namespace zelmar;
using namespace zelmar::test;

// What the operator types over a box the window filled and gave the focus to is what gets stored; what the
// windows cannot store as typed (no date, no number, a quantity of 0) they refuse, naming the box; the
// buttons an operator needs often have their Alt key. Keys go to the focused widget only.
namespace {

const QString kProductNotFound = "        Produto Nao Localizado          ";
const QString kSupplierNotFound = "        Fornecedor não Localizado          ";

// What the focused box has selected, so that typing replaces it.
QString selectedOnFocus()
{
    auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return box ? box->selectedText() : QString();
}

// Ctrl+A and Delete: the focused box emptied.
void eraseFocusedBox()
{
    pressKeyOnFocus(Qt::Key_A, Qt::ControlModifier);
    pressKeyOnFocus(Qt::Key_Delete);
}

// One shop for every window: products 000001 (cost 3, usual supplier 7), 000002 and 000003, suppliers 7 and 8,
// client 1, a kit, purchase order 7 with an item of 10 of 000001, and ledger rows of 000001, the first dated
// 02/01/24.
void addShop(TestApp& app)
{
    app.context.session.operatorName = "TESSINA";
    addStockProduct(app, "000001", "ARROZ", 3, 0, 7, 0);
    addStockProduct(app, "000002", "FEIJAO", 4, 0, 7, 0);
    addStockProduct(app, "000003", "SAL", 1, 0, 7, 0);
    app.exec("INSERT INTO FORNECEDOR (ID, CODIGO, NOME) VALUES (1, 7, 'DISTRIBUIDORA CENTRAL')");
    app.exec("INSERT INTO FORNECEDOR (ID, CODIGO, NOME) VALUES (2, 8, 'ATACADO')");
    addParty(app, Party::Client, 1, "ALINE MARTINS LOPES");
    addKit(app, "CAIP", "CAIPIRINHA", 25);
    addOrder(app, 7, 7);
    addOrderItem(app, 7, "000001", 10, 3.0, 0);
    app.exec("INSERT INTO ESTFIC (ID, CODIGO, DATA, HISTORICO, ENTRADA) VALUES (100001, '000001', '2024-01-02', "
             "'COMPRA', 10)");
    app.exec("INSERT INTO ESTFIC (ID, CODIGO, DATA, HISTORICO, ENTRADA) VALUES (100002, '000001', '2024-01-03', "
             "'ULTIMA', 1)");
}

// A window of the shop, shown as the active one, with what it needs kept alive beside it.
struct OpenWindow {
    std::unique_ptr<QObject> owner = std::make_unique<QObject>();
    std::unique_ptr<QDialog> window;
};

using Opener = std::function<OpenWindow(TestApp&)>;

template <class W> Opener opener()
{
    return [](TestApp& app) { return OpenWindow{.window = std::make_unique<W>(app.context)}; };
}

OpenWindow openLedgerRows(TestApp& app)
{
    OpenWindow open;
    Dataset* rows = ledgerRowsToCorrect(app.connection(), open.owner.get());
    rows->setParam("CODIGO", "000001");
    rows->open();
    rows->first();
    open.window = std::make_unique<TFormAltLan2>(app.context, *rows, "000001");
    return open;
}

// A journey over one window: the keys, then a statement that counts 1 when the typed value was stored.
struct Journey {
    Opener open;
    std::function<void(TestApp&)> keys;
    QString stored;
};

const std::map<QString, Journey>& journeys()
{
    static const std::map<QString, Journey> table{
        // The cost box shows 3,0000 when the quantity's Enter gives it the focus.
        {"movement: cost after the quantity",
         {opener<TFormMovEst2>(),
          [](TestApp&) {
              typeEachWithEnter({"1", "", "entrada teste", "1", "10"});
              QCOMPARE(focusedName(), QString("Edit4"));
              typeEachWithEnter({"2", ""});
              QCOMPARE(focusedName(), QString("BitBtn1"));
              pressEnterOnFocus();
          },
          "SELECT COUNT(*) FROM ESTFIC E JOIN PRODUTOS P ON P.CODIGO = E.CODIGO WHERE E.CODIGO = '000001' "
          "AND E.VALOR = 2 AND P.CUSTO = 2 AND E.ENTRADA = 10"}},
        // The usual supplier 7 put back after "Fornecedor não Localizado".
        {"movement: supplier after not found",
         {opener<TFormMovEst2>(),
          [](TestApp& app) {
              typeEachWithEnter({"1", "", "", "1", "10", "", "99"});
              QCOMPARE(app.dialogs.messages(), QStringList{kSupplierNotFound});
              QCOMPARE(focusedName(), QString("Edit6"));
              typeEachWithEnter({"8"});
              QCOMPARE(focusedName(), QString("BitBtn1"));
              pressEnterOnFocus();
          },
          "SELECT COUNT(*) FROM ESTFIC WHERE CODIGO = '000001' AND PEDIDO = 8 AND ENTRADA = 10"}},
        // The code that was not found stays in the product box.
        {"receipt: product after not found",
         {opener<TFormNFEntrada>(),
          [](TestApp& app) {
              typeEachWithEnter({"", "", "", "", "999"});
              QCOMPARE(app.dialogs.messages(), QStringList{kProductNotFound});
              QCOMPARE(focusedName(), QString("Edit1"));
              QCOMPARE(selectedOnFocus(), QString("000999")); // kept, to be typed over
              typeEachWithEnter({"2", "4"});
              QVERIFY(enterUntil("BitBtn1"));
              pressEnterOnFocus();
              QVERIFY(backTabUntil("BitBtn3"));
              pressEnterOnFocus();
          },
          "SELECT COUNT(*) FROM ESTFIC WHERE CODIGO = '000002' AND ENTRADA = 4"}},
        {"issue: product after not found",
         {opener<TFormNFSaida>(),
          [](TestApp& app) {
              typeEachWithEnter({"", "", "", "", "", "999"});
              QCOMPARE(app.dialogs.messages(), QStringList{kProductNotFound});
              QCOMPARE(focusedName(), QString("Edit1"));
              QCOMPARE(selectedOnFocus(), QString("000999"));
              typeEachWithEnter({"2", "4"});
              QVERIFY(enterUntil("BitBtn1"));
              pressEnterOnFocus();
              QVERIFY(backTabUntil("BitBtn3"));
              pressEnterOnFocus();
          },
          "SELECT COUNT(*) FROM ESTFIC WHERE CODIGO = '000002' AND SAIDA = 4"}},
        {"kit: product after not found",
         {opener<TFormKit>(),
          [](TestApp& app) {
              QVERIFY(backTabUntil("Edit1"));
              typeEachWithEnter({"999"});
              QCOMPARE(app.dialogs.messages(), QStringList{"         Produto não localizado          "});
              QCOMPARE(focusedName(), QString("Edit1"));
              typeEachWithEnter({"2", "2"});
              QCOMPARE(focusedName(), QString("BtnConfirma"));
              pressEnterOnFocus();
              // On to the next item with Enter.
              QCOMPARE(focusedName(), QString("BtnNovoProd"));
          },
          "SELECT COUNT(*) FROM KITPROD WHERE CODIGO = 'CAIP' AND CODPROD = '000002' AND QUANT = 2"}},
        // "&Alterar Lanc." opens the boxes on the row's date.
        {"ledger correction: date of the row",
         {openLedgerRows,
          [](TestApp&) {
              QCOMPARE(focusedName(), QString("BitBtn4"));
              pressEnterOnFocus();
              QCOMPARE(focusedName(), QString("DBEdit2"));
              typeOnFocus("050224");
              QVERIFY(enterUntil("BitBtn1"));
              pressEnterOnFocus();
          },
          "SELECT COUNT(*) FROM ESTFIC WHERE ID = 100001 AND DATA = '2024-02-05' AND ENTRADA = 10"}},
        {"order items: product after not found",
         {[](TestApp& app) { return OpenWindow{.window = std::make_unique<TFormInsItens>(app.context, 7)}; },
          [](TestApp& app) {
              typeEachWithEnter({"999"});
              QCOMPARE(app.dialogs.messages(), QStringList{kProductNotFound});
              QCOMPARE(focusedName(), QString("Edit1"));
              typeEachWithEnter({"2", "5"});
              QVERIFY(enterUntil("BitBtn1"));
              pressEnterOnFocus();
          },
          "SELECT COUNT(*) FROM COMPPED WHERE CODPED = 7 AND CODIGO = '000002' AND QUANT = 5"}},
        // "&F-Alterar" opens the item's window with its code and quantity shown.
        {"alter item: the item's code and quantity",
         {[](TestApp& app) {
              const OrderItem item = readOrderItems(app.connection(), 7).front();
              return OpenWindow{.window = std::make_unique<TFormAltItens>(app.context, item)};
          },
          [](TestApp&) {
              QCOMPARE(focusedName(), QString("Edit1"));
              typeEachWithEnter({"2", "6"});
              QVERIFY(enterUntil("BitBtn1"));
              pressEnterOnFocus();
          },
          "SELECT COUNT(*) FROM COMPPED WHERE CODPED = 7 AND CODIGO = '000002' AND QUANT = 6"}},
        // The code found, the name box shows the client's name.
        {"client register: name after the code",
         {opener<TFormCliente>(),
          [](TestApp&) {
              QCOMPARE(focusedName(), QString("Edit1"));
              typeEachWithEnter({"1"});
              QCOMPARE(focusedName(), QString("DBEdit1"));
              typeOnFocus("novo nome");
              QVERIFY(enterUntil("BitBtnConfirma"));
              pressEnterOnFocus();
          },
          "SELECT COUNT(*) FROM CLIENTES WHERE CODIGO = 1 AND NOME = 'NOVO NOME'"}},
    };
    return table;
}

} // namespace

class TypingOverTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestApp> app_;

private slots:
    void init()
    {
        app_ = std::make_unique<TestApp>();
        addShop(*app_);
    }
    void cleanup() { app_.reset(); }

    // Every place a window gives the focus to a box that shows a value: typed over, the typing is stored.
    void typedOverIsStored_data()
    {
        QTest::addColumn<QString>("journey");
        for (const auto& [name, journey] : journeys())
            QTest::newRow(qPrintable(name)) << name;
    }

    void typedOverIsStored()
    {
        QFETCH(QString, journey);
        const Journey& steps = journeys().at(journey);
        OpenWindow open = steps.open(*app_);
        QVERIFY(showActive(*open.window));
        steps.keys(*app_);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(count(*app_, steps.stored) == 1,
                 qPrintable(app_->dialogs.messages().join(" | ") + app_->dialogs.errors().join(" | ")));
    }

    // A masked date box given the focus has its cursor at the start, any other box its text selected.
    void givenFocusIsReadyForTyping()
    {
        TFormMovEst2 window(app_->context);
        QVERIFY(showActive(window));
        typeEachWithEnter({"1"});
        auto* date = box(window, "MaskEdit1");
        QCOMPARE(QApplication::focusWidget(), date);
        QCOMPARE(date->cursorPosition(), 0);
        typeEachWithEnter({"", "", "1", "10"});
        auto* cost = box(window, "Edit4");
        QCOMPARE(QApplication::focusWidget(), cost);
        QCOMPARE(cost->selectedText(), QString("3,0000"));
    }

    // After "Confirme" the product register's code box is typed over: the next code is looked up alone.
    void productRegisterTakesTheNextCodeAfterConfirm()
    {
        addProduct(*app_, {{"CODIGO", "000004"}, {"NOME", "OLEO"}, {"ESTGERAL", 0.0}});
        TFormProd window(app_->context);
        QVERIFY(showActive(window));
        typeEachWithEnter({"4"});
        QVERIFY(enterUntil("BitBtn1"));
        pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("Edit1"));
        app_->dialogs.clear();
        typeEachWithEnter({"3"});
        QCOMPARE(boxText(window, "Edit1"), QString("000003"));
        QVERIFY(app_->dialogs.questions().isEmpty()); // no new product 000004000003 offered
    }

    // The movement window stores nothing it cannot store as typed: the box is named and gets the focus back.
    void movementRefusesWhatItCannotStore_data()
    {
        QTest::addColumn<bool>("eraseDate");    // the date box emptied first
        QTest::addColumn<QStringList>("steps"); // from the date box to the confirm button
        QTest::addColumn<QString>("refused");   // the box that gets the focus back
        QTest::addColumn<QString>("message");   // how the message starts
        QTest::newRow("empty date") << true << QStringList{"", "", "1", "10", "2", ""} << "MaskEdit1"
                                    << "Digite a data em \"Data\"";
        QTest::newRow("impossible date") << false << QStringList{"310226", "", "1", "10", "2", ""} << "MaskEdit1"
                                         << "\"31/02/26\" não é uma data válida em \"Data\"";
        QTest::newRow("cost no number") << false << QStringList{"", "", "1", "10", "abc", ""} << "Edit4"
                                        << "\"abc\" não é um número válido em \"Custo\"";
        QTest::newRow("cost too large") << false << QStringList{"", "", "1", "10", "1e999", ""} << "Edit4"
                                        << "\"1e999\" não é um número válido em \"Custo\"";
        QTest::newRow("quantity too large") << false << QStringList{"", "", "1", "1e999", "2", ""} << "Edit3"
                                            << "\"1e999\" não é um número válido em \"Quantidade\"";
        QTest::newRow("quantity 0") << false << QStringList{"", "", "1", "0", "2", ""} << "Edit3"
                                    << "\"Quantidade\" não pode ser 0";
        QTest::newRow("quantity empty") << false << QStringList{"", "", "1", "", "2", ""} << "Edit3"
                                        << "Digite um número em \"Quantidade\"";
    }

    void movementRefusesWhatItCannotStore()
    {
        QFETCH(bool, eraseDate);
        QFETCH(QStringList, steps);
        QFETCH(QString, refused);
        QFETCH(QString, message);
        TFormMovEst2 window(app_->context);
        QVERIFY(showActive(window));
        typeEachWithEnter({"1"});
        if (eraseDate)
            eraseFocusedBox();
        typeEachWithEnter(steps);
        QCOMPARE(focusedName(), QString("BitBtn1"));
        pressEnterOnFocus();
        QCOMPARE(app_->dialogs.messages().size(), 1);
        QVERIFY2(app_->dialogs.messages().first().startsWith(message), qPrintable(app_->dialogs.messages().first()));
        QCOMPARE(focusedName(), refused);
        QCOMPARE(count(*app_, "SELECT COUNT(*) FROM ESTFIC"), 2);
        QCOMPARE(app_->scalar("SELECT CUSTO FROM PRODUTOS WHERE CODIGO = '000001'").toDouble(), 3.0);
        QCOMPARE(count(*app_, "SELECT COUNT(*) FROM LOGS"), 0);
    }

    // A supplier that is no code is not "no supplier": the usual one comes back, ready to be typed over.
    void movementSupplierThatIsNoCodeIsNotFound()
    {
        TFormMovEst2 window(app_->context);
        QVERIFY(showActive(window));
        typeEachWithEnter({"1", "", "", "1", "10", "", "abc"});
        QCOMPARE(app_->dialogs.messages(), QStringList{kSupplierNotFound});
        QCOMPARE(focusedName(), QString("Edit6"));
        QCOMPARE(box(window, "Edit6")->selectedText(), QString("7"));
    }

    // An impossible date in the receipt is refused; a blank one still takes today's.
    void receiptRefusesAnImpossibleDate()
    {
        TFormNFEntrada window(app_->context);
        QVERIFY(showActive(window));
        typeEachWithEnter({"", "310226", "", "", "2", "4"});
        QVERIFY(enterUntil("BitBtn1"));
        pressEnterOnFocus();
        QVERIFY(backTabUntil("BitBtn3"));
        pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("MaskEdit1"));
        QVERIFY2(app_->dialogs.messages().value(0).startsWith("\"31/02/26\" não é uma data válida em \"Data\""),
                 qPrintable(app_->dialogs.messages().value(0)));
        QCOMPARE(count(*app_, "SELECT COUNT(*) FROM ESTFIC"), 2);
        eraseFocusedBox(); // a blank date: today's
        QVERIFY(backTabUntil("BitBtn3"));
        pressEnterOnFocus();
        QCOMPARE(count(*app_, "SELECT COUNT(*) FROM ESTFIC WHERE CODIGO = '000002' AND DATA = CURRENT_DATE"), 1);
    }

    // A purchase order is not confirmed with "Data pedido" typed in part: the box is named and gets the focus.
    void purchaseOrderRefusesAnIncompleteDate()
    {
        TFormCompras window(app_->context);
        QVERIFY(showActive(window));
        QCOMPARE(focusedName(), QString("DBEdit1")); // order 7's date
        eraseFocusedBox();
        typeOnFocus("1503");
        QVERIFY(enterUntil("BitBtn6"));
        pressEnterOnFocus(); // "&D-Confirme"
        QVERIFY2(app_->dialogs.messages().value(0).startsWith("\"15/03/\" não é uma data válida em \"Data pedido\""),
                 qPrintable(app_->dialogs.messages().join('|') + app_->dialogs.errors().join('|')));
        QCOMPARE(focusedName(), QString("DBEdit1"));
        typeOnFocus("150324");
        QVERIFY(enterUntil("BitBtn6"));
        pressEnterOnFocus();
        QCOMPARE(count(*app_, "SELECT COUNT(*) FROM COMPRAS WHERE CODIGO = 7 AND DATA = '2024-03-15'"), 1);
    }

    // A receipt line of quantity 0 would post nothing: it is not added.
    void receiptLineOfNothingIsRefused()
    {
        TFormNFEntrada window(app_->context);
        QVERIFY(showActive(window));
        typeEachWithEnter({"", "", "", "", "2", "0"});
        QVERIFY(enterUntil("BitBtn1"));
        pressEnterOnFocus();
        QCOMPARE(app_->dialogs.messages(), QStringList{"|      Erro no preenchimento...      |"});
        QVERIFY(backTabUntil("BitBtn3"));
        pressEnterOnFocus();
        QCOMPARE(count(*app_, "SELECT COUNT(*) FROM ESTFIC"), 2);
    }

    // The buttons an operator needs often have an Alt key, named in their hint and in the window's.
    void altKeysPressTheirButtons_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<QString>("opens"); // the window it opens, or the widget that gets the focus
        QTest::newRow("movement, entry of many items") << "movement" << int(Qt::Key_E) << "BitBtn4"
                                                       << "TFormNFEntrada";
        QTest::newRow("movement, exit of many items") << "movement" << int(Qt::Key_S) << "BitBtn5"
                                                      << "TFormNFSaida";
        QTest::newRow("receipt, entry order") << "receipt" << int(Qt::Key_I) << "BitBtn7"
                                              << "ReportPreview";
        QTest::newRow("kit, new kit") << "kit" << int(Qt::Key_K) << "BtnNovoKit"
                                      << "Edit4";
        QTest::newRow("correction, last row") << "correction" << int(Qt::Key_U) << "BitBtnUltimo"
                                              << "BitBtnUltimo";
    }

    void altKeysPressTheirButtons()
    {
        QFETCH(QString, window);
        QFETCH(int, key);
        QFETCH(QString, buttonName);
        QFETCH(QString, opens);
        const std::map<QString, Opener> windows{{"movement", opener<TFormMovEst2>()},
                                                {"receipt", opener<TFormNFEntrada>()},
                                                {"kit", opener<TFormKit>()},
                                                {"correction", openLedgerRows}};
        OpenWindow open = windows.at(window)(*app_);
        QVERIFY(showActive(*open.window));
        QString shown;
        app_->dialogs.onWindow([&](QDialog& child) { shown = QString::fromLatin1(child.metaObject()->className()); });
        pressKeyOnFocus(Qt::Key(key), Qt::AltModifier);
        if (opens.startsWith("T") || opens == "ReportPreview")
            QVERIFY2(shown.endsWith(opens), qPrintable(shown));
        else
            QCOMPARE(focusedName(), opens);
        const QString keys = QKeySequence(Qt::ALT | Qt::Key(key)).toString(QKeySequence::NativeText);
        const QString hint = button(*open.window, buttonName)->toolTip();
        QVERIFY2(hint.contains(keys), qPrintable(hint));
        QVERIFY2(open.window->toolTip().contains(keys), qPrintable(open.window->toolTip()));
        if (window == "correction")
            QCOMPARE(boxText(*open.window, "DBEdit3"), QString("ULTIMA"));
    }
};

ZELMAR_TEST_MAIN(TypingOverTest)
#include "tst_typing_over.moc"
