/*
 * Exports rendered stock reports to PDF, spreadsheet, text and RTF files, then reads those files
 * back to check their texts, order, numbers and permissions. The set-up step prepares one
 * temporary folder and one small sample report that later tests share, while tests about page
 * counts render longer reports of their own. Helpers below the file level, such as number
 * detection, RTF escaping and the text grid, are also tested directly. Tests with a matching _data
 * function run once for each row it adds. The failure cases check that an export that cannot be
 * saved throws and leaves nothing behind or damaged.
 */
#include "core/ZelmarError.h"
#include "reports/engine/ReportExport.h"
#include "reports/engine/ReportFonts.h"
#include "reports/engine/ReportRenderer.h"
#include "reports/engine/RtfExport.h"
#include "reports/engine/TextGrid.h"
#include "reports/engine/XlsxExport.h"
#include "reports/ReadOnlyFolder.h"
#include "reports/SampleReport.h"
#include "reports/SheetCells.h"
#include "support/TestMain.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <map>

#include <sys/stat.h>

using namespace zelmar;
using namespace zelmar::reports;
using namespace zelmar::test;

// Lets QTest columns and QFETCH carry the format as a QVariant. The macro has to stand outside
// every namespace, with the type name written in full.
Q_DECLARE_METATYPE(zelmar::reports::ExportFormat)

namespace {

// A file that cannot be opened gives an empty array, so the caller's comparison on the contents
// fails instead of the helper reporting the problem.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns the first match from the top. Without one the result is a null string, in which a later
// search for text finds nothing.
QString lineContaining(const QStringList& lines, const QString& text)
{
    for (const QString& line : lines)
        if (line.contains(text))
            return line;
    return QString();
}

} // namespace

class ReportExportsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void pdfHoldsTextsAndTotals();
    void pdfPaperSize_data();
    void pdfPaperSize();
    void spreadsheetCellsAndValues();
    void spreadsheetOfAManyPageReport();
    void cellNumbers_data();
    void cellNumbers();
    void textGridColumns();
    void textFilePagesAndLines();
    void rtfFile();
    void rtfEscapes_data();
    void rtfEscapes();
    void nonWritableFolder_data();
    void nonWritableFolder();
    void folderThatIsAFile();
    void newFilesAreReadableByTheGroup_data();
    void newFilesAreReadableByTheGroup();

private:
    // Removed with its contents when the test object goes. Tests share it, so each kind of file
    // has its own name, and a data-driven test writes over the file of its previous row.
    QTemporaryDir dir_;
    // Rendered once in initTestCase and only read afterwards, so tests do not depend on the order
    // they run in.
    ReportDocument sample_;
};

void ReportExportsTest::initTestCase()
{
    // Has to come before renderReport, so that the sample is laid out with the substitute fonts
    // already in place.
    installReportFontSubstitutions();
    // A failure here makes Qt Test leave out all the test functions, so none of them runs without
    // a folder.
    QVERIFY(dir_.isValid());
    sample_ = renderReport(stockLayout(sampleStockRows()));
}

void ReportExportsTest::pdfHoldsTextsAndTotals()
{
    const ReportDocument document = renderReport(stockLayout(manyStockRows(120)));
    const QString path = dir_.filePath(QStringLiteral("estoque.pdf"));
    exportDocument(document, ExportFormat::Pdf, path);
    QVERIFY(readAll(path).startsWith("%PDF-"));

    const QString text = pdfText(path);
    // Form feeds separate the pages. Skipping empty parts keeps a form feed after the last page
    // from counting as one more page.
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QCOMPARE(pages.size(), document.pageCount());
    for (int page = 0; page < pages.size(); ++page) {
        QVERIFY(pages[page].contains(QStringLiteral("Controle de Zelmar - Estoque")));
        QVERIFY(pages[page].contains(QStringLiteral("Página %1").arg(page + 1)));
    }
    // Row i is worth i + 0.5, so the 120 rows add up to 7140 + 60 = 7200. The report has to print
    // the same sum, formatted by money().
    double total = 0;
    for (int i = 0; i < 120; ++i)
        total += i + 0.5;
    const QString summary = lineContaining(pages.last().split(QLatin1Char('\n')), QStringLiteral("TOTAL GERAL"));
    QVERIFY2(summary.contains(money(total)), qPrintable(summary));
    // A value right-aligned in its box is on its caption's line, at its right.
    const QString first = lineContaining(pages.first().split(QLatin1Char('\n')), QStringLiteral("000001"));
    // Row 1 has quantity 1,0 and value 1 + 0.5 = 1,50. The gaps may have any width, but the value
    // has to end the line.
    QVERIFY2(QRegularExpression(QStringLiteral("000001\\s+1,0\\s+1,50$")).match(first.trimmed()).hasMatch(), qPrintable(first));
}

void ReportExportsTest::pdfPaperSize_data()
{
    QTest::addColumn<PageSetup>("page");
    // A point is 1/72 inch, so A4 at 210 x 297 mm is 595.28 x 841.89 points, compared as 595 x
    // 842.
    QTest::addColumn<QString>("points"); // as pdfinfo rounds them
    QTest::newRow("letter") << PageSetup::letter() << "612 x 792 pts (letter)";
    QTest::newRow("a4") << PageSetup::a4() << "595 x 842 pts (A4)";
    QTest::newRow("a4 landscape") << PageSetup::a4(Orientation::Landscape) << "842 x 595 pts (A4)";
    // 110.3 mm / 25.4 * 72 = 312.7, shown as 313, and 63.5 mm is exactly 180 points. No paper name
    // is expected after a custom size.
    QTest::newRow("thermal label") << PageSetup::custom(110.3, 63.5, {5, 5, 5, 5}) << "313 x 180 pts";
}

void ReportExportsTest::pdfPaperSize()
{
    QFETCH(PageSetup, page);
    QFETCH(QString, points);
    // A summary band with one text and no data rows is enough to get a page, so only the paper
    // size differs between runs.
    ReportLayout layout;
    layout.page = page;
    layout.summary.height = 10;
    layout.summary.text({0, 0}, QStringLiteral("canto"), FontSpec());
    const QString path = dir_.filePath(QStringLiteral("papel.pdf"));
    exportDocument(renderReport(layout), ExportFormat::Pdf, path);
    const QString info = QString::fromUtf8(toolOutput(QStringLiteral("pdfinfo"), {path}));
    // The expected text holds parentheses, which would act as a regular expression group if they
    // were not escaped.
    QVERIFY2(QRegularExpression(QStringLiteral("Page size:\\s+") + QRegularExpression::escape(points)).match(info).hasMatch(),
             qPrintable(info));
    QVERIFY(pdfText(path).contains(QStringLiteral("canto")));
}

void ReportExportsTest::spreadsheetCellsAndValues()
{
    const QString path = dir_.filePath(QStringLiteral("estoque.xlsx"));
    exportDocument(sample_, ExportFormat::Spreadsheet, path);
    // An xlsx file is a ZIP archive, and those start with the letters PK.
    QVERIFY(readAll(path).startsWith("PK"));
    const auto rows = sheetRows(path);

    // One row per line of text, in page order.
    std::size_t lines = 0;
    // The filter keeps lines with at least one visible character, because blank grid lines have no
    // row in the sheet.
    for (int page = 0; page < sample_.pageCount(); ++page)
        lines += pageTextGrid(sample_, page).filter(QRegularExpression(QStringLiteral("\\S"))).size();
    QCOMPARE(rows.size(), lines);

    // Finds a row by the exact text of one cell. The return type is spelled out as a reference so
    // that the row is not copied; the results point into rows and are valid only as long as it
    // lives.
    const auto rowWith = [&](const QString& text) -> const std::map<int, SheetCell>& {
        for (const auto& row : rows)
            for (const auto& [column, cell] : row)
                if (cell.text == text)
                    return row;
        // Static, because a reference to it leaves the lambda when no row matches.
        static const std::map<int, SheetCell> none;
        return none;
    };
    const auto& heading = rowWith(QStringLiteral("CODIGO"));
    QCOMPARE(heading.size(), std::size_t(3));
    std::vector<QString> headingTexts;
    for (const auto& [column, cell] : heading)
        headingTexts.push_back(cell.text);
    // The map is ordered by column number, so the texts come out from left to right.
    QCOMPARE(headingTexts, (std::vector<QString>{"CODIGO", "QUANT", "VALOR"}));
    // The columns are taken from the heading row, which ties each value to its heading without
    // fixing column numbers in the test.
    const int codeColumn = heading.begin()->first;
    const int valueColumn = heading.rbegin()->first;

    // Codes stay text; right-aligned decimals become numbers under their headings.
    const auto& detail = rowWith(QStringLiteral("000002"));
    QVERIFY(!detail.at(codeColumn).number);
    QVERIFY(detail.at(valueColumn).number);
    QCOMPARE(detail.at(valueColumn).text.toDouble(), 1234.5);
    const auto& summary = rowWith(QStringLiteral("TOTAL GERAL"));
    QVERIFY(summary.at(valueColumn).number);
    QCOMPARE(summary.at(valueColumn).text.toDouble(), 1252.25);
    // The bold title keeps a style of its own.
    QCOMPARE_NE(rowWith(QStringLiteral("Controle de Zelmar - Estoque")).begin()->second.style, 0);
    // Plain text stays on style 0, which shows that the title's other style comes from its
    // formatting and is not given to every cell.
    QCOMPARE(rowWith(QStringLiteral("Pagina")).begin()->second.style, 0);
}

void ReportExportsTest::spreadsheetOfAManyPageReport()
{
    const ReportDocument document = renderReport(stockLayout(manyStockRows(500)));
    const QString path = dir_.filePath(QStringLiteral("longo.xlsx"));
    exportDocument(document, ExportFormat::Spreadsheet, path);
    const auto rows = sheetRows(path);
    int details = 0;
    double sum = 0;
    for (const auto& row : rows) {
        // Detail rows are known by a first cell of exactly six digits; titles, headings and totals
        // are passed over. The empty test comes first because begin() of an empty row must not be
        // dereferenced.
        if (row.empty() || !QRegularExpression(QStringLiteral("^\\d{6}$")).match(row.begin()->second.text).hasMatch())
            continue;
        ++details;
        sum += row.rbegin()->second.text.toDouble();
    }
    QCOMPARE(details, 500);
    // The values run from 0.5 to 499.5 and average 250, so 500 of them make 125000. Halves are
    // exact in a double, so the sum gathers no rounding error.
    QCOMPARE(sum, 500 * 500 / 2.0);
    QCOMPARE(std::count_if(rows.begin(), rows.end(),
                           [](const auto& row) { return !row.empty() && row.begin()->second.text.startsWith("Página "); }),
             document.pageCount());
}

// A cell counts as a number only with a decimal comma, and dots may only mark groups of three
// digits. So 1.234,50 is a number, while 1.23,4 and 12.50 stay text. In rows expected to be text,
// the value and decimals columns are fillers that are not compared.
void ReportExportsTest::cellNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::newRow("money") << "1.234,50" << true << 1234.5 << 2;
    QTest::newRow("millions") << "12.345.678,9" << true << 12345678.9 << 1;
    QTest::newRow("negative") << "-3,0" << true << -3.0 << 1;
    QTest::newRow("no grouping") << "1234,567" << true << 1234.567 << 3;
    QTest::newRow("whole number is text") << "12" << false << 0.0 << 0;
    QTest::newRow("code") << "000123" << false << 0.0 << 0;
    QTest::newRow("bad grouping") << "1.23,4" << false << 0.0 << 0;
    QTest::newRow("percent") << "12,5%" << false << 0.0 << 0;
    QTest::newRow("date") << "16/12/26" << false << 0.0 << 0;
    QTest::newRow("point decimal") << "12.50" << false << 0.0 << 0;
}

void ReportExportsTest::cellNumbers()
{
    QFETCH(QString, text);
    QFETCH(bool, isNumber);
    QFETCH(double, value);
    QFETCH(int, decimals);
    const auto number = cellNumber(text);
    QCOMPARE(number.has_value(), isNumber);
    if (number) {
        QCOMPARE(number->value, value);
        // Counts the digits after the comma, trailing zeros included: 1.234,50 gives 2 although
        // its value is 1234.5.
        QCOMPARE(number->decimals, decimals);
    }
}

void ReportExportsTest::textGridColumns()
{
    const QStringList lines = pageTextGrid(sample_, 0);
    // Turns a position in millimetres into a character column. The cast gives QCOMPARE the same
    // type as indexOf().
    const auto column = [](double mm) { return qsizetype(std::lround(mm / kTextColumnMm)); };
    const QString heading = lineContaining(lines, QStringLiteral("CODIGO"));
    QCOMPARE(heading.indexOf(QStringLiteral("CODIGO")), column(2.1));
    QCOMPARE(heading.indexOf(QStringLiteral("QUANT")), column(91.3));
    // Right-aligned texts end at the right edge of their box.
    const QString detail = lineContaining(lines, QStringLiteral("000002"));
    // The text has 8 characters, so its start plus 8 is the column just after it. That has to be
    // the right edge of a box that starts at 161.1 mm and is 12.2 mm wide.
    QCOMPARE(detail.indexOf(QStringLiteral("1.234,50")) + 8, column(161.1 + 12.2));
    QCOMPARE(detail.indexOf(QStringLiteral("1,0")) + 3, column(91.3 + 12.2));
    // Lines keep the vertical order of the page.
    QCOMPARE_LT(lines.indexOf(heading), lines.indexOf(detail));
    QCOMPARE_LT(lines.indexOf(detail), lines.indexOf(lineContaining(lines, QStringLiteral("TOTAL GERAL"))));
}

void ReportExportsTest::textFilePagesAndLines()
{
    const ReportDocument document = renderReport(stockLayout(manyStockRows(150)));
    const QString path = dir_.filePath(QStringLiteral("estoque.txt"));
    exportDocument(document, ExportFormat::Text, path);
    const QString text = QString::fromUtf8(readAll(path));
    // Empty parts are kept here, so a form feed after the last page would add a part and fail the
    // count: it may stand only between pages.
    const QStringList pages = text.split(QLatin1Char('\f'));
    QCOMPARE(pages.size(), document.pageCount());
    for (int page = 0; page < pages.size(); ++page) {
        QVERIFY(pages[page].endsWith(QStringLiteral("\r\n")));
        // Equal counts mean that no line feed stands without its carriage return.
        QCOMPARE(pages[page].count(QLatin1Char('\n')), pages[page].count(QStringLiteral("\r\n")));
        QCOMPARE(pages[page].split(QStringLiteral("\r\n")).filter(QStringLiteral("Controle de Zelmar - Estoque")).size(), 1);
        QVERIFY(pages[page].contains(QStringLiteral("Página %1").arg(page + 1)));
    }
    // The multiline option lets ^ match at the start of each line, not just at the start of the
    // file.
    QCOMPARE(text.count(QRegularExpression(QStringLiteral("^\\s*\\d{6}\\s"), QRegularExpression::MultilineOption)), 150);
}

void ReportExportsTest::rtfFile()
{
    const ReportDocument document = renderReport(stockLayout(manyStockRows(150)));
    const QString path = dir_.filePath(QStringLiteral("estoque.rtf"));
    exportDocument(document, ExportFormat::Rtf, path);
    const QByteArray rtf = readAll(path);
    QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    // Escaped braces are text, so they are taken off before the group braces are compared. Unequal
    // counts would mean a group left open or closed twice.
    QCOMPARE(rtf.count('{') - rtf.count("\\{"), rtf.count('}') - rtf.count("\\}"));
    QVERIFY(rtf.trimmed().endsWith('}'));
    // Breaks stand between pages, so n pages have n - 1. The line feed in the pattern keeps out
    // longer control words that begin the same way.
    QCOMPARE(rtf.count("\\page\n"), document.pageCount() - 1);
    QVERIFY(rtf.contains("P\\'e1gina 1"));
    // RTF measures in twips, 1440 to the inch: 12240 x 15840 is 8.5 x 11 inches, letter paper.
    QVERIFY(rtf.contains("\\paperw12240\\paperh15840"));
    // The texts in page and line order.
    const qsizetype title = rtf.indexOf("Controle de Zelmar - Estoque");
    const qsizetype firstRow = rtf.indexOf("000000");
    const qsizetype lastRow = rtf.indexOf("000149");
    const qsizetype total = rtf.indexOf("TOTAL GERAL");
    // Only the title needs the test against -1, since each later position has to be greater than
    // the one before.
    QVERIFY(title >= 0 && title < firstRow && firstRow < lastRow && lastRow < total);
    // Only ASCII in the file: everything else is escaped.
    QVERIFY(std::all_of(rtf.begin(), rtf.end(), [](char c) { return uchar(c) < 0x80; }));
}

void ReportExportsTest::rtfEscapes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("rtf");
    QTest::newRow("plain") << "TOTAL 12,50" << QByteArray("TOTAL 12,50");
    QTest::newRow("accents") << "Relatório Balanço ÇÃ" << QByteArray("Relat\\'f3rio Balan\\'e7o \\'c7\\'c3");
    QTest::newRow("braces and backslash") << "{a}\\b" << QByteArray("\\{a\\}\\\\b");
    QTest::newRow("euro and dash in cp1252") << "€ – “x”" << QByteArray("\\'80 \\'96 \\'93x\\'94");
    // Omega is U+03A9, which is 937 in decimal. The question mark is what a reader without Unicode
    // support shows instead.
    QTest::newRow("outside cp1252") << "Ω" << QByteArray("\\u937?");
}

void ReportExportsTest::rtfEscapes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, rtf);
    QCOMPARE(rtfEscaped(text), rtf);
}

void ReportExportsTest::nonWritableFolder_data()
{
    QTest::addColumn<ExportFormat>("format");
    QTest::newRow("pdf") << ExportFormat::Pdf;
    QTest::newRow("text") << ExportFormat::Text;
    QTest::newRow("rtf") << ExportFormat::Rtf;
    QTest::newRow("spreadsheet") << ExportFormat::Spreadsheet;
}

void ReportExportsTest::nonWritableFolder()
{
    QFETCH(ExportFormat, format);
    ReadOnlyFolder folder;
    // A superuser, for one, can write whatever the permission bits say, and the export would then
    // rightly succeed.
    if (!folder.isReadOnly())
        QSKIP("this system cannot make a folder read-only for the test user");
    const QString path = folder.filePath(QStringLiteral("relatorio.") + exportSuffix(format));
    try {
        exportDocument(sample_, format, path);
        // Reached only if nothing was thrown. QFAIL records the failure and returns from the test.
        QFAIL("the export did not fail");
    } catch (const ZelmarError& error) {
        QVERIFY2(error.text().startsWith(QStringLiteral("Não foi possível salvar o arquivo\n")), qPrintable(error.text()));
        QVERIFY(error.text().contains(path));
    }
    // A failed export must not leave an empty or partial file under the requested name.
    QVERIFY(!QFile::exists(path));
}

void ReportExportsTest::folderThatIsAFile()
{
    // A regular file takes the place of the folder, so no path below it can be created, whatever
    // rights the user has.
    const QString blocker = dir_.filePath(QStringLiteral("arquivo"));
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("anterior");
    file.close();
    for (const ExportFormat format : {ExportFormat::Pdf, ExportFormat::Text, ExportFormat::Rtf, ExportFormat::Spreadsheet}) {
        QVERIFY_THROWS_EXCEPTION(ZelmarError, exportDocument(sample_, format, blocker + QStringLiteral("/relatorio")));
        // The file in the way has to keep its old contents after each failed format.
        QCOMPARE(readAll(blocker), QByteArray("anterior"));
    }
}

// The same four formats serve both tests, so a format added there is covered here too.
void ReportExportsTest::newFilesAreReadableByTheGroup_data() { nonWritableFolder_data(); }

void ReportExportsTest::newFilesAreReadableByTheGroup()
{
    QFETCH(ExportFormat, format);
    // The umask belongs to the whole process, so the old one is kept to be put back. With 022 a
    // new file gets 0666 less 022 = 0644: the owner reads and writes, the others read. The
    // comparison drops the User flags, which describe whoever runs the test.
    const mode_t before = ::umask(022);
    const QString path = dir_.filePath(QStringLiteral("permissoes.") + exportSuffix(format));
    // Writing over an existing file could keep its old permissions, so the export has to start
    // without one.
    QFile::remove(path);
    exportDocument(sample_, format, path);
    ::umask(before);
    // Like a document the user creates: 0666 less the umask.
    QCOMPARE(int(QFileInfo(path).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser)),
             int(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
}

ZELMAR_TEST_MAIN(ReportExportsTest)
#include "tst_report_exports.moc"
