/*
 * Checks how label positions are read from a geometry file, shown in the adjustment windows and
 * written back. The layout and the windows read the same file but fill gaps differently:
 * layoutGeometry replaces each unusable line with a number, while a window has its own set for a
 * missing file and may leave boxes empty. A flag in the data rows picks the large or the simple
 * label, and each test works in a temporary folder or a TestApp of its own.
 */
#include "core/LabelGeometry.h"
#include "labels/UnitAjuEti1.h"
#include "labels/UnitAjuEti2.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/WindowDriver.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace zelmar;
using namespace zelmar::test;

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A failed check here marks the test as failed but returns from this helper only, so the
    // calling test goes on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A missing file and an empty one both give an empty array, so tests that need to know whether
    // a file exists ask QFile::exists.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList boxTexts(const QWidget& window, int count)
{
    QStringList texts;
    // Boxes are numbered from 1, so entry 0 of the list is Edit1.
    for (int i = 1; i <= count; ++i)
        texts << boxText(window, QStringLiteral("Edit%1").arg(i));
    return texts;
}

std::unique_ptr<GeometryWindow> geometryWindow(TestApp& app, bool large)
{
    if (large)
        return std::make_unique<TFormAjuEti1>(app.context);
    return std::make_unique<TFormAjuEti2>(app.context);
}

const LabelGeometryFile& geometryOf(bool large)
{
    return large ? largeLabelGeometry() : simpleLabelGeometry();
}

} // namespace

class LabelGeometryTest : public QObject {
    Q_OBJECT

private slots:
    void layoutReadsTheFileLineByLine_data()
    {
        QTest::addColumn<bool>("large");
        QTest::addColumn<QByteArray>("file"); // "missing" for no file
        QTest::addColumn<QList<int>>("values");
        // Without a file the layout uses its own defaults, which are not those of the window: the
        // first value is 71 here, while the window shows 69.
        QTest::newRow("large, no file") << true << QByteArray("missing") << QList<int>{71, 8, 184, 360, 536, 7, 16, 7};
        QTest::newRow("large, eight lines") << true << QByteArray("69\r\n10\r\n180\r\n360\r\n536\r\n7\r\n20\r\n6\r\n")
                                            << QList<int>{69, 10, 180, 360, 536, 7, 20, 6};
        QTest::newRow("large, six lines") << true << QByteArray("70\r\n9\r\n185\r\n361\r\n537\r\n8\r\n")
                                          << QList<int>{70, 9, 185, 361, 537, 8, 16, 7};
        // Each line falls back separately. The word, the empty line and 9.5 become the defaults 8,
        // 360 and 7, while 18 is accepted with blanks around it.
        QTest::newRow("large, a line not an integer") << true << QByteArray("70\r\nnove\r\n185\r\n\r\n537\r\n8\r\n 18 \r\n9.5\r\n")
                                                      << QList<int>{70, 8, 185, 360, 537, 8, 18, 7};
        // Two lines are enough to set the first two values; the other six come from the defaults.
        QTest::newRow("large, lines ended by LF") << true << QByteArray("72\n9\n") << QList<int>{72, 9, 184, 360, 536, 7, 16, 7};
        QTest::newRow("simple, no file") << false << QByteArray("missing") << QList<int>{57, 4, 157, 309, 450, 588, 0, 0, 12};
        QTest::newRow("simple, nine lines") << false << QByteArray("58\r\n5\r\n110\r\n214\r\n323\r\n429\r\n534\r\n640\r\n11\r\n")
                                            << QList<int>{58, 5, 110, 214, 323, 429, 534, 640, 11};
    }
    void layoutReadsTheFileLineByLine()
    {
        QFETCH(bool, large);
        QFETCH(QByteArray, file);
        QFETCH(QList<int>, values);
        QTemporaryDir folder;
        const QString path = folder.filePath(geometryOf(large).fileName);
        // For the marker no file is written, so the path leads to nothing and the defaults are put
        // to the test.
        if (file != "missing")
            writeFile(path, file);
        const std::vector<int> read = layoutGeometry(geometryOf(large), path);
        QCOMPARE(QList<int>(read.begin(), read.end()), values);
    }

    void linesAreWrittenWithCarriageReturnAndLineFeed()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("etiqueta1.INI"));
        writeGeometryLines(path, {QStringLiteral("69"), QStringLiteral("10")});
        QCOMPARE(fileBytes(path), QByteArray("69\r\n10\r\n"));
        // A file that exists gives its lines without their endings. A missing one gives no value
        // at all, so callers can tell it from a file without lines.
        QCOMPARE(readGeometryLines(path), std::optional<QStringList>(QStringList{"69", "10"}));
        QCOMPARE(readGeometryLines(folder.filePath(QStringLiteral("none.INI"))), std::nullopt);
    }

    void windowShowsTheFileOrItsDefaults_data()
    {
        QTest::addColumn<bool>("large");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("large, no file") << true << QByteArray("missing")
                                        << QStringList{"69", "10", "180", "360", "536", "7", "20", "6"};
        QTest::newRow("large, six lines: 7 and 8 show the layout's sizes")
            << true << QByteArray("70\r\n9\r\n185\r\n361\r\n537\r\n8\r\n")
            << QStringList{"70", "9", "185", "361", "537", "8", "16", "7"};
        QTest::newRow("large, empty lines 2 and 8") << true << QByteArray("70\r\n\r\n185\r\n361\r\n537\r\n8\r\n18\r\n \r\n")
                                                    << QStringList{"70", "", "185", "361", "537", "8", "18", "7"};
        QTest::newRow("simple, no file") << false << QByteArray("missing")
                                         << QStringList{"57", "4", "109", "213", "322", "428", "534", "640", "12"};
        QTest::newRow("simple, six lines: no rule for empty ones")
            << false << QByteArray("58\r\n5\r\n110\r\n214\r\n323\r\n429\r\n")
            << QStringList{"58", "5", "110", "214", "323", "429", "", "", ""};
    }
    void windowShowsTheFileOrItsDefaults()
    {
        QFETCH(bool, large);
        QFETCH(QByteArray, file);
        QFETCH(QStringList, shown);
        TestApp app;
        // The file has to be there before the window is built, because the boxes are read without
        // the window being shown.
        if (file != "missing")
            writeFile(app.settings.filePath(geometryOf(large).fileName), file);
        const auto window = geometryWindow(app, large);
        QCOMPARE(window->windowTitle(), large ? QStringLiteral(".: Ajustar Etiqueta :.") : QStringLiteral(".: Ajusta Etiqueta :."));
        QCOMPARE(boxTexts(*window, int(shown.size())), shown);
        // No box may follow the last expected one, so the large window has exactly eight in
        // sequence and the simple one nine.
        QVERIFY(!window->findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(shown.size() + 1)));
    }

    void restoreThenConfirmWritesTheWindowDefaults()
    {
        TestApp app;
        const QString path = app.settings.filePath(QStringLiteral("etiqueta2.INI"));
        writeFile(path, "58\r\n5\r\n");
        TFormAjuEti2 window(app.context);
        window.show();
        // BitBtn3 puts the defaults into the boxes only; BitBtn2 is what writes them.
        click(window, QStringLiteral("BitBtn3"));
        QCOMPARE(boxTexts(window, 9), (QStringList{"57", "4", "109", "213", "322", "428", "534", "640", "12"}));
        // Nothing is written until it is confirmed.
        QCOMPARE(fileBytes(path), QByteArray("58\r\n5\r\n"));
        click(window, QStringLiteral("BitBtn2"));
        QCOMPARE(window.result(), int(QDialog::Accepted));
        // The old file had two lines. Confirming replaces it with one line for each of the nine
        // boxes.
        QCOMPARE(fileBytes(path), QByteArray("57\r\n4\r\n109\r\n213\r\n322\r\n428\r\n534\r\n640\r\n12\r\n"));
    }

    void returnWritesNothing()
    {
        TestApp app;
        const QString path = app.settings.filePath(QStringLiteral("etiqueta1.INI"));
        TFormAjuEti1 window(app.context);
        window.show();
        // A changed box makes sure that there is something to lose when BitBtn1 closes the window.
        typeInto(window, QStringLiteral("Edit1"), QStringLiteral("75"));
        click(window, QStringLiteral("BitBtn1"));
        QVERIFY(!window.isVisible());
        QVERIFY(!QFile::exists(path));
    }

    void aBoxWithoutAnIntegerIsRefusedAndNothingWritten()
    {
        TestApp app;
        const QString path = app.settings.filePath(QStringLiteral("etiqueta1.INI"));
        TFormAjuEti1 window(app.context);
        QVERIFY(showActive(window));
        // A decimal comma makes this no integer, so confirming has to stop before any line is
        // written.
        typeInto(window, QStringLiteral("Edit3"), QStringLiteral("18,5"));
        click(window, QStringLiteral("BitBtn2"));
        QCOMPARE(app.dialogs.messages().size(), 1);
        // The message names the box by its label, which tells the user where to look among eight
        // similar numbers.
        QVERIFY(app.dialogs.messages().first().contains(QStringLiteral("Distância da Etiqueta 1 para a 2 (Horizontal)")));
        QVERIFY(window.isVisible());
        QCOMPARE(boxText(window, QStringLiteral("Edit3")), QStringLiteral("18,5"));
        // The typed text stays and the focus returns to its box, so it can be corrected on the
        // spot.
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Edit3"));
        QVERIFY(!QFile::exists(path));
    }

    void keyboardJourneyWritesTheTypedGeometry()
    {
        TestApp app;
        TFormAjuEti1 window(app.context);
        QVERIFY(showActive(window));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Edit1"));
        const QStringList typed{"70", "12", "186", "362", "538", "6", "18", "8"};
        for (qsizetype i = 0; i < typed.size(); ++i) {
            QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Edit%1").arg(i + 1));
            // Selecting the old text first makes the typing replace it instead of adding to it.
            pressKeyOnFocus(Qt::Key_A, Qt::ControlModifier);
            // The blanks around each number are accepted and must not reach the file, as the final
            // comparison shows.
            typeOnFocus(QStringLiteral(" ") + typed[i] + QStringLiteral(" "));
            pressEnterOnFocus();
        }
        // Enter has moved from box to box, and from Edit8 it reaches the confirm button, so one
        // more press saves without the mouse.
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("BitBtn2"));
        pressEnterOnFocus();
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(fileBytes(app.settings.filePath(QStringLiteral("etiqueta1.INI"))),
                 QByteArray("70\r\n12\r\n186\r\n362\r\n538\r\n6\r\n18\r\n8\r\n"));
    }
};

ZELMAR_TEST_MAIN(LabelGeometryTest)
#include "tst_label_geometry.moc"
