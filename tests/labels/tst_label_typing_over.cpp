// The label windows show the whole code range, the copies and the saved geometry when they open: what the operator
// types over them, keys to the focused widget only, is what gets labelled or saved.

#include "core/LabelGeometry.h"
#include "labels/LabelFixtures.h"
#include "labels/UnitAjuEti1.h"
#include "labels/UnitAjuEti2.h"
#include "labels/UnitEtiqsimples.h"
#include "labels/UnitEtiqueta.h"
#include "labels/UnitEtiqueta2.h"
#include "support/TestMain.h"
#include "support/WindowDriver.h"

#include <QApplication>
#include <QTableView>
#include <QtTest>

#include <functional>
#include <memory>

using namespace zelmar;
using namespace zelmar::reports;
using namespace zelmar::test;

namespace {

using Opener = std::function<std::unique_ptr<Window>(AppContext&)>;

// Hides the window class behind one function type, so that a data row can carry which window to
// open and a single test body can drive windows of different classes.
template <class W> Opener opens()
{
    return [](AppContext& context) { return std::make_unique<W>(context); };
}

// The codes the labels of a run carry, each once.
QStringList labelledCodes(const ReportDocument& document)
{
    // How often a code is printed differs between the windows: on the sheets the last code is
    // repeated to fill its row, and the thermal labels follow a quantity. Dropping repeats leaves
    // a list that can be compared with the range for all of them.
    QStringList reads = scanLabels(document);
    reads.removeDuplicates();
    return reads;
}

// Both ends lie inside the four products 000011 to 000044. If either box kept the code it showed
// on opening, a code outside this range would be labelled and the comparison would fail.
const QStringList kRange{QStringLiteral("000022"), QStringLiteral("000033")};

} // namespace

// Lets QVariant hold an Opener, which addColumn and QFETCH need. The macro specializes a template
// of Qt's, so it has to stand outside any namespace.
Q_DECLARE_METATYPE(Opener)

class LabelTypingOverTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!hasProgram(QStringLiteral("zbarimg")))
            QSKIP("zbarimg is needed");
    }

    void theRangeTypedOverTheShownCodesIsLabelled_data()
    {
        QTest::addColumn<Opener>("open");
        QTest::addColumn<QStringList>("afterRange"); // typed, each with Enter, after the range
        QTest::addColumn<QString>("previewButton");
        QTest::newRow("large labels") << opens<TFormEtiqueta>() << QStringList{} << QStringLiteral("BitBtn2");
        QTest::newRow("simple labels") << opens<TFormEtiqsimples>() << QStringList{} << QStringLiteral("BitBtn2");
        // The quantity box shows 1; "Visualizar" is the button after "Confirmar", which prints.
        QTest::newRow("thermal labels") << opens<TFormEtiqueta2>() << QStringList{QStringLiteral("2")}
                                        << QStringLiteral("BitBtn3");
    }
    void theRangeTypedOverTheShownCodesIsLabelled()
    {
        QFETCH(Opener, open);
        QFETCH(QStringList, afterRange);
        QFETCH(QString, previewButton);
        TestApp app;
        addLabelProducts(app, 4);
        // Declared after app, so the window is destroyed first, before the context it was built
        // on.
        const std::unique_ptr<Window> window = open(app.context);
        QVERIFY(showActive(*window));
        QCOMPARE(focusedName(), QStringLiteral("Edit1"));
        QCOMPARE(boxText(*window, QStringLiteral("Edit1")), QStringLiteral("000011"));
        // Nothing is selected or cleared before typing: the keys go to whatever has the focus, and
        // the test holds only if the shown code is replaced by them and not added to.
        typeEachWithEnter(kRange);
        typeEachWithEnter(afterRange);
        QCOMPARE(focusedName(), QStringLiteral("BitBtn2"));
        // On the sheet windows BitBtn2 is already the preview button and the loop does not run; on
        // the thermal window Tab has to move on to BitBtn3. The limit of three ends the loop if
        // the button is never reached, and the check after it then fails.
        for (int key = 0; key < 3 && focusedName() != previewButton; ++key)
            pressKeyOnFocus(Qt::Key_Tab);
        QCOMPARE(focusedName(), previewButton);
        ReportDocument document;
        // Has to be set up before the key press, because the preview opens and is dealt with
        // during that press.
        keepPreview(app, document);
        pressEnterOnFocus();
        QCOMPARE(app.dialogs.messages(), QStringList());
        QCOMPARE(app.dialogs.errors(), QStringList());
        QCOMPARE(labelledCodes(document), code39Reads(kRange));
        // Only the thermal row types a quantity: 2 copies of 2 codes must give 4 labels, which
        // labelledCodes cannot show since it drops repeats.
        if (!afterRange.isEmpty())
            QCOMPARE(int(scanLabels(document).size()), 2 * int(kRange.size()));
    }

    // A quantity of 0 is refused and the box gets the focus back: the quantity typed then is the one printed.
    void theThermalQuantityTypedAfterItsRefusalIsPrinted()
    {
        TestApp app;
        addLabelProducts(app, 2);
        TFormEtiqueta2 window(app.context);
        QVERIFY(showActive(window));
        // Both ends of the range are the same code, so the number of labels printed later is the
        // quantity itself.
        typeEachWithEnter({QStringLiteral("000022"), QStringLiteral("000022"), QStringLiteral("0")});
        pressKeyOnFocus(Qt::Key_Tab);
        QCOMPARE(focusedName(), QStringLiteral("BitBtn3"));
        pressEnterOnFocus();
        QCOMPARE(app.dialogs.messages(),
                 QStringList{QStringLiteral("Informe a quantidade de etiquetas de cada produto: 1 ou mais.")});
        QCOMPARE(focusedName(), QStringLiteral("Edit3"));
        typeEachWithEnter({QStringLiteral("3")});
        // The refused 0 must be replaced, not extended to "03" or "30".
        QCOMPARE(boxText(window, QStringLiteral("Edit3")), QStringLiteral("3"));
        pressKeyOnFocus(Qt::Key_Tab);
        ReportDocument document;
        keepPreview(app, document);
        pressEnterOnFocus();
        QCOMPARE(scanLabels(document), code39Reads({"000022", "000022", "000022"}));
    }

    // The search puts its pick in the range box, which is ready to be typed over.
    void theCodeTypedOverTheSearchedOneIsLabelled()
    {
        TestApp app;
        addLabelProducts(app, 4);
        TFormEtiqueta2 window(app.context);
        QVERIFY(showActive(window));
        QCOMPARE(focusedName(), QStringLiteral("Edit1"));
        // The handler is given before the click, since the search runs while the click is being
        // handled. It looks the row up by its code in column 0, so the test does not depend on how
        // the grid is sorted.
        app.dialogs.onWindow([](QDialog& search) {
            auto* grid = box<QTableView>(search, QStringLiteral("DBGrid1"));
            for (int row = 0; row < grid->model()->rowCount(); ++row)
                if (grid->model()->index(row, 0).data().toString() == QLatin1String("000044"))
                    grid->setCurrentIndex(grid->model()->index(row, 0));
        });
        click(window, QStringLiteral("SpeedButton1"));
        QCOMPARE(boxText(window, QStringLiteral("Edit1")), QStringLiteral("000044"));
        QVERIFY(showActive(window)); // the keyboard back from the closed search, as the desktop hands it back
        QCOMPARE(focusedName(), QStringLiteral("Edit1"));
        // The first code has to replace the 000044 put there by the search. The range is then the
        // single product 000033 with quantity 1, so exactly one label is expected.
        typeEachWithEnter({QStringLiteral("000033"), QStringLiteral("000033"), QStringLiteral("1")});
        pressKeyOnFocus(Qt::Key_Tab);
        QCOMPARE(focusedName(), QStringLiteral("BitBtn3"));
        ReportDocument document;
        keepPreview(app, document);
        pressEnterOnFocus();
        QCOMPARE(app.dialogs.messages(), QStringList());
        QCOMPARE(scanLabels(document), code39Reads({"000033"}));
    }

    void theGeometryTypedOverTheShownOneIsSaved_data()
    {
        QTest::addColumn<Opener>("open");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("lines");
        // The number of boxes to fill comes from the geometry's own definition, so the test
        // follows when a line is added there.
        QTest::newRow("large labels") << opens<TFormAjuEti1>() << largeLabelGeometry().fileName
                                      << int(largeLabelGeometry().lines.size());
        QTest::newRow("simple labels") << opens<TFormAjuEti2>() << simpleLabelGeometry().fileName
                                       << int(simpleLabelGeometry().lines.size());
    }
    void theGeometryTypedOverTheShownOneIsSaved()
    {
        QFETCH(Opener, open);
        QFETCH(QString, fileName);
        QFETCH(int, lines);
        TestApp app;
        const QString path = app.settings.filePath(fileName);
        // Saved values start at 100 and typed ones at 40, with a different number on each line. A
        // box that kept its old value, or one written to the wrong line, therefore shows up in the
        // comparison at the end.
        QStringList saved;
        for (int line = 0; line < lines; ++line)
            saved << QString::number(100 + line);
        writeGeometryLines(path, saved);
        const std::unique_ptr<Window> window = open(app.context);
        QVERIFY(showActive(*window));
        QCOMPARE(focusedName(), QStringLiteral("Edit1"));
        QCOMPARE(boxText(*window, QStringLiteral("Edit1")), QStringLiteral("100"));
        // Each line typed over with a number of its own.
        QStringList typed;
        for (int line = 0; line < lines; ++line)
            typed << QString::number(40 + line);
        typeEachWithEnter(typed);
        QCOMPARE(focusedName(), QStringLiteral("BitBtn2"));
        pressEnterOnFocus();
        QCOMPARE(app.dialogs.messages(), QStringList());
        QCOMPARE(window->result(), int(QDialog::Accepted));
        // Comparing with an optional keeps a file that could not be read apart from one that was
        // read with other contents.
        QCOMPARE(readGeometryLines(path), std::optional<QStringList>(typed));
    }

    // A line that is no integer is refused, its box getting the focus back: the number typed then is saved.
    void theGeometryTypedAfterARefusalIsSaved_data() { theGeometryTypedOverTheShownOneIsSaved_data(); }
    void theGeometryTypedAfterARefusalIsSaved()
    {
        QFETCH(Opener, open);
        QFETCH(QString, fileName);
        TestApp app;
        const std::unique_ptr<Window> window = open(app.context);
        QVERIFY(showActive(*window));
        // Only the first box gets a wrong text; enterUntil then passes through the remaining boxes
        // with Enter, leaving them as the window filled them.
        typeEachWithEnter({QStringLiteral("x")});
        QVERIFY(enterUntil(QStringLiteral("BitBtn2")));
        pressEnterOnFocus();
        QCOMPARE(app.dialogs.messages().size(), 1);
        QVERIFY(app.dialogs.messages().first().contains(QStringLiteral("precisa de um número inteiro")));
        QCOMPARE(focusedName(), QStringLiteral("Edit1"));
        // The "x" is still in the box when it gets the focus back, so this also needs the typed
        // number to replace the old text.
        typeEachWithEnter({QStringLiteral("66")});
        QVERIFY(enterUntil(QStringLiteral("BitBtn2")));
        pressEnterOnFocus();
        QCOMPARE(window->result(), int(QDialog::Accepted));
        const std::optional<QStringList> saved = readGeometryLines(app.settings.filePath(fileName));
        QVERIFY(saved);
        // Only the first line is compared, as the others were not typed. value(0) gives an empty
        // string for an empty list, so that case fails the comparison without reading out of
        // range.
        QCOMPARE(saved->value(0), QStringLiteral("66"));
    }
};

ZELMAR_TEST_MAIN(LabelTypingOverTest)
#include "tst_label_typing_over.moc"
