/*
 * Writes the register exports to .xlsx files in a temporary folder and reads them back to compare
 * the cells. The earlier tests call writeRegisterSheet() directly with an export definition, a
 * path and a progress callback. The later ones drive TFormExpExcel by keyboard and clicks, with
 * scripted dialogs answering the save prompt and recording which document is opened. sheetRows()
 * reads a file, and rowTexts() and dataRows() turn its sparse rows into lists that can be
 * compared. init() and cleanup() surround each test, so the application, its data and the folder
 * are new each time.
 */
#include "reports/SheetCells.h"
#include "reports/UnitExpExcel.h"
#include "reports/definitions/RegisterSheet.h"
#include "support/ProductRows.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/WindowDriver.h"
#include "ui/RadioGroup.h"

#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>

using namespace zelmar;
using namespace zelmar::reports;
using namespace zelmar::test;

// Lets StockFilter be a column of the test table and come back through QFETCH. The macro has to
// stand outside any namespace, hence the full name.
Q_DECLARE_METATYPE(zelmar::reports::StockFilter)

namespace {

using Rows = std::vector<std::map<int, SheetCell>>;

// The map holds only the cells that are present, keyed by column from 0. Gaps before the last cell
// become empty strings, so cells at 0 and 2 give three texts. An empty row gives an empty list;
// that check has to come first, because rbegin() needs an element.
QStringList rowTexts(const std::map<int, SheetCell>& row)
{
    QStringList texts;
    for (int column = 0; !row.empty() && column <= row.rbegin()->first; ++column)
        texts << (row.count(column) ? row.at(column).text : QString());
    return texts;
}

// The cell texts of the data rows, each with "#" before the numbers, to tell them from text cells.
QList<QStringList> dataRows(const Rows& rows)
{
    QList<QStringList> texts;
    // Row 0 holds the headings, so the data starts at 1. A sheet without any rows simply gives an
    // empty list.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        QStringList row;
        for (const auto& [column, cell] : rows[i]) {
            // The map runs in ascending column order, so padding up to the current column is
            // enough. Nothing is added after the last cell: a row that lacks its final cells gives
            // a shorter list, which tells a missing number from a 0.
            while (row.size() < column)
                row << QString();
            row << (cell.number ? "#" + cell.text : cell.text);
        }
        texts << row;
    }
    return texts;
}

// The order counts for the tests that pick cells by index: 2 is NOME and 11 is Estoque.
const QStringList productHeadings{"ID", "CODIGO", "NOME", "COR", "VALOR", "UNIDADE", "CUSTO", "MINIMO",
                                  "IMPFISCAL", "LOCACAO", "REFERENCIA", "Estoque"};

} // namespace

// The register exports as the .xlsx files hold them.
class RegisterExportTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and before each data row of a function, so no
    // product or file carries over from one case to the next.
    void init()
    {
        app_ = std::make_unique<TestApp>();
        dirHolder_ = std::make_unique<QTemporaryDir>();
        dir_.setPath(dirHolder_->path());
        path_ = dir_.filePath("planilha.xlsx");
    }
    void cleanup()
    {
        app_.reset();
        // Destroying the holder removes the folder with the files written in it. dir_ and path_
        // keep the old path as plain text until init() sets them again.
        dirHolder_.reset();
    }

    void productsWithTheirLedgerBalance()
    {
        TestApp& app = *app_;
        // ESTGERAL is 99 so that it cannot pass for the ledger balance, which is 10 in and 3 out,
        // that is 7.
        addProduct(app, {{"CODIGO", "000001"}, {"NOME", "PARAFUSO"}, {"COR", "AZUL"}, {"VALOR", 2.5},
                         {"UNIDADE", "UN"}, {"CUSTO", 1.25}, {"MINIMO", 3.0}, {"IMPFISCAL", "F1"}, {"LOCACAO", "A1"},
                         {"REFERENCIA", "REF-1"}, {"ESTGERAL", 99.0}});
        addProduct(app, {{"CODIGO", "ABC  "}, {"NOME", "PORCA"}});
        addLedgerRow(app, "000001", QDate(2024, 1, 2), 10);
        addLedgerRow(app, "000001", QDate(1999, 1, 2), 0, 3);
        writeRegisterSheet(app.connection(), productsExport(), path_, [](int, int) {});

        const Rows rows = sheetRows(path_);
        QCOMPARE(rowTexts(rows.at(0)), productHeadings);
        // The test sets no ID when it adds the products, so it looks the IDs up by name to build
        // the expected cells.
        const int parafuso = app.scalar("SELECT ID FROM PRODUTOS WHERE NOME = 'PARAFUSO'").toInt();
        const int porca = app.scalar("SELECT ID FROM PRODUTOS WHERE NOME = 'PORCA'").toInt();
        // The prefix turns the ID into a text cell. The code ABC keeps its trailing blanks, and a
        // product without ledger rows gets the number 0 where its other unset columns come back as
        // empty text.
        QCOMPARE(dataRows(rows), (QList<QStringList>{
                                     {QString("Cod:%1").arg(parafuso), "000001", "PARAFUSO", "AZUL", "#2.5", "UN", "#1.25", "#3", "F1", "A1", "REF-1", "#7"},
                                     {QString("Cod:%1").arg(porca), "ABC  ", "PORCA", "", "", "", "", "", "", "", "", "#0"}}));
    }

    // The balances are joined to the products in memory: a code matches as the database compares codes (trailing
    // blanks do not count, leading ones do), rows of every date count, and ledger rows without a code belong to
    // no product, neither to one without a code nor to one with an empty code.
    void balancesMatchCodesAsTheDatabaseDoes()
    {
        TestApp& app = *app_;
        addProduct(app, {{"CODIGO", "ABC"}, {"NOME", "PADDED ROWS"}});
        addProduct(app, {{"CODIGO", "DEF  "}, {"NOME", "PADDED CODE"}});
        addProduct(app, {{"CODIGO", " X"}, {"NOME", "LEADING BLANK"}});
        addProduct(app, {{"NOME", "NO CODE"}});
        addProduct(app, {{"CODIGO", ""}, {"NOME", "EMPTY CODE"}});
        addLedgerRow(app, "ABC  ", QDate(2024, 1, 2), 10);
        addLedgerRow(app, "ABC  ", QDate(2024, 1, 3), 0, 4);
        // Inserted by SQL to get a null date. The row still counts, so the balance is 10 - 4 + 1 =
        // 7.
        app.exec("INSERT INTO ESTFIC (ID, CODIGO, DATA, ENTRADA) VALUES (GEN_ID(ESTFIC, 1), 'ABC  ', NULL, 1)");
        addLedgerRow(app, "DEF", QDate(2024, 1, 2), 2);
        addLedgerRow(app, "X", QDate(2024, 1, 2), 5);
        // If null were taken for an empty code, this 8 would turn up beside NO CODE or EMPTY CODE.
        app.exec("INSERT INTO ESTFIC (ID, CODIGO, DATA, ENTRADA) VALUES (GEN_ID(ESTFIC, 1), NULL, DATE '2024-01-02', 8)");
        writeRegisterSheet(app.connection(), productsExport(), path_, [](int, int) {});

        QStringList balances;
        // value() returns an empty string for an index past the end, so a row that is too short
        // ends in a failed comparison and not in an assertion.
        for (const QStringList& row : dataRows(sheetRows(path_)))
            balances << row.value(2) + '=' + row.value(11);
        QCOMPARE(balances, (QStringList{"PADDED ROWS=#7", "PADDED CODE=#2", "LEADING BLANK=#0", "NO CODE=#0",
                                        "EMPTY CODE=#0"}));
    }

    void noRowsLeaveOnlyTheHeadings()
    {
        TestApp& app = *app_;
        writeRegisterSheet(app.connection(), productsExport(), path_, [](int, int) {});
        const Rows rows = sheetRows(path_);
        // The file is written even with nothing to export, and holds the heading row alone.
        QCOMPARE(int(rows.size()), 1);
        QCOMPARE(rowTexts(rows.at(0)), productHeadings);
    }

    void suppliers()
    {
        TestApp& app = *app_;
        // The accents in AÇO and JOSÉ check that text survives the way through the database and
        // the file. CODIGO is the only column expected as a number.
        app.exec("INSERT INTO FORNECEDOR (ID, CODIGO, NOME, ENDERECO, CIDADE, ESTADO, CEP, FONE, FAX, ESTADUAL, CNPJ, "
                 "EMAIL, PAGINA, CONTATO) VALUES (1, 12, 'AÇO LTDA', 'RUA 1', 'SALVADOR', 'BA', '01234-000', '71 3333', "
                 "'71 4444', 'IE', '00.000', 'a@b.com', 'www.b.com', 'JOSÉ')");
        writeRegisterSheet(app.connection(), suppliersExport(), path_, [](int, int) {});
        const Rows rows = sheetRows(path_);
        QCOMPARE(rowTexts(rows.at(0)), (QStringList{"CODIGO", "NOME", "ENDERECO", "CIDADE", "ESTADO", "CEP", "FONE", "FAX",
                                                    "ESTADUAL", "CNPJ", "EMAIL", "PAGINA", "CONTATO"}));
        QCOMPARE(dataRows(rows), (QList<QStringList>{{"#12", "AÇO LTDA", "RUA 1", "SALVADOR", "BA", "01234-000", "71 3333",
                                                      "71 4444", "IE", "00.000", "a@b.com", "www.b.com", "JOSÉ"}}));
    }

    void stockFilter_data()
    {
        QTest::addColumn<StockFilter>("filter");
        QTest::addColumn<QList<QStringList>>("expected");
        // Blanks around the stored texts are trimmed in this export: "ZERO " and " R1" lose
        // theirs, and so does "ABC  ", which the products export keeps as stored.
        const QStringList zero{"000001", "ZERO", "R1", "#0"};
        const QStringList half{"000002", "MEIO", "R2", "#-0.5"};
        // The missing reference shows as an empty text only because the stock cell follows it.
        const QStringList minusOne{"000003", "MENOS", "", "#-1"};
        const QStringList three{"ABC", "TRES", "R4", "#3"};
        // Without a stock value the row ends after the name, and neither the positive nor the
        // negative filter takes it.
        const QStringList empty{"000005", "VAZIO"};
        QTest::newRow("Todos") << StockFilter::All << QList<QStringList>{zero, half, minusOne, three, empty};
        QTest::newRow("Est. Positivo: 0 and -0,5 in, -1 out") << StockFilter::Positive << QList<QStringList>{zero, half, three};
        // -0.5 belongs to both filters, 0 only to the positive one and -1 only to this one.
        QTest::newRow("Est. Negativo") << StockFilter::Negative << QList<QStringList>{half, minusOne};
    }

    void stockFilter()
    {
        QFETCH(StockFilter, filter);
        QFETCH(QList<QStringList>, expected);
        TestApp& app = *app_;
        addProduct(app, {{"CODIGO", "000001"}, {"NOME", "ZERO "}, {"REFERENCIA", " R1"}, {"ESTGERAL", 0.0}});
        addProduct(app, {{"CODIGO", "000002"}, {"NOME", "MEIO"}, {"REFERENCIA", "R2"}, {"ESTGERAL", -0.5}});
        addProduct(app, {{"CODIGO", "000003"}, {"NOME", "MENOS"}, {"ESTGERAL", -1.0}});
        addProduct(app, {{"CODIGO", "ABC  "}, {"NOME", "TRES"}, {"REFERENCIA", "R4"}, {"ESTGERAL", 3.0}});
        addProduct(app, {{"CODIGO", "000005"}, {"NOME", "VAZIO"}});
        writeRegisterSheet(app.connection(), productStockExport(filter), path_, [](int, int) {});
        const Rows rows = sheetRows(path_);
        QCOMPARE(rowTexts(rows.at(0)), (QStringList{"CODIGO", "NOME", "REFERENCIA", "ESTGERAL"}));
        QCOMPARE(dataRows(rows), expected);
    }

    void progressCountsEveryRecord()
    {
        TestApp& app = *app_;
        for (int i = 1; i <= 3; ++i)
            addProduct(app, {{"CODIGO", QString::number(i)}});
        QList<QPair<int, int>> calls;
        // The callback gets the record number, counted from 1, and the total, once per record.
        writeRegisterSheet(app.connection(), productStockExport(StockFilter::All), path_,
                           [&](int record, int records) { calls.append({record, records}); });
        QCOMPARE(calls, (QList<QPair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    }

    // The keyboard: the focus starts on the first export, and Enter runs it.
    void windowExportsOpensAndResets()
    {
        TestApp& app = *app_;
        addProduct(app, {{"CODIGO", "000001"}, {"NOME", "PARAFUSO"}, {"ESTGERAL", 2.0}});
        addLedgerRow(app, "000001", QDate(2024, 1, 2), 10, 3);
        TFormExpExcel window(app.context);
        QVERIFY(showActive(window));
        QCOMPARE(window.windowTitle(), QString("Exporta para Excel"));
        QCOMPARE(QApplication::focusWidget(), button(window, "BitBtn1"));
        // The answer has to be queued before Enter is pressed, because the key press runs the
        // whole export, save prompt included. It has no extension; the window is expected to add
        // .xlsx.
        app.dialogs.fileAnswers.push_back(dir_.filePath("produtos"));
        pressEnterOnFocus();

        const QString written = dir_.filePath("produtos.xlsx");
        // 7 is the ledger balance, 10 in and 3 out. The stored ESTGERAL of 2 would mean that the
        // button had run a different export.
        QCOMPARE(dataRows(sheetRows(written)).value(0).value(11), QString("#7"));
        QCOMPARE(app.dialogs.count(ScriptedDialogs::Kind::SaveFile), 1);
        QVERIFY(app.dialogs.shown.front().path.endsWith(".xlsx"));
        QCOMPARE(app.dialogs.texts(ScriptedDialogs::Kind::Document), QStringList{written});
        // After the run the bar is back at 0 and the button can be used for another export.
        QCOMPARE(box<QProgressBar>(window, "ProgressBar1")->value(), 0);
        QVERIFY(button(window, "BitBtn1")->isEnabled());
        QVERIFY(app.dialogs.errors().isEmpty());
    }

    void windowUsesTheStockFilter()
    {
        TestApp& app = *app_;
        addProduct(app, {{"CODIGO", "000001"}, {"NOME", "POSITIVO"}, {"ESTGERAL", 2.0}});
        addProduct(app, {{"CODIGO", "000002"}, {"NOME", "NEGATIVO"}, {"ESTGERAL", -2.0}});
        TFormExpExcel window(app.context);
        QVERIFY(showActive(window));
        // Items count from 0, so this is the third choice, the one that keeps only negative
        // stocks.
        box<RadioGroup>(window, "RadioGroup1")->setItemIndex(2);
        app.dialogs.fileAnswers.push_back(path_);
        click(window, "BitBtn3");
        QCOMPARE(dataRows(sheetRows(path_)), (QList<QStringList>{{"000002", "NEGATIVO", "", "#-2"}}));
    }

    void cancelledSaveWritesNothing()
    {
        TestApp& app = *app_;
        TFormExpExcel window(app.context);
        QVERIFY(showActive(window));
        // No file answer has been queued, so the save prompt ends as cancelled.
        click(window, "BitBtn2");
        QCOMPARE(app.dialogs.count(ScriptedDialogs::Kind::SaveFile), 1);
        QCOMPARE(app.dialogs.count(ScriptedDialogs::Kind::Document), 0);
        // Hidden files are listed too, so a temporary file left behind would also fail the test.
        QVERIFY(dir_.entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    void failedWriteIsSaidAndOpensNothing()
    {
        TestApp& app = *app_;
        TFormExpExcel window(app.context);
        QVERIFY(showActive(window));
        // The folder named here is never created, so the file cannot be opened for writing.
        app.dialogs.fileAnswers.push_back(dir_.filePath("sem pasta/planilha.xlsx"));
        click(window, "BitBtn2");
        QCOMPARE(app.dialogs.errors().size(), 1);
        QVERIFY(app.dialogs.errors().first().contains("planilha.xlsx"));
        QCOMPARE(app.dialogs.count(ScriptedDialogs::Kind::Document), 0);
        QVERIFY(button(window, "BitBtn2")->isEnabled());
    }

    void noSpreadsheetProgramIsSaid()
    {
        TestApp& app = *app_;
        // Opening the document now fails after the export has been written. The file must stay on
        // disk, and the notice is expected among the messages and has to name it.
        app.dialogs.documentsOpen = false;
        TFormExpExcel window(app.context);
        QVERIFY(showActive(window));
        app.dialogs.fileAnswers.push_back(path_);
        click(window, "BitBtn2");
        QVERIFY(QFile::exists(path_));
        QCOMPARE(app.dialogs.messages().size(), 1);
        QVERIFY(app.dialogs.messages().first().contains("planilha.xlsx"));
    }

private:
    // Members are destroyed in reverse order, so app_ goes before the folder even without
    // cleanup(), which uses the same order.
    std::unique_ptr<QTemporaryDir> dirHolder_;
    QDir dir_;
    QString path_;
    std::unique_ptr<TestApp> app_;
};

ZELMAR_TEST_MAIN(RegisterExportTest)
#include "tst_register_export.moc"
