// The goods receipt filled from a supplier's electronic invoice: the file asked for, the supplier found by its
// CNPJ, made from the issuer or picked, each item matched or picked once and remembered, the lines processed by
// the receipt's posting and never received twice.
#include "ShopWindow.h"
#include "core/NfeInvoice.h"
#include "ledger/InvoiceReceipt.h"
#include "stock/UnitNFEntrada.h"
#include "support/EventLimit.h"
#include "support/NfeFixtures.h"
#include "support/OrderRows.h"
#include "support/ProductRows.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/WindowDriver.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>

using namespace zelmar;
using namespace zelmar::test;

namespace {

const QString kAgua = QStringLiteral("7891234567895");
const QString kSuco = QStringLiteral("000020");
const QString kRefrigerante = QStringLiteral("7890000000017");
const QString kParafuso = QStringLiteral("000031");

// The water distributor of the invoices is supplier 5; the metalworks is not in the register.
void addShop(TestApp& app)
{
    app.exec("INSERT INTO FORNECEDOR (ID, CODIGO, NOME, CNPJ) VALUES (GEN_ID(FORNE, 1), 5, 'AGUA CLARA', "
             "'12.345.678/0001-95')");
    app.exec("INSERT INTO FORNECEDOR (ID, CODIGO, NOME, CNPJ) VALUES (GEN_ID(FORNE, 1), 7, 'ATACADO BOM PRECO', "
             "'11.222.333/0001-44')");
    addProduct(app, {{"CODIGO", kAgua}, {"NOME", "AGUA 500"}, {"ESTGERAL", 10.0}, {"MEDIO", 1.0}, {"VALOR", 3.0}});
    addLedgerRow(app, kAgua, QDate(2026, 12, 1), 10);
    addProduct(app, {{"CODIGO", kSuco}, {"NOME", "SUCO UVA"}, {"ESTGERAL", 0.0}, {"MEDIO", 0.0}});
    addProduct(app, {{"CODIGO", kRefrigerante}, {"NOME", "COLA 2L"}, {"ESTGERAL", 0.0}, {"MEDIO", 0.0}});
    addProduct(app, {{"CODIGO", kParafuso}, {"NOME", "PARAFUSO 8"}, {"ESTGERAL", 0.0}, {"MEDIO", 0.0}});
}

int listed(const QWidget& window) { return box<QTableView>(window, "DBGrid1")->model()->rowCount(); }
QString cell(const QWidget& window, int row, int column)
{
    return box<QTableView>(window, "DBGrid1")->model()->index(row, column).data().toString();
}
QString labelText(const QWidget& window, const QString& name) { return box<QLabel>(window, name)->text(); }

double column(TestApp& app, const QString& code, const QString& name)
{
    return productColumn(app, code, name).toDouble();
}

// The product search answered with the keyboard: part of the name typed, Tab to "Filtrar" and Enter, which
// leaves the focus on the products that have it, and Enter on the first of them.
void pickProductByName(TestApp& app, const QString& name)
{
    app.dialogs.onWindow([name](QDialog& search) {
        QVERIFY(showActive(search));
        typeOnFocus(name);
        for (int step = 0; step < 10 && focusedName() != "BitBtn1"; ++step)
            pressKeyOnFocus(Qt::Key_Tab);
        QCOMPARE(focusedName(), QString("BitBtn1"));
        pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("DBGrid1"));
        pressEnterOnFocus();
    });
}

// The import asked for with the accelerator of its caption, the file dialog answered with `file`. The button
// pressed by its accelerator clicks a moment later, and the import runs in that click from start to end.
void importWithAltX(TestApp& app, const QString& file)
{
    app.dialogs.fileAnswers.push_back(file);
    const int asked = app.dialogs.count(ScriptedDialogs::Kind::OpenFile);
    pressKeyOnFocus(Qt::Key_X, Qt::AltModifier);
    QTRY_VERIFY_WITH_TIMEOUT(app.dialogs.count(ScriptedDialogs::Kind::OpenFile) > asked, int(kEventLimit.count()));
}

} // namespace

class InvoiceImportTest : public QObject {
    Q_OBJECT

    ShopWindow<TFormNFEntrada> desk_{addShop};

private slots:
    void init() { desk_.start(); }
    void cleanup() { desk_.finish(); }

    // Import a file, link the one unknown item with the product search, type the date and process.
    void keyboardJourneyImportsLinksAndProcesses()
    {
        QVERIFY(desk_.open());
        auto [app, window] = desk_.parts();
        QCOMPARE(focusedName(), QString("Edit7"));
        app.dialogs.answerYes(); // pick the product of item 2, which has neither a link nor an EAN
        pickProductByName(app, "SUCO");
        importWithAltX(app, nfeFixture("many-items.xml"));
        QVERIFY(showActive(window)); // the keyboard back after the search, as the desktop gives it

        QCOMPARE(app.dialogs.count(ScriptedDialogs::Kind::OpenFile), 1);
        QVERIFY2(app.dialogs.questions().size() == 1 && app.dialogs.questions().first().contains("SUCO DE UVA 1L"),
                 qPrintable(app.dialogs.questions().join('\n')));
        QVERIFY2(app.dialogs.messages().isEmpty(), qPrintable(app.dialogs.messages().join('\n')));
        QCOMPARE(listed(window), 3);
        QCOMPARE(cell(window, 0, 0), kAgua);
        QCOMPARE(cell(window, 0, 1), QString("AGUA 500"));
        QCOMPARE(cell(window, 1, 0), kSuco);
        QCOMPARE(cell(window, 1, 3), QString("40,00"));
        QCOMPARE(cell(window, 2, 0), kRefrigerante);
        QCOMPARE(labelText(window, "Label11"), QString("160,00"));
        QCOMPARE(boxText(window, "Edit7"), QString("1235"));
        QCOMPARE(boxText(window, "Edit6"), QString("5"));
        QCOMPARE(focusedName(), QString("MaskEdit1"));

        typeOnFocus("151226");
        pressKeyOnFocus(Qt::Key_P, Qt::AltModifier);
        QTRY_COMPARE_WITH_TIMEOUT(listed(window), 0, int(kEventLimit.count()));
        QVERIFY2(app.dialogs.errors().isEmpty(), qPrintable(app.dialogs.errors().join('\n')));
        QCOMPARE(listed(window), 0);
        QCOMPARE(countOf(app,
                         "SELECT COUNT(*) FROM ESTFIC WHERE NFISCAL = 1235 AND PEDIDO = 5 AND DATA = '2026-12-15' "
                         "AND HISTORICO = 'NF:1235 OBS:'"),
                 3);
        QCOMPARE(app.scalar("SELECT VALOR FROM ESTFIC WHERE CODIGO = :C AND NFISCAL = 1235", {{"C", kAgua}}).toDouble(),
                 1.25);
        QCOMPARE(column(app, kAgua, "MEDIO"), (10 * 1.0 + 12 * 1.25) / 22);
        QCOMPARE(column(app, kAgua, "ESTGERAL"), 22.0);
        QCOMPARE(column(app, kAgua, "VALOR"), 3.0);
        QCOMPARE(column(app, kSuco, "MEDIO"), 40.0);
        QCOMPARE(column(app, kSuco, "ESTGERAL"), 2.5);
        QCOMPARE(countOf(app,
                         "SELECT COUNT(*) FROM NFERECEBIDA R JOIN ESTFIC E ON E.ID = R.ESTFIC "
                         "WHERE R.DATA = '2026-12-15'"),
                 3);
        QCOMPARE(app.scalar("SELECT PROD FROM FORNEITEM WHERE FORNE = 5 AND ITEM = 'SUCO-1L'").toString(), kSuco);

        // The same file again is refused, naming the day it was received.
        app.dialogs.clear();
        importWithAltX(app, nfeFixture("many-items.xml"));
        QCOMPARE(app.dialogs.messages(),
                 QStringList{"A NF-e 1235 já foi recebida em 15/12/2026: nenhuma linha foi posta na lista."});
        QCOMPARE(listed(window), 0);
    }

    // An unknown issuer made a supplier; an item picked once is matched by its link on the supplier's next invoice,
    // and an item left out comes back with the next import of its invoice.
    void aPickedItemIsMatchedNextTime()
    {
        QVERIFY(desk_.open());
        auto [app, window] = desk_.parts();
        app.dialogs.answerYes(2); // make the supplier, pick the product of item 1
        app.dialogs.answerNo();   // leave item 2 out
        pickProductByName(app, "PARAFUSO");
        importWithAltX(app, nfeFixture("ipi.xml"));
        QVERIFY(showActive(window));
        QCOMPARE(app.dialogs.questions().size(), 3);
        QVERIFY2(app.dialogs.questions().first().contains("METALURGICA PONTE NOVA S/A"),
                 qPrintable(app.dialogs.questions().first()));
        QCOMPARE(app.dialogs.messages(), QStringList{"O item 2 ficou fora da lista."});
        QCOMPARE(app.scalar("SELECT NOME FROM FORNECEDOR WHERE CODIGO = 8").toString(),
                 QString("METALURGICA PONTE NOVA S/A"));
        QCOMPARE(boxText(window, "Edit6"), QString("8"));
        QCOMPARE(listed(window), 1);
        QCOMPARE(cell(window, 0, 0), kParafuso);
        QCOMPARE(cell(window, 0, 3), QString("25,50")); // (100 - 10 + 2 + 10) / 4
        click(window, "BitBtn3");
        QCOMPARE(column(app, kParafuso, "MEDIO"), 25.5);

        app.dialogs.clear();
        app.dialogs.answerNo(); // item 2, still unknown
        importWithAltX(app, nfeFixture("ipi-next.xml"));
        QCOMPARE(app.dialogs.questions().size(), 1);
        QVERIFY2(app.dialogs.questions().first().contains("ARRUELA 8MM"), qPrintable(app.dialogs.questions().first()));
        QCOMPARE(listed(window), 1);
        QCOMPARE(cell(window, 0, 0), kParafuso);
        QCOMPARE(boxText(window, "Edit7"), QString("457"));
        QCOMPARE(countOf(app, "SELECT COUNT(*) FROM FORNECEDOR WHERE CNPJ = '98.765.432/0001-10'"), 1);

        // Item 2 of the first invoice was not received: it is all that comes back.
        click(window, "BitBtn3");
        app.dialogs.clear();
        app.dialogs.answerYes();
        pickProductByName(app, "PARAFUSO");
        importWithAltX(app, nfeFixture("ipi.xml"));
        QCOMPARE(listed(window), 1);
        QVERIFY2(app.dialogs.messages().size() == 1
                     && app.dialogs.messages().first().startsWith("1 item desta NF-e já foi recebido em "),
                 qPrintable(app.dialogs.messages().join('\n')));
    }

    // An issuer not in the register may be picked with the supplier search instead.
    void theSupplierMayBePickedInstead()
    {
        desk_.app().exec("UPDATE FORNECEDOR SET CNPJ = NULL WHERE CODIGO = 5");
        QVERIFY(desk_.open());
        auto [app, window] = desk_.parts();
        app.dialogs.answerNo(); // not made from the issuer
        app.dialogs.onWindow([](QDialog& search) {
            QVERIFY(showActive(search));
            typeOnFocus("ATACADO");
            pressEnterOnFocus();
        });
        importWithAltX(app, nfeFixture("one-item.xml"));
        QCOMPARE(boxText(window, "Edit6"), QString("7"));
        QCOMPARE(listed(window), 1);
        QCOMPARE(countOf(app, "SELECT COUNT(*) FROM FORNECEDOR"), 2);
    }

    // A file that is no invoice, a broken one or one with an impossible item is said, naming the element, and
    // nothing joins the list; so is an invoice whose lines are in the list already.
    void refusedFilesAddNothing_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("said");
        QTest::newRow("not an NF-e") << QByteArray("nfeProc") << QByteArray("pedido") << QString("<pedido>");
        QTest::newRow("malformed") << QByteArray("</xProd>") << QByteArray("</xprod>") << QString("linha 54");
        QTest::newRow("quantity 0") << QByteArray("<qCom>24.0000</qCom>") << QByteArray("<qCom>0</qCom>")
                                    << QString("infNFe/det[nItem=1]/prod/qCom");
        QTest::newRow("number missing") << QByteArray("<nNF>1234</nNF>") << QByteArray() << QString("infNFe/ide/nNF");
    }
    void refusedFilesAddNothing()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, said);
        QFile original(nfeFixture("one-item.xml"));
        QVERIFY(original.open(QIODevice::ReadOnly));
        QByteArray bytes = original.readAll();
        QVERIFY(bytes.contains(from));
        QTemporaryDir folder;
        QFile broken(folder.filePath("nota.xml"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write(bytes.replace(from, to));
        broken.close();

        QVERIFY(desk_.open());
        auto [app, window] = desk_.parts();
        importWithAltX(app, broken.fileName());
        QCOMPARE(app.dialogs.messages().size(), 1);
        QVERIFY2(app.dialogs.messages().first().contains(said), qPrintable(app.dialogs.messages().first()));
        QVERIFY(app.dialogs.questions().isEmpty());
        QCOMPARE(listed(window), 0);
        QCOMPARE(boxText(window, "Edit7"), QString());
    }

    void anInvoiceIsNotListedTwice()
    {
        QVERIFY(desk_.open());
        auto [app, window] = desk_.parts();
        importWithAltX(app, nfeFixture("one-item.xml"));
        QCOMPARE(listed(window), 1);
        importWithAltX(app, nfeFixture("one-item.xml"));
        QCOMPARE(app.dialogs.messages(), QStringList{"As linhas da NF-e 1234 já estão na lista."});
        QCOMPARE(listed(window), 1);
    }

    // Lines received before, as after an interrupted processing: only the others come, and the window says so.
    void anInvoiceReceivedInPartBringsTheRest()
    {
        const NfeInvoice invoice = nfeFixtureInvoice("many-items.xml");
        StockPosting posting(desk_.app().connection());
        PostingRequest request;
        request.kind = PostingKind::ReceiptLine;
        request.productCode = kSuco;
        request.date = QDate(2026, 12, 14);
        request.quantity = 2.5;
        request.unitCost = 40;
        postReceivingInvoiceLine(
            posting, request,
            {.accessKey = invoice.accessKey, .item = 2, .supplier = 5, .supplierItemCode = "SUCO-1L"});
        QVERIFY(desk_.open());
        auto [app, window] = desk_.parts();
        importWithAltX(app, nfeFixture("many-items.xml"));
        QVERIFY(app.dialogs.questions().isEmpty());
        QCOMPARE(app.dialogs.messages(),
                 QStringList{"1 item desta NF-e já foi recebido em 14/12/2026 e não foi posto na lista."});
        QCOMPARE(listed(window), 2);
        QCOMPARE(cell(window, 0, 0), kAgua);
        QCOMPARE(cell(window, 1, 0), kRefrigerante);
    }
};

ZELMAR_TEST_MAIN(InvoiceImportTest)
#include "tst_invoice_import.moc"
