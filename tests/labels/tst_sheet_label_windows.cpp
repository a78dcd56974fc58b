/*
 * Drives the two sheet label windows and their geometry buttons from the outside, through widgets
 * looked up by object name, and checks what reaches the preview, the PDF and the operator's
 * messages. A test fills a TestApp with products, builds the window on its context, sets the
 * controls and presses the preview button. Dialogs that open on the way are met by handlers in
 * app.dialogs, which have to be registered before the press that opens them. The rendered document
 * is then scanned and compared with the expected codes.
 */
#include "labels/LabelFixtures.h"
#include "labels/UnitAjuEti1.h"
#include "labels/UnitAjuEti2.h"
#include "labels/UnitEtiqsimples.h"
#include "labels/UnitEtiqueta.h"
#include "support/TestMain.h"
#include "support/WindowDriver.h"
#include "ui/RadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

using namespace zelmar;
using namespace zelmar::reports;
using namespace zelmar::test;

namespace {

QStringList comboItems(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

QStringList copiesOf(const QStringList& codes, int times)
{
    QStringList labels;
    for (const QString& code : codes)
        for (int i = 0; i < times; ++i)
            labels << code;
    return labels;
}

} // namespace

class SheetLabelWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // pdftotext is needed besides the scanner because the saved PDF is checked for its names
        // and prices as well as its bars.
        if (!hasProgram(QStringLiteral("zbarimg")) || !hasProgram(QStringLiteral("pdftotext")))
            QSKIP("zbarimg and pdftotext are needed");
    }

    void largeWindowOpensOnTheWholeRange()
    {
        TestApp app;
        addLabelProducts(app, 3);
        // The window is never shown in this test, so the values read below have to be in place
        // once the constructor is done.
        TFormEtiqueta window(app.context);
        QCOMPARE(window.windowTitle(), QStringLiteral("Etiquetas Codigo de Barra"));
        QCOMPARE(boxText(window, QStringLiteral("Edit1")), QStringLiteral("000011"));
        QCOMPARE(boxText(window, QStringLiteral("Edit2")), QStringLiteral("000033"));
        QCOMPARE(box<RadioGroup>(window, QStringLiteral("RadioGroup1"))->itemText(), QStringLiteral("4 p/linha"));
        const auto* copies = box<QComboBox>(window, QStringLiteral("ComboBox1"));
        QCOMPARE(copies->currentText(), QStringLiteral("01 de cada"));
        // After the first entry the list goes up by the four labels of a row: entry n stands for 4
        // * n copies, so entry 15, the sixteenth and last, reads 60.
        QCOMPARE(comboItems(copies).mid(0, 3), (QStringList{"01 de cada", "04 de cada", "08 de cada"}));
        QCOMPARE(comboItems(copies).last(), QStringLiteral("60 de cada"));
        QCOMPARE(copies->count(), 16);
        QVERIFY(!box<QCheckBox>(window, QStringLiteral("CheckBox1"))->isChecked());
        QVERIFY(!box<QLabel>(window, QStringLiteral("Image1"))->pixmap().isNull());
        // The picture on the window is a real barcode that the scanner can read. The text before
        // the colon is the symbology name zbarimg puts in front of its data.
        QCOMPARE(scanImage(box<QLabel>(window, QStringLiteral("Image1"))->pixmap().toImage()),
                 QStringList{QStringLiteral("CODE-39:1234567")});
    }

    void largeLabelsPreviewAndSaveAsPdf_data()
    {
        QTest::addColumn<int>("copiesEntry");
        // This is the index in the radio group, counted from 0, so 3 selects "4 p/linha" and 1
        // selects "2 p/linha".
        QTest::addColumn<int>("perLine");
        QTest::addColumn<bool>("prices");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("04 de cada, 4 p/linha") << 1 << 3 << false << copiesOf({"000011", "000022", "000033"}, 4);
        QTest::newRow("04 de cada, 2 p/linha") << 1 << 1 << true << copiesOf({"000011", "000022", "000033"}, 2);
        QTest::newRow("01 de cada, 3 p/linha") << 0 << 2 << true << QStringList{"000011", "000022", "000033"};
        // Three products at two a line make two rows, and the free cell of the second repeats
        // 000033. At three a line, in the case above, the row is exactly full and nothing is
        // repeated.
        QTest::newRow("01 de cada, 2 p/linha") << 0 << 1 << false << QStringList{"000011", "000022", "000033", "000033"};
    }
    void largeLabelsPreviewAndSaveAsPdf()
    {
        QFETCH(int, copiesEntry);
        QFETCH(int, perLine);
        QFETCH(bool, prices);
        QFETCH(QStringList, labels);
        TestApp app;
        addLabelProducts(app, 3);
        TFormEtiqueta window(app.context);
        window.show();
        box<RadioGroup>(window, QStringLiteral("RadioGroup1"))->setItemIndex(perLine);
        box<QComboBox>(window, QStringLiteral("ComboBox1"))->setCurrentIndex(copiesEntry);
        box<QCheckBox>(window, QStringLiteral("CheckBox1"))->setChecked(prices);
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("etiquetas.pdf"));
        ReportDocument document;
        // The path given as third argument is where the PDF read back below is found, so one run
        // covers both the preview and the saved file.
        keepPreview(app, document, pdf);
        click(window, QStringLiteral("BitBtn2"));
        QCOMPARE(app.dialogs.errors(), QStringList());
        QCOMPARE(app.dialogs.messages(), QStringList());
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(scanLabels(document), code39Reads(labels));
        // The price of 000022 follows its code when prices are wanted; 000011 and 000033 cost nothing.
        const QString text = pdfText(pdf);
        // One comparison covers both settings: the text must be there when prices are wanted and
        // missing when they are not.
        QCOMPARE(text.contains(QStringLiteral("000022 - R$ 5,00")), prices);
        QVERIFY(!text.contains(QStringLiteral("000011 - R$")));
        QCOMPARE(int(text.count(QStringLiteral("PRODUTO NUMERO"))), int(labels.size()));
        // The bars in the PDF are checked more loosely than those of the document: at least one
        // must be read and each read must be an expected code, but a missed one does not fail the
        // test. The number of labels in the PDF is covered by counting the names.
        QList<QStringList> pages = scanPdf(pdf);
        QCOMPARE(pages.size(), 1);
        QVERIFY(!pages.first().isEmpty());
        for (const QString& read : pages.first())
            QVERIFY2(labels.contains(read.mid(QStringLiteral("CODE-39:").size())), qPrintable(read));
        // The sheet ends 20 pixels below its last row.
        const int rows = copiesEntry > 0 ? 3 * copiesEntry : int((3 + perLine) / (perLine + 1));
        // For entry 0 the row count is 3 divided by the labels per line, rounded up: index 1 gives
        // (3 + 1) / 2 = 2 rows, index 2 gives (3 + 2) / 3 = 1. Two rows make 7 mm plus 2 * 71 + 20
        // = 162 pixels. No geometry file is written here, so 7 and 71 are what the window uses
        // without one from the test.
        QCOMPARE_LT(qAbs(document.paperSize.height() - (7 + (rows * 71 + 20) * kMmPerPixel)), 0.01);
    }

    void largeLabelsUseTheGeometryFile()
    {
        TestApp app;
        addLabelProducts(app, 1);
        QFile file(app.settings.filePath(QStringLiteral("etiqueta1.INI")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The lines are, in order, the row pitch, the four column edges and the top margin. The
        // second is 20, which puts the first column where the check on x below expects it.
        file.write("80\r\n20\r\n190\r\n370\r\n550\r\n9\r\n");
        // Closing writes out what QFile still buffers; the window must find the complete file.
        file.close();
        TFormEtiqueta window(app.context);
        window.show();
        ReportDocument document;
        keepPreview(app, document);
        click(window, QStringLiteral("BitBtn2"));
        // Points into document, which must not change while the pointer is in use. The first text
        // on the page is the name of the first label, so its position shows the first column and
        // the top margin.
        const PageItem* name = nullptr;
        for (const PageItem& item : document.pages.front().items)
            if (item.kind == ItemKind::Text && !name)
                name = &item;
        QVERIFY(name);
        QCOMPARE_LT(qAbs(name->x - (10 + 20 * kMmPerPixel)), 0.01);
        QCOMPARE_LT(qAbs(name->y - (9 + 3.2)), 0.01);
        // Lines 7 and 8 are missing: the text takes the layout's 7 points.
        QCOMPARE(document.fonts.at(name->style).pixelSize, 7 * 96 / 72.0);
    }

    void leavingARangeBoxWritesSixDigits()
    {
        TestApp app;
        addLabelProducts(app, 3);
        TFormEtiqueta window(app.context);
        QVERIFY(showActive(window));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Edit1"));
        // Selecting the whole text first makes the typed code replace the shown one, so this test
        // does not depend on what the box selects when it gets the focus.
        pressKeyOnFocus(Qt::Key_A, Qt::ControlModifier);
        typeOnFocus(QStringLiteral("22"));
        pressEnterOnFocus();
        QCOMPARE(boxText(window, QStringLiteral("Edit1")), QStringLiteral("000022"));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Edit2"));
        pressKeyOnFocus(Qt::Key_A, Qt::ControlModifier);
        // The blanks must go before the number is padded, or the box would not end up with six
        // digits.
        typeOnFocus(QStringLiteral(" 33 "));
        pressEnterOnFocus();
        QCOMPARE(boxText(window, QStringLiteral("Edit2")), QStringLiteral("000033"));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("BitBtn2"));
        ReportDocument document;
        keepPreview(app, document);
        pressEnterOnFocus();
        // The range 000022 to 000033 holds two products, and the default of four a line repeats
        // the second in the two free cells.
        QCOMPARE(scanLabels(document), code39Reads({"000022", "000033", "000033", "000033"}));
        QCOMPARE(window.result(), int(QDialog::Accepted));
    }

    void codesTheBarcodeCannotHoldAreRefusedNamingTheProduct()
    {
        TestApp app;
        addLabelProducts(app, 2);
        // This code sorts between 000011 and 000022, so it falls inside the range the window opens
        // on and no box needs to be changed.
        addProduct(app, {{QStringLiteral("CODIGO"), QStringLiteral("000012_a")}, {QStringLiteral("NOME"), QStringLiteral("CANETA AZUL")}});
        TFormEtiqueta window(app.context);
        window.show();
        click(window, QStringLiteral("BitBtn2"));
        QCOMPARE(app.dialogs.messages().size(), 1);
        // The message names the code, the product and the characters that cannot be encoded, in
        // the order they stand in the code. The digits before them are not listed.
        QVERIFY2(app.dialogs.messages().first().contains(QStringLiteral("000012_a - CANETA AZUL: \"_a\"")),
                 qPrintable(app.dialogs.messages().first()));
        // No window may have opened, which means the refusal came before the preview.
        QCOMPARE(app.dialogs.count(ScriptedDialogs::Kind::Window), 0);
        QVERIFY(window.isVisible());
        // The window stays open with its button enabled, so the operator can change the range and
        // try again.
        QVERIFY(box<QAbstractButton>(window, QStringLiteral("BitBtn2"))->isEnabled());
    }

    void anEmptyRangeIsSaid()
    {
        TestApp app;
        addLabelProducts(app, 2);
        TFormEtiqsimples window(app.context);
        window.show();
        // Both ends lie above the products' codes, 000011 and 000022, so the range is well formed
        // but finds nothing.
        typeInto(window, QStringLiteral("Edit1"), QStringLiteral("900000"));
        typeInto(window, QStringLiteral("Edit2"), QStringLiteral("999999"));
        click(window, QStringLiteral("BitBtn2"));
        QCOMPARE(app.dialogs.messages().size(), 1);
        QVERIFY(app.dialogs.messages().first().startsWith(QStringLiteral("Nenhum produto")));
        QVERIFY(window.isVisible());
    }

    void geometryButtonsOpenTheirWindows()
    {
        TestApp app;
        addLabelProducts(app, 1);
        QStringList opened;
        // Registered twice because two windows are going to open, one for each click below. The
        // titles are collected in opening order, which shows that each button leads to its own
        // window.
        app.dialogs.onWindow([&](QDialog& dialog) { opened << dialog.windowTitle(); });
        app.dialogs.onWindow([&](QDialog& dialog) { opened << dialog.windowTitle(); });
        TFormEtiqueta large(app.context);
        click(large, QStringLiteral("BitBtn3"));
        TFormEtiqsimples simple(app.context);
        click(simple, QStringLiteral("BitBtn3"));
        QCOMPARE(opened, (QStringList{".: Ajustar Etiqueta :.", ".: Ajusta Etiqueta :."}));
    }

    void simpleWindowOpensOnTheWholeRange()
    {
        TestApp app;
        addLabelProducts(app, 4);
        TFormEtiqsimples window(app.context);
        QCOMPARE(window.windowTitle(), QStringLiteral(".: Etiquetas Simples"));
        QCOMPARE(boxText(window, QStringLiteral("Edit1")), QStringLiteral("000011"));
        QCOMPARE(boxText(window, QStringLiteral("Edit2")), QStringLiteral("000044"));
        const auto* copies = box<QComboBox>(window, QStringLiteral("ComboBox1"));
        // The step is five here, the labels in a row: entry n stands for 5 * n copies, and entry
        // 13, the fourteenth, gives 65.
        QCOMPARE(comboItems(copies).mid(0, 3), (QStringList{"01 de cada", "05 de cada", "10 de cada"}));
        QCOMPARE(comboItems(copies).last(), QStringLiteral("65 de cada"));
        QCOMPARE(copies->count(), 14);
    }

    void simpleLabelsPreviewFiveAcross_data()
    {
        QTest::addColumn<int>("copiesEntry");
        QTest::addColumn<QString>("lastCode");
        // Two rows are expected each time, reached in different ways: 7 products over 5 cells
        // rounded up, 2 products with one row each, and 1 product with two rows.
        QTest::addColumn<int>("tableRows");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("01 de cada over 7")
            << 0 << "000077" << 2
            << QStringList{"000011", "000022", "000033", "000044", "000055", "000066", "000077", "000077", "000077", "000077"};
        QTest::newRow("05 de cada over 2") << 1 << "000022" << 2 << copiesOf({"000011", "000022"}, 5);
        QTest::newRow("10 de cada over 1") << 2 << "000011" << 2 << copiesOf({"000011"}, 10);
    }
    void simpleLabelsPreviewFiveAcross()
    {
        QFETCH(int, copiesEntry);
        QFETCH(QString, lastCode);
        QFETCH(int, tableRows);
        QFETCH(QStringList, labels);
        TestApp app;
        addLabelProducts(app, 7);
        TFormEtiqsimples window(app.context);
        QVERIFY(showActive(window));
        box<QComboBox>(window, QStringLiteral("ComboBox1"))->setCurrentIndex(copiesEntry);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Edit1"));
        // Enter with nothing typed keeps 000011 as the start of the range and moves on, so only
        // the last code differs between the cases.
        pressEnterOnFocus();
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Edit2"));
        pressKeyOnFocus(Qt::Key_A, Qt::ControlModifier);
        typeOnFocus(lastCode);
        pressEnterOnFocus();
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("BitBtn2"));
        ReportDocument document;
        int gridRows = 0;
        // Written out here because the test also wants the row count of the window's table while
        // the preview is open. The locals are captured by reference, which holds since the handler
        // runs within the key press below.
        app.dialogs.onWindow([&](QDialog& dialog) {
            // The cast is to a reference, so a window of another class throws std::bad_cast and
            // cannot pass for a preview.
            document = dynamic_cast<ReportPreview&>(dialog).document();
            gridRows = window.labelTable().rowCount();
        });
        pressEnterOnFocus();
        QCOMPARE(gridRows, tableRows);
        QCOMPARE(scanLabels(document), code39Reads(labels));
        // The price stays in the table, off the labels.
        QCOMPARE(document.pageTexts(0).filter(QStringLiteral("$")), QStringList());
        // Product 000011 costs 0, and the simple price text still writes it out. The table
        // therefore holds a price that the check above did not find on the page.
        QCOMPARE(window.labelTable().row(0).cells[0].price, QStringLiteral("$ 0,00"));
        QCOMPARE(window.result(), int(QDialog::Accepted));
    }
};

ZELMAR_TEST_MAIN(SheetLabelWindowsTest)
#include "tst_sheet_label_windows.moc"
