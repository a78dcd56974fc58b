/*
 * Checks the listings of stock entries and exits, which share one row reader but have a layout and
 * a window each. The seeded ledger is read through a request made of side, period and optional
 * invoice; the layouts are rendered from rows made by hand; and both windows go through the same
 * keyboard steps up to the preview. Invoice 0 in a window or a data table means no invoice filter,
 * which the request expresses as an empty optional.
 */
#include "reports/LedgerListingWindow.h"
#include "reports/ReportWindowFixtures.h"
#include "reports/definitions/LedgerListingLayout.h"
#include "reports/definitions/LedgerListingRows.h"
#include "reports/engine/ReportRenderer.h"
#include "support/TestMain.h"
#include "support/WindowDriver.h"

#include <QApplication>

#include <memory>

using namespace zelmar;
using namespace zelmar::reports;
using namespace zelmar::test;

namespace {

// The lines are not inserted in listing order, so the expected order has to come from the query.
// ZERO has neither an entry nor an exit and FORA lies in April, so both stay out of either listing
// for March.
void seedShop(TestApp& app)
{
    addProduct(app, {.code = "000001", .name = "PARAFUSO SEXTAVADO DE ACO INOX 10MM", .location = "A1"});
    addProduct(app, {.code = "000002", .name = "PORCA", .location = "B2"});
    addLedger(
        app,
        {.code = "000001", .date = QDate(2026, 3, 10), .entry = 10.0, .value = 1.5, .invoice = 20, .history = "E20"});
    addLedger(
        app,
        {.code = "000002", .date = QDate(2026, 3, 5), .entry = 4.0, .value = 2.0, .invoice = 30, .history = "E30"});
    addLedger(
        app,
        {.code = "000002", .date = QDate(2026, 3, 10), .entry = 1.0, .value = 1.0, .invoice = 10, .history = "E10"});
    // Invoice 20 occurs on an entry and on an exit, so filtering by invoice must not replace the
    // filter by side.
    addLedger(
        app,
        {.code = "000001", .date = QDate(2026, 3, 11), .exit = 3.0, .value = 1.5, .invoice = 20, .history = "S20"});
    addLedger(app, {.code = "000002", .date = QDate(2026, 3, 12), .exit = 2.0, .invoice = 40, .history = "S40"});
    addLedger(
        app,
        {.code = "000009", .date = QDate(2026, 3, 12), .exit = 1.0, .invoice = 40, .history = "S40X"}); // no product
    addLedger(app, {.code = "000001", .date = QDate(2026, 3, 12), .entry = 0.0, .exit = 0.0, .history = "ZERO"});
    addLedger(app, {.code = "000001", .date = QDate(2026, 4, 1), .entry = 1.0, .exit = 1.0, .history = "FORA"});
}

// The three strings are filled in by one call, after which the numbers take the places left, %4
// and then %5. A row without a location shows as two blanks in a row before the quantity.
QStringList described(const std::vector<LedgerListingRow>& rows)
{
    QStringList lines;
    for (const LedgerListingRow& r : rows)
        lines << QStringLiteral("%1 %2 %3 %4x%5")
                     .arg(r.code, r.date.toString("dd/MM"), r.location)
                     .arg(r.quantity)
                     .arg(r.value);
    return lines;
}

} // namespace

class LedgerListingsTest : public QObject {
    Q_OBJECT

private slots:
    void rows_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("invoice"); // 0: every invoice
        QTest::addColumn<QStringList>("expected");
        // On 10/03 invoice 10 comes before invoice 20, although the line of invoice 20 was
        // inserted first.
        QTest::newRow("entries, by date and invoice")
            << int(ListingSide::Entries) << 0
            << QStringList{"000002 05/03 B2 4x2", "000002 10/03 B2 1x1", "000001 10/03 A1 10x1.5"};
        QTest::newRow("entries of one invoice")
            << int(ListingSide::Entries) << 20 << QStringList{"000001 10/03 A1 10x1.5"};
        // The exit of 000002 was seeded without a value and reads as 0, hence "2x0". Code 000009
        // has no product, yet its movement is still listed, with a blank location.
        QTest::newRow("exits, a code without product blank")
            << int(ListingSide::Exits) << 0
            << QStringList{"000001 11/03 A1 3x1.5", "000002 12/03 B2 2x0", "000009 12/03  1x0"};
        QTest::newRow("exits of one invoice")
            << int(ListingSide::Exits) << 40 << QStringList{"000002 12/03 B2 2x0", "000009 12/03  1x0"};
    }

    void rows()
    {
        QFETCH(int, side);
        QFETCH(int, invoice);
        QFETCH(QStringList, expected);
        TestApp app;
        seedShop(app);
        // The table's 0 becomes an empty optional here; passed on as a number, it would ask for an
        // invoice numbered 0.
        const LedgerListingRequest request{ListingSide(side), QDate(2026, 3, 1), QDate(2026, 3, 31),
                                           invoice ? std::optional<int>(invoice) : std::nullopt};
        QCOMPARE(described(readLedgerListingRows(app.connection(), request)), expected);
    }

    // A row shows the product of exactly its code: one padded with blanks is another code, and of two products
    // with the same code the first registered is shown, once.
    void aRowShowsTheProductOfExactlyItsCode()
    {
        TestApp app;
        // The two blanks at the end belong to this code, so it is a different product from "ABC",
        // which is not registered at all.
        addProduct(app, {.code = "ABC  ", .name = "PADDED", .location = "P1"});
        addProduct(app, {.code = "DUP", .name = "FIRST", .location = "D1"});
        addProduct(app, {.code = "DUP", .name = "SECOND", .location = "D2"});
        addLedger(app, {.code = "ABC", .date = QDate(2026, 3, 2), .exit = 1.0});
        addLedger(app, {.code = "DUP", .date = QDate(2026, 3, 3), .exit = 2.0});
        addLedger(app, {.code = "ABC  ", .date = QDate(2026, 3, 4), .exit = 3.0});
        const LedgerListingRequest request{ListingSide::Exits, QDate(2026, 3, 1), QDate(2026, 3, 31), std::nullopt};
        // ABC finds no product and shows a blank location, DUP appears once with D1, and the
        // padded code finds P1. The last text has three blanks after ABC: two from the code and
        // one from the format.
        QCOMPARE(described(readLedgerListingRows(app.connection(), request)),
                 (QStringList{"ABC 02/03  1x0", "DUP 03/03 D1 2x0", "ABC   04/03 P1 3x0"}));
    }

    void entryLayoutTotalsValueTimesQuantity()
    {
        // The unit value stands before the quantity in these initializers, the reverse of the
        // order in the described texts. The total is 1.5 x 10 + 2 x 4 = 23.
        const std::vector<LedgerListingRow> rows{
            {"000001", QDate(2026, 3, 10), "PARAFUSO SEXTAVADO DE ACO INOX", "A1", 1.5, 10},
            {"000002", QDate(2026, 3, 5), "PORCA", "B2", 2, 4}};
        const ReportDocument document = renderReport(entryListingLayout(rows, kCompany, "01/03/26 a 31/03/26"));
        QVERIFY(document.pageTexts(0).contains("Controle de Zelmar - Relatorio de Entradas"));
        QCOMPARE(lineOf(document, "PERIODO DE").mid(2), (QStringList{"PERIODO DE", "01/03/26 a 31/03/26"}));
        QCOMPARE(lineOf(document, "Local/Estoque"),
                 (QStringList{"CODIGO", "DATA", "PRODUTO", "Local/Estoque", "Valor", "Entrada"}));
        QCOMPARE(lineOf(document, "PORCA"), (QStringList{"000002", "05/03/26", "PORCA", "B2", "2,00", "4,0"}));
        QCOMPARE(lineOf(document, "Total"), (QStringList{"Total", "23,00"}));
    }

    void exitLayoutHasNoTotal()
    {
        const std::vector<LedgerListingRow> rows{{"000002", QDate(2026, 3, 12), "PORCA", "B2", 0, 2}};
        const ReportDocument document = renderReport(exitListingLayout(rows, kCompany, "01/03/26"));
        const QStringList texts = document.pageTexts(0);
        QVERIFY(texts.contains("Controle de Zelmar - Relatorio de Saidas"));
        QCOMPARE(lineOf(document, "PERIODO DE").mid(2), (QStringList{"PERIODO DE", "01/03/26"}));
        QCOMPARE(lineOf(document, "Local/Estoque"),
                 (QStringList{"CODIGO", "DATA", "PRODUTO", "Local/Estoque", "Valor", "Saidas"}));
        QCOMPARE(lineOf(document, "PORCA"), (QStringList{"000002", "12/03/26", "PORCA", "B2", "0,00", "2,0"}));
        // contains compares whole texts, so this rules out the "Total" caption that the entry
        // layout prints, not longer texts that include the word.
        QVERIFY(!texts.contains("Total"));
    }

    // Invoice "0", Enter through the dates to the button: the listing previews and the window closes.
    void keyboardJourney_data()
    {
        QTest::addColumn<bool>("entries");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("period");
        QTest::newRow("entries") << true << "Listagem de Entrada no estoque"
                                 << "01/03/26 a 31/03/26";
        // The exits heading shows just the start date, although the end date is typed too and
        // still counts: the exit of 11/03 is listed.
        QTest::newRow("exits") << false << "Relatorio de Saida"
                               << "01/03/26";
    }

    void keyboardJourney()
    {
        QFETCH(bool, entries);
        QFETCH(QString, caption);
        QFETCH(QString, period);
        TestApp app;
        seedShop(app);
        // Held through the base class so that the same steps can drive either window.
        std::unique_ptr<Window> window;
        if (entries)
            window = std::make_unique<TFormEntrada>(app.context);
        else
            window = std::make_unique<TFormRelSai>(app.context);
        QCOMPARE(window->windowTitle(), caption);
        QVERIFY(showActive(*window));
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("Edit1"));
        QCOMPARE(boxText(*window, "Edit1"), QString("0"));
        // The "0" already in the box is left as it is, so the listing covers all invoices.
        pressEnterOnFocus();
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("MaskEdit1"));
        // typeEachWithEnter returns the name of the focused widget after each Enter; the last one
        // must be the button, since the next Enter starts the preview.
        QCOMPARE(typeEachWithEnter({"010326", "310326"}).last(), QString("BitBtn2"));
        const QStringList texts = previewOnEnter(app);
        QVERIFY2(app.dialogs.errors().isEmpty(), qPrintable(app.dialogs.errors().join('\n')));
        QVERIFY(texts.contains(period));
        // PORCA has both entries and exits in March, so its name appears whichever window is open.
        // The quantities 3,0 and 10,0 are what tell the two sides apart.
        QCOMPARE(texts.contains("PORCA"), true);
        QCOMPARE(texts.contains("3,0"), !entries); // the exit of 3
        QCOMPARE(texts.contains("10,0"), entries); // the entry of 10
        QVERIFY(!window->isVisible());
    }

    void invoiceThatIsNotANumberIsSaid()
    {
        TestApp app;
        TFormEntrada window(app.context);
        QVERIFY(showActive(window));
        typeInto(window, "Edit1", "12A");
        // Both dates are valid, so the message can come from the invoice alone.
        typeInto(window, "MaskEdit1", "010326");
        typeInto(window, "MaskEdit2", "310326");
        click(window, "BitBtn2");
        QCOMPARE(app.dialogs.messages(), QStringList{"Informar o número da nota fiscal, ou 0 (zero) para todas"});
        // The focus returns to the box that has to be corrected, and the window stays open with
        // what was typed.
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("Edit1"));
        QVERIFY(window.isVisible());
    }
};

ZELMAR_TEST_MAIN(LedgerListingsTest)
#include "tst_ledger_listings.moc"
