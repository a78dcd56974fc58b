// EAN-13 bars: the modules of a code by the standard, their drawing one pixel column each, and a scanner's read.
#include "core/ZelmarError.h"
#include "labels/BarcodeReading.h"
#include "reports/engine/Ean13.h"
#include "support/FailureText.h"
#include "support/TestMain.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

using namespace zelmar;
using namespace zelmar::reports;
using namespace zelmar::test;

namespace {

// The standard EAN-13 check digit of 12 digits: weights 1 and 3 alternating from the left.
QChar ean13CheckDigit(const QString& twelveDigits)
{
    // For 400638133393 the weighted sum is 89, and 10 - 9 gives 1. The outer remainder turns 10
    // into 0 when the sum is a multiple of ten.
    int sum = 0;
    for (qsizetype i = 0; i < 12; ++i)
        sum += twelveDigits[i].digitValue() * (i % 2 == 0 ? 1 : 3);
    return QChar(u'0' + (10 - sum % 10) % 10);
}

// 13 digits starting with the given one and counting up, so that across the ten first digits every
// digit appears in every place, with its valid check digit.
QString countingEan13(int firstDigit)
{
    // Digits wrap after 9: starting from 7 gives 789012345678, and the check digit 4 completes it.
    QString digits;
    for (int i = 0; i < 12; ++i)
        digits += QChar(u'0' + (firstDigit + i) % 10);
    return digits + ean13CheckDigit(digits);
}

int onesIn(const QString& modules)
{
    return int(modules.count(u'1'));
}

// Neither black nor white, so a pixel painted white can be told from one that was never painted.
const QRgb untouched = qRgb(200, 30, 30);

QImage drawnSymbol(const QString& digits)
{
    // The image is larger than the symbol, which takes 95 columns from column 10 and 86 rows from
    // the top, so paint outside that area shows up.
    QImage image(130, 100, QImage::Format_RGB32);
    image.fill(untouched);
    {
        // The inner block ends the painter before the image is returned.
        QPainter painter(&image);
        DrawEan13(digits, painter);
    }
    return image;
}

} // namespace

class TestEan13 : public QObject {
    Q_OBJECT

private slots:
    void ean13BarsFollowTheStandard_data();
    void ean13BarsFollowTheStandard();
    void ean13ModulesHaveStandardStructure_data();
    void ean13ModulesHaveStandardStructure();
    void ean13FirstDigitZeroUsesOddParity();
    void ean13TakesNonDigitFirstAsZero();
    void ean13DrawsCheckDigitAsGiven();
    void ean13RefusesBadText_data();
    void ean13RefusesBadText();
    void drawEan13PaintsModuleColumns_data();
    void drawEan13PaintsModuleColumns();
    void drawEan13IsReadByScanner_data();
    void drawEan13IsReadByScanner();
};

// The bars of some symbols written out from the standard's tables (left-hand odd and even parity sets, the
// first digit's parity pattern, right-hand set, guards), not from the code under test.
void TestEan13::ean13BarsFollowTheStandard_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("modules");
    // The leading 4 has no bars of its own; it sets the parity of the six digits after it. After
    // the guard 101 comes 0001101, the odd code of the second digit 0, then 0100111, the even code
    // of the third digit 0.
    QTest::newRow("first digit 4, a printed product")
        << "4006381333931"
        << "10100011010100111010111101111010001001011001101010100001010000101000010111010010000101100110101";
    QTest::newRow("Brazilian prefix")
        << "7891000100103"
        << "10101101110010111001100101001110001101010011101010110011011100101110010110011011100101000010101";
    QTest::newRow("first digit 0, odd parity throughout")
        << "0123456789012"
        << "10100110010010011011110101000110110001010111101010100010010010001110100111001011001101101100101";
    QTest::newRow("first digit 9, a book")
        << "9780201379624"
        << "10101110110001001010011100100110100111001100101010100001010001001110100101000011011001011100101";
}

void TestEan13::ean13BarsFollowTheStandard()
{
    QFETCH(QString, digits);
    QFETCH(QString, modules);
    QCOMPARE(ean13Modules(digits), modules);
}

void TestEan13::ean13ModulesHaveStandardStructure_data()
{
    QTest::addColumn<QString>("digits");
    for (int first = 0; first <= 9; ++first)
        QTest::addRow("first digit %d", first) << countingEan13(first);
}

void TestEan13::ean13ModulesHaveStandardStructure()
{
    QFETCH(QString, digits);
    const QString modules = ean13Modules(digits);
    // Guards and digits add up as 3 + 6 * 7 + 5 + 6 * 7 + 3 = 95. The centre guard therefore
    // starts at 45 and the right half at 50, the offsets used below.
    QCOMPARE(modules.size(), 95);
    QCOMPARE(modules.left(3), QStringLiteral("101"));
    QCOMPARE(modules.mid(45, 5), QStringLiteral("01010"));
    QCOMPARE(modules.right(3), QStringLiteral("101"));
    for (int i = 0; i < 6; ++i) {
        // Left codes start with a space and end with a bar, right codes the other way round, and right codes
        // have an even number of dark modules.
        const QString left = modules.mid(3 + 7 * i, 7);
        const QString right = modules.mid(50 + 7 * i, 7);
        QCOMPARE(left.front(), QChar(u'0'));
        QCOMPARE(left.back(), QChar(u'1'));
        QCOMPARE(right.front(), QChar(u'1'));
        QCOMPARE(right.back(), QChar(u'0'));
        QCOMPARE(onesIn(right) % 2, 0);
    }
}

void TestEan13::ean13FirstDigitZeroUsesOddParity()
{
    const QString modules = ean13Modules(QStringLiteral("0123456789012"));
    // An odd left code has an odd number of dark modules, such as 0001101 with three. A first
    // digit 0 is shown by having six odd codes and no even one.
    for (int i = 0; i < 6; ++i)
        QCOMPARE(onesIn(modules.mid(3 + 7 * i, 7)) % 2, 1);
}

void TestEan13::ean13TakesNonDigitFirstAsZero()
{
    // Only the first place accepts something other than a digit. Text after the thirteenth
    // character is ignored as well, as the next line shows.
    QCOMPARE(ean13Modules(QStringLiteral("X123456789012")), ean13Modules(QStringLiteral("0123456789012")));
    QCOMPARE(ean13Modules(QStringLiteral("0123456789012 and more")), ean13Modules(QStringLiteral("0123456789012")));
}

void TestEan13::ean13DrawsCheckDigitAsGiven()
{
    const QString valid = QStringLiteral("4006381333931");
    const QString wrongCheck = QStringLiteral("4006381333930");
    const QString validModules = ean13Modules(valid);
    const QString wrongModules = ean13Modules(wrongCheck);
    // The last digit occupies modules 85 to 91, ahead of the closing guard, so a different check
    // digit must leave the first 85 modules alone.
    QCOMPARE(wrongModules.left(85), validModules.left(85));
    QVERIFY(wrongModules.mid(85, 7) != validModules.mid(85, 7));
    // The last place of an all-zero code gives the right-hand pattern of 0. Matching it shows that
    // the given 0 is drawn and not replaced by the valid 1.
    QCOMPARE(wrongModules.mid(85, 7), ean13Modules(QStringLiteral("0000000000000")).mid(85, 7));
}

void TestEan13::ean13RefusesBadText_data()
{
    QTest::addColumn<QString>("digits");
    QTest::newRow("empty") << "";
    QTest::newRow("twelve digits") << "400638133393";
    // The first place is the exception to the digits-only rule, so the bad characters of these
    // rows stand in later places, one in each half and one at the very end.
    QTest::newRow("letter in the left half") << "40063a1333931";
    QTest::newRow("blank in the right half") << "4006381333 31";
    QTest::newRow("letter as check digit") << "400638133393X";
}

void TestEan13::ean13RefusesBadText()
{
    QFETCH(QString, digits);
    // The message quotes the whole text, not just the character at fault, and the empty text gives
    // two quotes with nothing between.
    const QString expected = u'\'' + digits + QStringLiteral("' is not a valid integer value");
    QCOMPARE(failureOf([&] { ean13Modules(digits); }), expected);

    QImage image(130, 100, QImage::Format_RGB32);
    image.fill(untouched);
    // QImage shares its pixels until one copy is changed, so painting on the image would leave
    // this copy as it was.
    const QImage before = image;
    {
        QPainter painter(&image);
        QCOMPARE(failureOf([&] { DrawEan13(digits, painter); }), expected);
    }
    // Refusal has to come before the first stroke. A bad check digit is the hardest case, since
    // the twelve digits before it are fine.
    QCOMPARE(image, before);
}

void TestEan13::drawEan13PaintsModuleColumns_data()
{
    QTest::addColumn<QString>("digits");
    QTest::newRow("first digit 0") << countingEan13(0);
    QTest::newRow("first digit 7") << countingEan13(7);
    QTest::newRow("printed product") << "4006381333931";
}

void TestEan13::drawEan13PaintsModuleColumns()
{
    QFETCH(QString, digits);
    const QString modules = ean13Modules(digits);
    const QImage image = drawnSymbol(digits);
    for (int x = 0; x < image.width(); ++x) {
        // Module 0 sits in column 10 and module 94 in column 104. For columns outside that range,
        // and for rows below 85, the background colour must remain.
        const int k = x - 10;
        for (int y = 0; y < image.height(); ++y) {
            QRgb expected = untouched;
            if (k >= 0 && k < 95 && y <= 85)
                expected = modules[k] == u'1' ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
            // Comparing by hand stops at the first wrong pixel and names its position.
            if (image.pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
        }
    }
}

void TestEan13::drawEan13IsReadByScanner_data()
{
    QTest::addColumn<QString>("digits");
    for (int first = 0; first <= 9; ++first)
        QTest::addRow("first digit %d", first) << countingEan13(first);
    QTest::newRow("printed product") << "4006381333931";
    QTest::newRow("Brazilian prefix") << "7891000100103";
}

void TestEan13::drawEan13IsReadByScanner()
{
    if (!hasProgram(QStringLiteral("zbarimg")))
        QSKIP("zbarimg is not installed");
    QFETCH(QString, digits);

    // Four pixels per module on a white sheet with a wide quiet zone, as a printed label would give.
    const QImage symbol = drawnSymbol(digits).copy(10, 0, 95, 86);
    // At four pixels a module the symbol is 380 by 344. The sheet adds 80 pixels, or 20 modules,
    // of white on the left and right and 40 above and below.
    const int scale = 4;
    QImage sheet(symbol.width() * scale + 160, symbol.height() * scale + 80, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    {
        QPainter painter(&sheet);
        // Fast transformation repeats pixels without smoothing, so the bars keep sharp edges and
        // whole widths.
        painter.drawImage(80, 40, symbol.scaled(symbol.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
    QCOMPARE(scanImage(sheet), QStringList{QStringLiteral("EAN-13:") + digits});
}

ZELMAR_TEST_MAIN(TestEan13)
#include "tst_ean13.moc"
