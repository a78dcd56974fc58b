/*
 * Renders the product lists and the two address lists from small fixed rows and checks what lands
 * on the first page. The tests pass a layout name to layoutOf, give the result to renderReport,
 * and look up texts, positions or drawn lines in the document. The rows fill only some fields, so
 * the same data shows how set and unset values print. The last test writes each document in the
 * formats its layout offers and reads the PDF back as text.
 */
#include "reports/definitions/AddressListLayout.h"
#include "reports/definitions/CountSheetLayout.h"
#include "reports/definitions/ExpiredValidityLayout.h"
#include "reports/definitions/GeneralListLayout.h"
#include "reports/definitions/MinimumStockLayout.h"
#include "reports/definitions/SalePriceLayout.h"
#include "reports/engine/ReportExport.h"
#include "reports/engine/ReportFonts.h"
#include "reports/engine/ReportRenderer.h"
#include "SampleReport.h"
#include "support/ListingFixtures.h"
#include "support/TestMain.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

using namespace zelmar;
using namespace zelmar::reports;
using namespace zelmar::test;

namespace {

// Sets what the rows have in common. Fields not set later keep their defaults, and an unset price
// or minimum prints no text instead of a 0.
ListedProduct product(const QString& code, const QString& name, const QString& group)
{
    ListedProduct p;
    p.code = code;
    p.name = name;
    p.group = group;
    p.unit = "UN";
    return p;
}

// The rows run 000003, 000002, 000001 and LAMPADA, CANO, TORNEIRA, which is neither code nor name
// order, so a layout that sorted them itself would be noticed. The last two share a group and
// stand next to each other.
std::vector<ListedProduct> twoGroups()
{
    std::vector<ListedProduct> rows{product("000003", "LAMPADA", "000001"), product("000002", "CANO", "000002"),
                                    product("000001", "TORNEIRA", "000002")};
    rows[0].sale = 6;
    rows[0].reference = "L-3";
    rows[1].minimum = 4;
    // General stock and stock differ, 1.5 against 12.5, so a list that printed the wrong one would
    // fail: the minimum list expects 1,5 and the count sheet 12,5.
    rows[1].generalStock = 1.5;
    rows[1].cost = 5.25;
    rows[1].stock = 12.5;
    rows[1].location = "A1";
    rows[1].supplier = "4";
    rows[2].validity = QDate(2026, 12, 1);
    rows[2].stock = 3;
    return rows;
}

// Two partners are the fewest that let the distance between address blocks be measured.
std::vector<AddressRow> partners()
{
    return {{"3", "MARIA", "RUA B, 2", "SALVADOR", "BA", "40000-000", "12.345.678/0001-90", "123456", "71 3333-0000", "71 3333-0001"},
            {"12", "ANTONIO", "AV C, 9", "FEIRA", "BA", "44000-000", "", "", "75 3222-1111", ""}};
}

// Turns the names used in the data rows into layouts. A name that matches none of the tests below
// gives the address list, for suppliers unless it is "clients".
ReportLayout layoutOf(const QString& name)
{
    // Only group 1 has a name, and it has to be found from the text "000001"; group 000002 has
    // none and prints "-".
    const GroupNames groups({{1, "ELETRICA"}});
    if (name == "general")
        return generalListLayout(twoGroups(), groups, kHeader);
    if (name == "sale")
        return salePriceLayout(twoGroups(), groups, kHeader);
    if (name == "minimum")
        return minimumStockLayout(twoGroups(), kHeader);
    if (name == "count")
        return countSheetLayout(twoGroups(), kHeader);
    if (name == "validity")
        return expiredValidityLayout(twoGroups(), kHeader);
    return addressListLayout(partners(), name == "clients" ? AddressBook::Clients : AddressBook::Suppliers, kHeader);
}

} // namespace

class ProductListLayoutsTest : public QObject {
    Q_OBJECT

private slots:
    // QTest calls this once before the other tests, so the documents they render use the
    // substituted fonts.
    void initTestCase() { installReportFontSubstitutions(); }

    void lines_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("anchor"); // a text of the line
        // Everything on the anchor's line, in order, so an extra text fails the case just as a
        // missing one does.
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("general: title") << "general" << "Controle de Zelmar - Listagem Geral dos Produtos"
                                        << QStringList{"Controle de Zelmar - Listagem Geral dos Produtos"};
        QTest::newRow("general: named group") << "general" << "ELETRICA"
                                              << QStringList{"CENTRO DE CUSTO : ", "000001", "ELETRICA"};
        QTest::newRow("general: detail") << "general" << "CANO" << QStringList{"000002", "CANO", "UN"};
        // The anchor has to match a whole text: the title higher up also contains a "-", and a
        // partial match would stop there.
        QTest::newRow("general: unknown group") << "general" << "-" << QStringList{"CENTRO DE CUSTO : ", "000002", "-"};
        QTest::newRow("sale: detail") << "sale" << "LAMPADA" << QStringList{"000003", "L-3", "LAMPADA", "UN", "6,00"};
        QTest::newRow("sale: unset price prints empty") << "sale" << "CANO" << QStringList{"000002", "CANO", "UN"};
        QTest::newRow("minimum: unset values print empty") << "minimum" << "TORNEIRA" << QStringList{"000001", "TORNEIRA", "UN"};
        QTest::newRow("minimum: detail") << "minimum" << "CANO" << QStringList{"000002", "CANO", "UN", "1,5", "4", "5,25"};
        // Supplier and minimum are both 4 but print differently: the supplier is a text and stays
        // "4", the minimum is a number with one decimal, "4,0".
        QTest::newRow("count: detail") << "count" << "CANO" << QStringList{"000002", "CANO", "A1", "UN", "4", "4,0", "12,5"};
        // "000001" is the first group and also the code of TORNEIRA; the heading comes first on
        // the page and is the one expected.
        QTest::newRow("count: group") << "count" << "000001" << QStringList{"CENTRO DE CUSTO : ", "000001"};
        QTest::newRow("validity: detail") << "validity" << "TORNEIRA" << QStringList{"000001", "TORNEIRA", "UN", "01/12/26", "3,0"};
        QTest::newRow("clients: header") << "clients" << "EMPRESA" << QStringList{"EMPRESA", "LOJA DO ZÉ", "DATA", "16/12/26"};
        QTest::newRow("clients: first line") << "clients" << "MARIA" << QStringList{"3", "MARIA", "RUA B, 2"};
        QTest::newRow("clients: second line") << "clients" << "40000-000"
                                              << QStringList{"SALVADOR", "BA", "40000-000", "12.345.678/0001-90", "123456"};
        QTest::newRow("clients: third line") << "clients" << "71 3333-0000" << QStringList{"71 3333-0000", "71 3333-0001"};
        QTest::newRow("suppliers: headings") << "suppliers" << "NOME DO FORNECEDOR"
                                             << QStringList{"CODIGO", "NOME DO FORNECEDOR", "ENDEREÇO"};
    }

    void lines()
    {
        QFETCH(QString, layout);
        QFETCH(QString, anchor);
        QFETCH(QStringList, texts);
        const ReportDocument document = renderReport(layoutOf(layout));
        // Comes before yOf so that a missing anchor is reported by its text.
        QVERIFY2(findText(document, 0, anchor), qPrintable(anchor));
        QCOMPARE(textsAt(document, 0, yOf(document, anchor)), texts);
    }

    void groupsInTheOrderGiven_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::newRow("general") << "general";
        QTest::newRow("count") << "count";
        QTest::newRow("validity") << "validity";
    }

    void groupsInTheOrderGiven()
    {
        QFETCH(QString, layout);
        const ReportDocument document = renderReport(layoutOf(layout));
        const QStringList texts = document.pageTexts(0);
        // Three products give two headings, since CANO and TORNEIRA share one.
        QCOMPARE(texts.count("CENTRO DE CUSTO : "), 2);
        QVERIFY(texts.indexOf("LAMPADA") < texts.indexOf("CANO"));
        QVERIFY(texts.indexOf("CANO") < texts.indexOf("TORNEIRA"));
        // "000002" is both the second group and the code of CANO; whichever is found has to lie
        // below the only row of the first group.
        QVERIFY(yOf(document, "000002") > yOf(document, "LAMPADA"));
    }

    void addressBlocksAreThreeLines()
    {
        const ReportDocument document = renderReport(layoutOf("clients"));
        const double first = yOf(document, "MARIA");
        const double second = yOf(document, "ANTONIO");
        // Millimetres, as in the paper size: the lines of a block lie at 0, 4.2 and 8.4 and the
        // next block starts at 14.8, which leaves 6.4 after the third line.
        QCOMPARE_LT(qAbs(second - first - 14.8), kTolerance);
        QCOMPARE_LT(qAbs(yOf(document, "FEIRA") - (second + 4.2)), kTolerance);
        QCOMPARE_LT(qAbs(yOf(document, "75 3222-1111") - (second + 8.4)), kTolerance);
        // This 4.2 is measured across: the second line of a block is indented from the margin.
        QCOMPARE_LT(qAbs(findText(document, 0, "FEIRA")->x - (kMargin + 4.2)), kTolerance);
        QCOMPARE(document.paperSize, QSizeF(210, 297));
        // contains compares whole texts, so the clients' title has to stand alone and the
        // suppliers' one has to carry the program name in front, both spelled as here.
        QVERIFY(document.pageTexts(0).contains("Listegem de Clientes"));
        const ReportDocument suppliers = renderReport(layoutOf("suppliers"));
        QVERIFY(suppliers.pageTexts(0).contains("Controle de Zelmar - Listegem de Fornecedores"));
        // The suppliers' header prints the time with the date; the clients' header has the date
        // alone.
        QVERIFY(suppliers.pageTexts(0).contains("16/12/26 15:38:54"));
        QVERIFY(suppliers.pageTexts(0).contains("CNPJ"));
    }

    void handLines_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        // Offsets from the left margin. The line is 192.9 − 167.2 = 25.7 wide here and 192.9 −
        // 165.1 = 27.8 on the count sheet.
        QTest::newRow("minimum") << "minimum" << 167.2 << 192.9;
        QTest::newRow("count") << "count" << 165.1 << 192.9;
    }

    void handLines()
    {
        QFETCH(QString, layout);
        QFETCH(double, from);
        QFETCH(double, to);
        const ReportDocument document = renderReport(layoutOf(layout));
        int lines = 0;
        // Start and width must both match, so lines drawn elsewhere on the page are not counted.
        for (const PageItem& item : document.pages.at(0).items)
            if (item.kind == ItemKind::Line && qAbs(item.x - (kMargin + from)) < kTolerance
                && qAbs(item.width - (to - from)) < kTolerance)
                ++lines;
        QCOMPARE(lines, 3); // one per product
    }

    void exportsEachOfferedFormat_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("pdf");
        for (const char* name : {"general", "sale", "count", "validity", "clients", "suppliers"})
            QTest::newRow(name) << QString(name) << true;
        // The minimum list offers no PDF and so has three formats where the others have four.
        QTest::newRow("minimum") << "minimum" << false;
    }

    void exportsEachOfferedFormat()
    {
        QFETCH(QString, layout);
        QFETCH(bool, pdf);
        const ReportLayout report = layoutOf(layout);
        QCOMPARE(std::ranges::count(report.exportFormats, ExportFormat::Pdf), pdf ? 1 : 0);
        QCOMPARE(report.exportFormats.size(), pdf ? std::size_t{4} : std::size_t{3});
        QTemporaryDir dir;
        const ReportDocument document = renderReport(report);
        for (const ExportFormat format : report.exportFormats) {
            // The format's number keeps the files apart. The name has no extension, so the format
            // has to be passed to the export separately.
            const QString path = dir.filePath(QString("report%1").arg(int(format)));
            exportDocument(document, format, path);
            // size() is also 0 for a file that does not exist, so this catches an export that
            // wrote nothing at all.
            QVERIFY(QFileInfo(path).size() > 0);
            if (format != ExportFormat::Pdf)
                continue;
            QProcess pdftotext;
            // Needs the pdftotext program on the machine: waitForFinished returns false if it
            // cannot start or takes longer than 60 seconds. The "-" sends the text to standard
            // output.
            pdftotext.start("pdftotext", {"-layout", path, "-"});
            QVERIFY(pdftotext.waitForFinished(60000));
            // The address lists hold partners and no products, so they are searched for a
            // different name.
            const bool addresses = layout == "clients" || layout == "suppliers";
            QVERIFY(QString::fromUtf8(pdftotext.readAllStandardOutput()).contains(addresses ? "MARIA" : "CANO"));
        }
    }
};

ZELMAR_TEST_MAIN(ProductListLayoutsTest)
#include "tst_product_list_layouts.moc"
