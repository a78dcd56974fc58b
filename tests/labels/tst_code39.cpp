/*
 * Checks Code 39 from the text between asterisks to bars a scanner can read. The plain functions
 * are compared with data rows first; the drawing tests then send a text through drawnSymbol and
 * either measure one pixel row with runsOfRow or hand the image to zbarimg through scanImage. The
 * tests share no state, so their order does not matter, and those that scan skip themselves when
 * zbarimg is not installed.
 */
#include "labels/BarcodeReading.h"
#include "reports/engine/Code39.h"
#include "support/TestMain.h"

#include <QPainter>
#include <QtTest>

using namespace zelmar;
using namespace zelmar::reports;
using namespace zelmar::test;

namespace {

// A symbol drawn alone on white, the cell wide enough for it, at `dotsPerMm`.
QImage drawnSymbol(const QString& text, double fontPixels, double dotsPerMm, double cellWidthMm = 200)
{
    // Both sides are rounded up so that no part of the cell is cut off: 40 mm at 600 / 25.4 dots
    // per mm is 944.88, so 945 columns. The 20 extra rows leave white below the bars, where a test
    // can check that they end.
    const QSize size(qCeil(cellWidthMm * dotsPerMm), qCeil(fontPixels * kMmPerPixel * dotsPerMm) + 20);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    code39Painter(fontPixels)(painter, QRectF(QPointF(), QSizeF(size)), text, dotsPerMm);
    return image;
}

// The runs of one pixel row: alternately white and black widths, starting with white.
QList<int> runsOfRow(const QImage& image, int y)
{
    // The first run counts white and may stay 0 when the row starts with a dark pixel, so even
    // indexes are white and odd ones black whatever the row holds.
    QList<int> runs{0};
    bool black = false;
    for (int x = 0; x < image.width(); ++x) {
        const bool dark = qGray(image.pixel(x, y)) < 128;
        // A change of colour opens a run of 0 and the increment below then counts the pixel that
        // caused it. White, white, black, white gives 2, 1, 1.
        if (dark != black) {
            runs << 0;
            black = dark;
        }
        ++runs.last();
    }
    return runs;
}

} // namespace

class Code39Test : public QObject {
    Q_OBJECT

private slots:
    void textIsTheTrimmedCodeBetweenAsterisks_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("six digits") << "000123" << "*000123*";
        QTest::newRow("blanks around") << "  000123 " << "*000123*";
        // Trimming touches the ends only, since a blank is itself a character Code 39 can encode.
        QTest::newRow("blank inside") << "AB 12" << "*AB 12*";
    }
    void textIsTheTrimmedCodeBetweenAsterisks()
    {
        QFETCH(QString, code);
        QFETCH(QString, text);
        QCOMPARE(code39Text(code), text);
    }

    void findsWhatCannotBeEncoded_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("refused");
        QTest::newRow("digits") << "000123" << "";
        QTest::newRow("every character of the set") << "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%" << "";
        // The refused characters come in order of first appearance: b is met before a, and the
        // second b is not repeated.
        QTest::newRow("small letters, each once") << "Ab-ba" << "ba";
        QTest::newRow("underscore") << "AB_1" << "_";
        QTest::newRow("accented capital") << "ÇA12" << "Ç";
        // The asterisk has a pattern of its own but marks start and stop, so inside a code it
        // counts as unencodable.
        QTest::newRow("the start and stop character") << "A*B" << "*";
    }
    void findsWhatCannotBeEncoded()
    {
        QFETCH(QString, code);
        QFETCH(QString, refused);
        QCOMPARE(code39Unencodable(code), refused);
    }

    void elementsNeedTheAsterisksAtBothEndsOnly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("encoded");
        QTest::newRow("code between asterisks") << "*000123*" << true;
        QTest::newRow("no stop") << "*000123" << false;
        QTest::newRow("asterisk inside") << "*00*23*" << false;
        QTest::newRow("small letter") << "*abc*" << false;
    }
    void elementsNeedTheAsterisksAtBothEndsOnly()
    {
        QFETCH(QString, text);
        QFETCH(bool, encoded);
        // An empty string is how code39Elements reports a text it cannot encode. For the eight
        // characters of *000123* it returns 8 * 10 - 1 = 79 elements, 24 of them wide, as no gap
        // follows the last character.
        const QString elements = code39Elements(text);
        QCOMPARE(!elements.isEmpty(), encoded);
        if (encoded) {
            // Nine elements a character, three of them wide, and a narrow gap between characters.
            QCOMPARE(elements.size(), text.size() * 10 - 1);
            QCOMPARE(elements.count(u'w'), text.size() * 3);
        }
    }

    void scannerReadsTheCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<double>("fontPixels");
        QTest::addColumn<double>("dotsPerMm");
        // Font sizes given in points are turned into pixels at 96 to the inch: 16 * 96 / 72.0 is
        // about 21.33. The divisor is a double, which keeps the fraction.
        QTest::newRow("large label, 300 dpi") << "000123" << 16 * 96 / 72.0 << 300 / 25.4;
        QTest::newRow("simple label, 600 dpi") << "004711" << 37.0 << 600 / 25.4;
        QTest::newRow("thermal label, 203 dpi") << "123456" << 53.0 << 8.0;
        QTest::newRow("blanks around") << " 000042 " << 37.0 << 300 / 25.4;
        QTest::newRow("letters and signs") << "AB-12.5 $/+%" << 37.0 << 300 / 25.4;
        QTest::newRow("every letter") << "ABCDEFGHIJKLMNOPQRSTUVWXYZ" << 37.0 << 300 / 25.4;
    }
    void scannerReadsTheCode()
    {
        if (!hasProgram(QStringLiteral("zbarimg")))
            QSKIP("zbarimg is not installed");
        QFETCH(QString, code);
        QFETCH(double, fontPixels);
        QFETCH(double, dotsPerMm);
        // The cell is 400 mm wide to give the 26-letter row room, because a symbol too wide for
        // its cell is drawn narrower. The expected read is trimmed because code39Text drops the
        // outer blanks before drawing.
        QCOMPARE(scanImage(drawnSymbol(code39Text(code), fontPixels, dotsPerMm, 400)),
                 QStringList{QStringLiteral("CODE-39:") + code.trimmed()});
    }

    void barsHaveTheRatioAndQuietZones_data()
    {
        QTest::addColumn<double>("fontPixels");
        QTest::addColumn<double>("dotsPerMm");
        QTest::newRow("16 points at 300 dpi") << 16 * 96 / 72.0 << 300 / 25.4;
        QTest::newRow("37 pixels at 600 dpi") << 37.0 << 600 / 25.4;
        QTest::newRow("53 pixels at 203 dpi") << 53.0 << 8.0;
    }
    void barsHaveTheRatioAndQuietZones()
    {
        QFETCH(double, fontPixels);
        QFETCH(double, dotsPerMm);
        const QString text = QStringLiteral("*000123*");
        const QImage image = drawnSymbol(text, fontPixels, dotsPerMm);
        const QList<int> runs = runsOfRow(image, 2);
        // Bars are whole dots wide, so the fraction is cut off here just as the drawing has to do
        // it. Rounding up instead would make the exact comparisons below fail.
        const int narrow = int(code39Metrics(fontPixels).narrowMm * dotsPerMm);
        QVERIFY(narrow >= 2);
        // White before the first bar, then the elements, then white to the cell's end.
        QCOMPARE(runs.first(), narrow * 10);
        // Dropping the first and last white runs leaves bars and gaps alone, 79 for this text.
        // Each character spans 6 + 3 * 3 = 15 narrow widths, so eight of them with seven gaps take
        // 127.
        const QList<int> elements = runs.mid(1, runs.size() - 2);
        const QString expected = code39Elements(text);
        QCOMPARE(elements.size(), expected.size());
        for (qsizetype i = 0; i < elements.size(); ++i)
            QCOMPARE(elements[i], expected[i] == u'w' ? narrow * 3 : narrow);
        // The cell is wider than the symbol, so the white after it has a lower limit instead of an
        // exact width.
        QVERIFY(runs.last() >= narrow * 10);
        // The bars stand as high as the font.
        const int barHeight = qRound(fontPixels * kMmPerPixel * dotsPerMm);
        // The quiet zone fills columns 0 to narrow * 10 - 1, so this is the second column of the
        // first bar. It is still inside the bar because narrow is at least 2. The samples keep two
        // rows away from the bar's end to allow for rounding.
        const int firstBar = narrow * 10 + 1;
        QCOMPARE(qGray(image.pixel(firstBar, barHeight - 2)), 0);
        QCOMPARE(qGray(image.pixel(firstBar, barHeight + 2)), 255);
    }

    void sizeFollowsTheFont()
    {
        const QString text = QStringLiteral("*000123*");
        const double large = code39Metrics(16 * 96 / 72.0).narrowMm;
        const double simple = code39Metrics(37).narrowMm;
        QVERIFY(simple > large);
        QCOMPARE(code39Metrics(37).barHeightMm, 37 * kMmPerPixel);
        // The six-digit code of a large label fits the 44.45 mm label with its quiet zones.
        QVERIFY(code39WidthInNarrows(text) * large < 44.45);
        // Readable by common scanners: not thinner than 0.19 mm.
        QVERIFY(large >= 0.19);
    }

    void symbolNarrowsToItsCell()
    {
        if (!hasProgram(QStringLiteral("zbarimg")))
            QSKIP("zbarimg is not installed");
        const double dotsPerMm = 600 / 25.4;
        const QString text = QStringLiteral("*00012345678901*");
        const double cellMm = 40;
        // The test proves something only if the symbol at its normal width is too wide for the
        // cell, so that is checked before drawing.
        QVERIFY(code39WidthInNarrows(text) * code39Metrics(37).narrowMm > cellMm);
        const QImage image = drawnSymbol(text, 37, dotsPerMm, cellMm);
        const QList<int> runs = runsOfRow(image, 2);
        // A cell left blank would give a single run, so this shows that bars were drawn before the
        // quiet zones are compared.
        QVERIFY(runs.size() > 3);
        QVERIFY(runs.last() >= runs.first());
        // On a wider sheet, so the scanner sees the quiet zone past the cell's end.
        QImage sheet(image.width() + 200, image.height(), QImage::Format_RGB32);
        sheet.fill(Qt::white);
        // The painter is a temporary and finishes at the end of this statement, so the sheet is
        // complete when it is scanned.
        QPainter(&sheet).drawImage(0, 0, image);
        QCOMPARE(scanImage(sheet), QStringList{QStringLiteral("CODE-39:00012345678901")});
    }

    void unencodableValueDrawsNothing()
    {
        // Small letters have no elements, so the painter must leave the cell untouched: the row is
        // one white run and the list keeps its single entry.
        const QImage image = drawnSymbol(QStringLiteral("*ab*"), 37, 12);
        QCOMPARE(runsOfRow(image, 2).size(), 1);
    }
};

ZELMAR_TEST_MAIN(Code39Test)
#include "tst_code39.moc"
