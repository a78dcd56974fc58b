/*
 * Drives the label window TFormEtiqueta2 as an operator would, by keys and clicks, and checks what
 * it shows, previews and refuses. Products go into the TestApp before the window is built, because
 * the window fills its range boxes from them on construction. The preview test judges the labels
 * by reading them back: keepPreview delivers the report document and a PDF, whose barcodes and
 * texts are compared with the chosen codes and names. Secondary windows and messages pass through
 * app.dialogs, so a handler for one has to be registered before the key or click that opens it.
 */
#include "labels/LabelFixtures.h"
#include "labels/UnitEtiqueta2.h"
#include "support/TestMain.h"
#include "support/WindowDriver.h"

#include <QLabel>
#include <QPrinterInfo>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace zelmar;
using namespace zelmar::reports;
using namespace zelmar::test;

namespace {

// Forty characters, five more than a label prints. The first 35 end in "E CAS" and the first 36 in
// "E CAST", so finding the one and not the other proves where the name is cut.
const QString kLongName = QStringLiteral("CHOCOLATE AO LEITE COM AVELAS E CASTANHA");

// The update has no WHERE clause, so whichever row of EMPRESA the label reads carries the name.
void nameTheCompany(TestApp& app, const QString& name)
{
    app.exec(QStringLiteral("UPDATE EMPRESA SET EMPRESA = :E"), {{QStringLiteral("E"), name}});
}

} // namespace

class ThermalLabelWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A skip raised in initTestCase skips the whole class, so no test runs without the two
        // tools.
        if (!hasProgram(QStringLiteral("zbarimg")) || !hasProgram(QStringLiteral("pdftotext")))
            QSKIP("zbarimg and pdftotext are needed");
    }

    void opensOnTheWholeRangeWithTheSample()
    {
        TestApp app;
        addLabelProducts(app, 3);
        // Declared after app, the window is destroyed first, while the context it was given still
        // exists.
        TFormEtiqueta2 window(app.context);
        QCOMPARE(window.windowTitle(), QStringLiteral("Etiquetas Codigo de Barra / Impressora ARGOX"));
        QCOMPARE(boxText(window, QStringLiteral("Edit1")), QStringLiteral("000011"));
        QCOMPARE(boxText(window, QStringLiteral("Edit2")), QStringLiteral("000033"));
        QCOMPARE(boxText(window, QStringLiteral("Edit3")), QStringLiteral("1"));
        // The sample as the drawing routine makes it, four pixels a module on a white sheet.
        const QImage sample = box<QLabel>(window, QStringLiteral("Image2"))->pixmap().toImage();
        // The extra 160 by 80 pixels leave a white margin of 80 at each side and 40 above and
        // below, which the drawing offset (80, 40) centres. A scanner needs that quiet zone to
        // find where the bars begin.
        QImage sheet(sample.width() * 4 + 160, sample.height() * 4 + 80, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        // The fast transformation repeats pixels without blending them, so bar edges stay sharp.
        // The painter is a temporary and finishes at the end of this statement, before the sheet
        // is scanned.
        QPainter(&sheet).drawImage(80, 40, sample.scaled(sample.size() * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        QCOMPARE(scanImage(sheet), QStringList{QStringLiteral("EAN-13:7891234567895")});
    }

    // A refused key is not ignored but typed as a zero: "2 ," gives 2, then 0 for the blank and 0
    // for the comma, so 200. Backspace counts as such a key too and turns 4 into 40 instead of
    // erasing it.
    void quantityTakesDigitsAndEntersZeroForAnyOtherKey_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("backspace");
        QTest::addColumn<QString>("shown");
        QTest::newRow("digits") << "12" << false << "12";
        QTest::newRow("a letter") << "a" << false << "0";
        QTest::newRow("a digit and a letter") << "3x" << false << "30";
        QTest::newRow("a blank and a comma") << "2 ," << false << "200";
        QTest::newRow("backspace") << "4" << true << "40";
    }
    void quantityTakesDigitsAndEntersZeroForAnyOtherKey()
    {
        QFETCH(QString, typed);
        QFETCH(bool, backspace);
        QFETCH(QString, shown);
        TestApp app;
        addLabelProducts(app, 1);
        TFormEtiqueta2 window(app.context);
        QVERIFY(showActive(window));
        // Two Enters walk the focus from Edit1 over Edit2 to the quantity.
        pressEnterOnFocus();
        pressEnterOnFocus();
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Edit3"));
        // The box opens with 1, which has to go before typing. Delete clears it, since Backspace
        // would enter a zero.
        pressKeyOnFocus(Qt::Key_A, Qt::ControlModifier);
        pressKeyOnFocus(Qt::Key_Delete);
        typeOnFocus(typed);
        if (backspace)
            pressKeyOnFocus(Qt::Key_Backspace);
        QCOMPARE(boxText(window, QStringLiteral("Edit3")), shown);
    }

    void keyboardJourneyPreviewsThatManyCopiesOfEachLabel()
    {
        TestApp app;
        addLabelProducts(app, 3);
        // Code 000023 falls between the fixture's 000022 and 000033, so the range typed below
        // holds two of the four products.
        addProduct(app, {{QStringLiteral("CODIGO"), QStringLiteral("000023")}, {QStringLiteral("NOME"), kLongName}});
        nameTheCompany(app, QStringLiteral("MERCEARIA E EMPORIO SAO JORGE LTDA"));
        TFormEtiqueta2 window(app.context);
        QVERIFY(showActive(window));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Edit1"));
        pressKeyOnFocus(Qt::Key_A, Qt::ControlModifier);
        typeOnFocus(QStringLiteral("000022"));
        pressEnterOnFocus();
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Edit2"));
        pressKeyOnFocus(Qt::Key_A, Qt::ControlModifier);
        typeOnFocus(QStringLiteral("000023"));
        pressEnterOnFocus();
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Edit3"));
        pressKeyOnFocus(Qt::Key_A, Qt::ControlModifier);
        typeOnFocus(QStringLiteral("2"));
        pressEnterOnFocus();
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("BitBtn2"));
        pressKeyOnFocus(Qt::Key_Tab);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("BitBtn3"));
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("argox.pdf"));
        ReportDocument document;
        // Registered before Enter is pressed, as the preview opens during that key press.
        keepPreview(app, document, pdf);
        pressEnterOnFocus();
        QCOMPARE(app.dialogs.errors(), QStringList());
        QCOMPARE(document.paperSize, QSizeF(110.3, 63.5));
        // Two products times two copies make four pages, the copies of one product following each
        // other.
        QCOMPARE(document.pageCount(), 4);
        const QStringList codes{"000022", "000022", "000023", "000023"};
        for (int page = 0; page < document.pageCount(); ++page) {
            QCOMPARE(scanEachBarcode(document, page, 8), code39Reads({codes[page]}));
            QVERIFY(document.pageTexts(page).contains(QStringLiteral("MERCEARIA E EMPORIO SAO J")));
        }
        // Page index 2 is the first label of 000023, the product with the long name.
        QVERIFY(document.pageTexts(2).contains(kLongName.left(35)));
        // The preview leaves the window open for the print, the focus back on its button: Enter previews again.
        QVERIFY(window.isVisible());
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("BitBtn3"));
        pressEnterOnFocus();
        QVERIFY(window.isVisible());
        // One window for each of the two previews.
        QCOMPARE(app.dialogs.count(ScriptedDialogs::Kind::Window), 2);
        const QList<QSizeF> sizes = pdfPageSizes(pdf);
        QCOMPARE(sizes.size(), 4);
        // Millimetres become points through 25.4 mm and 72 points to the inch: 110.3 mm is about
        // 312.7 points and 63.5 mm is 180. A difference below one point is allowed for rounding.
        QCOMPARE_LT(qAbs(sizes.first().width() - 110.3 / 25.4 * 72), 1.0);
        QCOMPARE_LT(qAbs(sizes.first().height() - 63.5 / 25.4 * 72), 1.0);
        QList<QStringList> pages = scanPdf(pdf);
        QCOMPARE(pages, (QList<QStringList>{code39Reads({"000022"}), code39Reads({"000022"}), code39Reads({"000023"}),
                                            code39Reads({"000023"})}));
        const QString text = pdfText(pdf);
        QVERIFY(text.contains(kLongName.left(35)));
        QVERIFY(!text.contains(kLongName.left(36)));
    }

    // The refusal has to come before the preview, hence the count of zero windows besides the
    // message.
    void aZeroQuantityIsRefused()
    {
        TestApp app;
        addLabelProducts(app, 1);
        TFormEtiqueta2 window(app.context);
        window.show();
        typeInto(window, QStringLiteral("Edit3"), QStringLiteral("0"));
        click(window, QStringLiteral("BitBtn3"));
        QCOMPARE(app.dialogs.messages(), QStringList{QStringLiteral("Informe a quantidade de etiquetas de cada produto: 1 ou mais.")});
        QCOMPARE(app.dialogs.count(ScriptedDialogs::Kind::Window), 0);
    }

    void searchButtonsPutThePickedCodeInTheRange()
    {
        TestApp app;
        addLabelProducts(app, 3);
        TFormEtiqueta2 window(app.context);
        window.show();
        // Builds a handler that selects the row whose first column equals the code. The inner
        // lambda copies the code, because it runs later, during the click, when the argument is
        // already gone.
        const auto pick = [](const QString& code) {
            return [code](QDialog& search) {
                auto* grid = box<QTableView>(search, QStringLiteral("DBGrid1"));
                for (int row = 0; row < grid->model()->rowCount(); ++row)
                    if (grid->model()->index(row, 0).data().toString() == code)
                        grid->setCurrentIndex(grid->model()->index(row, 0));
            };
        };
        app.dialogs.onWindow(pick(QStringLiteral("000022")));
        click(window, QStringLiteral("SpeedButton1"));
        QCOMPARE(boxText(window, QStringLiteral("Edit1")), QStringLiteral("000022"));
        // This end code lies below the start code 000022: the window takes it as picked and does
        // not reorder the range.
        app.dialogs.onWindow(pick(QStringLiteral("000011")));
        click(window, QStringLiteral("SpeedButton2"));
        QCOMPARE(boxText(window, QStringLiteral("Edit2")), QStringLiteral("000011"));
    }

    void printingWithoutAPrinterSaysSoAndStaysOpen()
    {
        // The error can only be provoked where no default printer exists; elsewhere the click
        // would really print.
        if (!QPrinterInfo::availablePrinters().isEmpty() && !QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this system has a default printer");
        TestApp app;
        addLabelProducts(app, 1);
        TFormEtiqueta2 window(app.context);
        window.show();
        click(window, QStringLiteral("BitBtn2"));
        QCOMPARE(app.dialogs.errors().size(), 1);
        QVERIFY(app.dialogs.errors().first().startsWith(QStringLiteral("Nenhuma impressora padrão disponível.")));
        QVERIFY(window.isVisible());
        // The print button has to be usable again after the error, so that the operator can retry.
        QVERIFY(box<QAbstractButton>(window, QStringLiteral("BitBtn2"))->isEnabled());
    }
};

ZELMAR_TEST_MAIN(ThermalLabelWindowTest)
#include "tst_thermal_label_window.moc"
