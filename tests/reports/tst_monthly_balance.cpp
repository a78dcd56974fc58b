/*
 * Takes the monthly balance through reading, layout, PDF and window. For each product the reader
 * works out the previous balance, the entries and exits of the period and a unit value; the layout
 * derives the current stock and its value from these and adds them up by group and for the whole
 * report. The seeded shop gives each product one special case, and the expected lists show which
 * of them a request keeps. Reading can be cancelled from a progress callback, and the window tests
 * cover where the keyboard focus must be after a preview or a message.
 */
#include "reports/ReportWindowFixtures.h"
#include "reports/UnitBalMen.h"
#include "reports/definitions/MonthlyBalanceLayout.h"
#include "reports/definitions/MonthlyBalanceRows.h"
#include "reports/engine/ReportExport.h"
#include "reports/engine/ReportRenderer.h"
#include "support/TestMain.h"
#include "support/WindowDriver.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>

using namespace zelmar;
using namespace zelmar::reports;
using namespace zelmar::test;

namespace {

// A shop whose products each show one case of the balance (period: March 2026).
void seedShop(TestApp& app)
{
    // The previous balance for March is 10 - 3 = 7. With no movement in the period, the product is
    // listed for that balance alone.
    addProduct(app, {.code = "000001", .name = "ANTERIOR SO", .cost = 2, .sale = 3});
    addLedger(app, {"000001", QDate(2026, 1, 10), 10.0});
    addLedger(app, {"000001", QDate(2026, 2, 1), {}, 3.0});
    addLedger(app, {"000001", QDate(2000, 6, 1), 100.0}); // before 2001: never in a balance
    // 5 - 5 leaves a previous balance of 0 and March has no movement, so this product does not
    // appear for March.
    addProduct(app, {.code = "000002", .name = "SOMA ZERO"});
    addLedger(app, {"000002", QDate(2026, 1, 5), 5.0});
    addLedger(app, {"000002", QDate(2026, 2, 5), {}, 5.0});
    addProduct(app,
               {.code = "000003", .name = "SO NO PERIODO", .group = "000002", .cost = 1, .sale = 1.5, .average = 1.2});
    addLedger(app, {"000003", QDate(2026, 3, 5), 4.0});
    // Ends the period at -2, which makes it the product that the positive-only option removes.
    addProduct(app, {.code = "000004", .name = "NEGATIVO", .cost = 1});
    addLedger(app, {"000004", QDate(2026, 3, 10), {}, 2.0});
    // The movements fall on the first and last day of March and both count, so the period includes
    // its two ends. The product ends at 0 but is listed because it moved.
    addProduct(app, {.code = "000005", .name = "ENTRA E SAI", .group = "000002"});
    addLedger(app, {"000005", QDate(2026, 3, 1), 5.0});
    addLedger(app, {"000005", QDate(2026, 3, 31), {}, 5.0});
    // Starts at -5 and ends at 0. The positive-only option keeps it, since it looks at the final
    // balance and not at the previous one.
    addProduct(app, {.code = "000006", .name = "REPOSTO"});
    addLedger(app, {"000006", QDate(2026, 2, 20), {}, 5.0});
    addLedger(app, {"000006", QDate(2026, 3, 20), 5.0});
    // This group is stored as "2" rather than "000002"; a request for group 2 must find both
    // forms.
    addProduct(app, {.code = "000007", .name = "GRUPO EM TEXTO", .group = "2"});
    addLedger(app, {"000007", QDate(2026, 3, 2), 1.0});
    // This product has an entry in March but is created unnamed, and it is absent from all the
    // expected lists.
    addProduct(app, {.code = "000008", .named = false});
    addLedger(app, {"000008", QDate(2026, 3, 2), 1.0});
    addLedger(app, {"999999", QDate(2026, 3, 2), 1.0});  // no product
    addLedger(app, {"000003", QDate(2026, 4, 1), 50.0}); // after the period
}

QStringList described(const std::vector<MonthlyBalanceRow>& rows)
{
    QStringList lines;
    for (const MonthlyBalanceRow& r : rows)
        lines << QStringLiteral("%1 %2/%3/%4 @%5")
                     .arg(r.code)
                     .arg(r.previous)
                     .arg(r.entries)
                     .arg(r.exits)
                     .arg(r.unitValue);
    return lines;
}

// The rows of a group stand together, as the group breaks need. The last numbers of each row are
// previous balance, entries, exits and unit value, so the lines are worth 7 x 2 = 14, (3 - 1) x
// 1.5 = 3 and 4 x 1 = 4.
std::vector<MonthlyBalanceRow> sampleRows()
{
    return {{"000001", "ARROZ", "000001", "12345678", "KG", 7, 0, 0, 2},
            {"000004", "FEIJAO", "000001", "87654321", "UN", 0, 3, 1, 1.5},
            {"000003", "SAL", "000002", "", "UN", 0, 4, 0, 1}};
}

} // namespace

class MonthlyBalanceTest : public QObject {
    Q_OBJECT

private slots:
    void rows_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("basis");
        QTest::addColumn<bool>("positiveOnly");
        QTest::addColumn<QStringList>("expected");
        const QDate march(2026, 3, 1), endOfMarch(2026, 3, 31);
        // Within a group the order is by code: 000003 comes before 000005 although its name sorts
        // after.
        QTest::newRow("todos") << march << endOfMarch << 0 << int(ValueBasis::Cost) << false
                               << QStringList{"000001 7/0/0 @2", "000004 0/0/2 @1", "000006 -5/5/0 @0",
                                              "000003 0/4/0 @1", "000005 0/5/5 @0", "000007 0/1/0 @0"};
        QTest::newRow("positivo leaves out what ends below zero")
            << march << endOfMarch << 0 << int(ValueBasis::Cost) << true
            << QStringList{"000001 7/0/0 @2", "000006 -5/5/0 @0", "000003 0/4/0 @1", "000005 0/5/5 @0",
                           "000007 0/1/0 @0"};
        QTest::newRow("a group restricts both sums, its number whatever the zeros")
            << march << endOfMarch << 2 << int(ValueBasis::Sale) << false
            << QStringList{"000003 0/4/0 @1.5", "000005 0/5/5 @0", "000007 0/1/0 @0"};
        // 000003 has an average of 1.2 and uses it, while 000001 was given none and falls back to
        // its cost of 2.
        QTest::newRow("average cost, cost where it is 0")
            << march << endOfMarch << 0 << int(ValueBasis::Average) << true
            << QStringList{"000001 7/0/0 @2", "000006 -5/5/0 @0", "000003 0/4/0 @1.2", "000005 0/5/5 @0",
                           "000007 0/1/0 @0"};
        // Movements before 2001 are outside any previous balance, so a period starting on the
        // first day of that year begins at 0, and the 100 of June 2000 appears nowhere.
        QTest::newRow("a period from 2001 has no anterior")
            << QDate(2001, 1, 1) << QDate(2026, 2, 28) << 1 << int(ValueBasis::Cost) << false
            << QStringList{"000001 0/10/3 @2", "000002 0/5/5 @0", "000006 0/0/5 @0"};
        // Here the 100 of June 2000 falls inside the period and counts as an entry, 10 + 100 =
        // 110. The limit of 2001 concerns the previous balance, not the movement.
        QTest::newRow("a period before 2001 neither")
            << QDate(1999, 1, 1) << QDate(2026, 2, 28) << 1 << int(ValueBasis::Cost) << false
            << QStringList{"000001 0/110/3 @2", "000002 0/5/5 @0", "000006 0/0/5 @0"};
        // Only the balances before the start remain.
        QTest::newRow("end before start has no movement")
            << endOfMarch << march << 2 << int(ValueBasis::Cost) << false
            << QStringList{"000003 4/0/0 @1", "000005 5/0/0 @0", "000007 1/0/0 @0"};
    }

    void rows()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(int, group);
        QFETCH(int, basis);
        QFETCH(bool, positiveOnly);
        QFETCH(QStringList, expected);
        TestApp app;
        seedShop(app);
        const auto rows =
            readMonthlyBalanceRows(app.connection(), {start, end, group, ValueBasis(basis), positiveOnly});
        // The reader returns an optional, which must be checked before it is dereferenced; an
        // empty list of rows is still a value.
        QVERIFY(rows);
        QCOMPARE(described(*rows), expected);
    }

    void cancelledReadingGivesNoRows()
    {
        TestApp app;
        seedShop(app);
        int calls = 0;
        // The callback returns true twice and false on its third call. The count must then stay at
        // 3, which shows that reading stops at the first refusal.
        const auto rows = readMonthlyBalanceRows(app.connection(), {QDate(2026, 3, 1), QDate(2026, 3, 31)},
                                                 [&](int, int) { return ++calls < 3; });
        QVERIFY(!rows);
        QCOMPARE(calls, 3);
    }

    void groupNumberOfTheCombo_data()
    {
        QTest::addColumn<QString>("combo");
        QTest::addColumn<int>("group");
        QTest::newRow("every group") << "000000-Todos" << 0;
        QTest::newRow("a group") << "000012-BEBIDAS" << 12;
        // Text that does not start with a number gives 0, the same number as the choice of all
        // groups, so it does not restrict the balance.
        QTest::newRow("not a number") << "ABC" << 0;
    }

    void groupNumberOfTheCombo()
    {
        QFETCH(QString, combo);
        QFETCH(int, group);
        QCOMPARE(balanceGroupNumber(combo), group);
    }

    void layoutPrintsLinesGroupsAndTotals()
    {
        const ReportDocument document =
            renderReport(monthlyBalanceLayout(sampleRows(), kCompany, "01/03/26 a 31/03/26", "Medio"));
        QCOMPARE(document.pageCount(), 1);
        const QStringList texts = document.pageTexts(0);
        QVERIFY(texts.contains("Controle de Zelmar - Balanço"));
        QCOMPARE(lineOf(document, "DATA"), (QStringList{"EMPRESA", "LOJA DO ZÉ", "DATA", "01/03/26 a 31/03/26"}));
        QCOMPARE(lineOf(document, "CODIGO"),
                 (QStringList{"CODIGO", "PRODUTO", "NCM", "UNID", "ANTERIOR", "ENTRADAS", "SAIDAS", "ATUAL", "Medio",
                              "TOTAL"}));
        // The current stock is previous + entries - exits, here 7 + 0 - 0, and the last column
        // multiplies it by the unit value.
        QCOMPARE(lineOf(document, "ARROZ"),
                 (QStringList{"000001", "ARROZ", "12345678", "KG", "7,0", "0,0", "0,0", "7,0", "2,00", "14,00"}));
        QCOMPARE(lineOf(document, "FEIJAO"),
                 (QStringList{"000004", "FEIJAO", "87654321", "UN", "0,0", "3,0", "1,0", "2,0", "1,50", "3,00"}));
        // Group 000001: entries 3, exits 1, value 17; group 000002: 4, 0, 4; the whole stock 21.
        const int firstFooter = texts.indexOf("TOTAL ");
        // The footer caption ends in a blank, and indexOf compares whole texts, so neither the
        // column heading "TOTAL" nor "TOTAL GERAL" is taken for a footer.
        QCOMPARE(texts.mid(firstFooter, 4), (QStringList{"TOTAL ", "3,0", "1,0", "17,00"}));
        QCOMPARE(texts.mid(texts.lastIndexOf("TOTAL "), 4), (QStringList{"TOTAL ", "4,0", "0,0", "4,00"}));
        QCOMPARE(lineOf(document, "TOTAL GERAL"), (QStringList{"TOTAL GERAL", "21,00"}));
        // filter matches part of a text, so this counts the group headers whatever group follows
        // the caption: one for each of the two groups.
        QCOMPARE(texts.filter("CENTRO DE CUSTO : ").size(), 2);
    }

    // A group's entries and exits stand under "ENTRADAS" and "SAIDAS", in the columns of the lines above them.
    void groupTotalsStandUnderTheirColumns()
    {
        const ReportDocument document =
            renderReport(monthlyBalanceLayout(sampleRows(), kCompany, "01/03/26 a 31/03/26", "Medio"));
        // The page is a reference into the document, and the iterators below point into the page,
        // so the document has to stay alive throughout the test.
        const Page& page = document.pages.at(0);
        const auto footer = std::find_if(page.items.begin(), page.items.end(),
                                         [&](const PageItem& item) { return page.view(item) == u"TOTAL "; });
        QVERIFY(footer != page.items.end());
        // The sums are found by position: on the page the entries and then the exits directly
        // follow the caption. Another field printed between them would break these lookups.
        const PageItem& entries = *(footer + 1);
        const PageItem& exits = *(footer + 2);
        QCOMPARE(page.text(entries), QString("3,0"));
        QCOMPARE(page.text(exits), QString("1,0"));
        // The search stops at the footer, so a match is a text of a line above it, and getting the
        // footer back means that none was found.
        const auto entriesOfALine =
            std::find_if(page.items.begin(), footer, [&](const PageItem& item) { return page.view(item) == u"3,0"; });
        QVERIFY(entriesOfALine != footer); // FEIJAO's entries
        QCOMPARE(entries.x, entriesOfALine->x);
        const float margin = 10;
        // Positions on the page include the margin of 10, so a column placed at 108.2 in its band
        // is expected at 118.2.
        QCOMPARE(entries.x, float(margin + 108.2));
        QCOMPARE(exits.x, float(margin + 125.1));
    }

    void secondRenderingGivesTheSameTotals()
    {
        const ReportLayout layout = monthlyBalanceLayout(sampleRows(), kCompany, "01/03/26 a 31/03/26", "Custo");
        // Both renderings use the same layout object, so sums left over from the first would
        // change the texts of the second.
        QCOMPARE(renderReport(layout).pageTexts(0), renderReport(layout).pageTexts(0));
    }

    void emptyBalanceHasHeaderAndZeroTotal()
    {
        const ReportDocument document =
            renderReport(monthlyBalanceLayout({}, kCompany, "01/03/26 a 31/03/26", "Custo"));
        QCOMPARE(document.pageCount(), 1);
        // Without rows there is no group to print, but the column headings and the grand total
        // still appear.
        QCOMPARE(lineOf(document, "TOTAL GERAL"), (QStringList{"TOTAL GERAL", "0,00"}));
        QVERIFY(document.pageTexts(0).contains("ANTERIOR"));
    }

    void pdfOfTheBalance()
    {
        // The directory and the PDF in it are removed when this object goes out of scope, so the
        // text must be extracted before the test ends.
        QTemporaryDir dir;
        const QString path = dir.filePath("balanco.pdf");
        exportDocument(renderReport(monthlyBalanceLayout(sampleRows(), kCompany, "01/03/26 a 31/03/26", "Custo")),
                       ExportFormat::Pdf, path);
        QProcess pdftotext;
        // Needs the pdftotext program on the machine. The -layout option keeps the columns of a
        // printed line on one text line, and "-" sends the result to standard output.
        pdftotext.start("pdftotext", {"-layout", path, "-"});
        // Also returns false when the program could not be started, so the test fails here rather
        // than on missing text.
        QVERIFY(pdftotext.waitForFinished(60000));
        const QStringList lines = QString::fromUtf8(pdftotext.readAllStandardOutput()).split('\n');
        QCOMPARE(lines.filter("Controle de Zelmar - Balanço").size(), 1);
        // The width of the gaps depends on the extraction, so the pattern accepts any run of
        // blanks, and even none between the NCM and the unit. The count of 1 also rules out a line
        // printed twice.
        QCOMPARE(lines
                     .filter(QRegularExpression(
                         "000001\\s+ARROZ\\s+12345678\\s*KG\\s+7,0\\s+0,0\\s+0,0\\s+7,0\\s+2,00\\s+14,00"))
                     .size(),
                 1);
        QCOMPARE(lines.filter(QRegularExpression("TOTAL GERAL\\s+21,00")).size(), 1);
    }

    // The operator types the period and presses Enter to the end: the balance previews; the window stays.
    void keyboardJourneyPreviews()
    {
        TestApp app;
        seedShop(app);
        TFormBalMen window(app.context);
        QCOMPARE(window.windowTitle(), QString("Balancete Mensal"));
        QVERIFY(showActive(window));
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("MaskEdit1"));
        // The list holds the name of the focused widget after each Enter, so it checks the whole
        // path from the first date to the button.
        QCOMPARE(typeEachWithEnter({"010326", "310326"}), (QStringList{"MaskEdit2", "BitBtn2"}));
        const QStringList texts = previewOnEnter(app);
        QVERIFY2(app.dialogs.errors().isEmpty(), qPrintable(app.dialogs.errors().join('\n')));
        QVERIFY(texts.contains("01/03/26 a 31/03/26"));
        QVERIFY(texts.contains("ANTERIOR SO"));
        QVERIFY(!texts.contains("NEGATIVO")); // "Positivo" is chosen on opening
        QVERIFY(!texts.contains("SOMA ZERO"));
        QVERIFY(window.isVisible());
        // The focus is back on the button that ran it: Enter previews again rather than closing the window.
        QCOMPARE(focusOnceActive(window), QString("BitBtn2"));
        // The texts must match in full, so nothing read or summed for the first preview may carry
        // over into the second.
        QCOMPARE(previewOnEnter(app), texts);
        QVERIFY(window.isVisible());
    }

    // After the message about a wrong date the operator is still on the button, not on "&Retorna".
    void wrongDateKeepsTheFocusOnTheButton()
    {
        TestApp app;
        TFormBalMen window(app.context);
        QVERIFY(showActive(window));
        // The incomplete end date does not hold the focus back: Enter still moves on to the
        // button, and the date is judged when the button runs.
        QCOMPARE(typeEachWithEnter({"010326", "310"}), (QStringList{"MaskEdit2", "BitBtn2"}));
        pressEnterOnFocus();
        QCOMPARE(app.dialogs.messages(), QStringList{"      data informada errada...      "});
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("BitBtn2"));
        // A second Enter without moving the focus must reach the same button; the second message
        // and the open window show that it did.
        pressEnterOnFocus();
        QCOMPARE(app.dialogs.messages().size(), 2);
        QVERIFY(window.isVisible());
    }

    void wrongDateIsSaid()
    {
        TestApp app;
        TFormBalMen window(app.context);
        QVERIFY(showActive(window));
        typeInto(window, "MaskEdit1", "010326");
        typeInto(window, "MaskEdit2", "310");
        click(window, "BitBtn2");
        QCOMPARE(app.dialogs.messages(), QStringList{"      data informada errada...      "});
        // The message replaces the preview: no dialog window may open for a period that could not
        // be read.
        QCOMPARE(app.dialogs.count(ScriptedDialogs::Kind::Window), 0);
    }
};

ZELMAR_TEST_MAIN(MonthlyBalanceTest)
#include "tst_monthly_balance.moc"
