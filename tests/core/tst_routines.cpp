#include "core/DateText.h"
#include "core/Routines.h"
#include "core/ZelmarError.h"
#include "support/TestMain.h"

#include <QImage>
#include <QObject>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace zelmar;

namespace {

// Sets the application's default locale for one test and puts the previous one back.
class DefaultLocale {
public:
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(saved_); }

private:
    QLocale saved_;
};

// The standard EAN-13 check digit of 12 digits: weights 1 and 3 alternating from the left.
QChar ean13CheckDigit(const QString& twelveDigits)
{
    int sum = 0;
    for (qsizetype i = 0; i < 12; ++i)
        sum += twelveDigits[i].digitValue() * (i % 2 == 0 ? 1 : 3);
    return QChar(u'0' + (10 - sum % 10) % 10);
}

// 13 digits starting with the given one and counting up, so that across the ten first digits every
// digit appears in every place, with its valid check digit.
QString countingEan13(int firstDigit)
{
    QString digits;
    for (int i = 0; i < 12; ++i)
        digits += QChar(u'0' + (firstDigit + i) % 10);
    return digits + ean13CheckDigit(digits);
}

int onesIn(const QString& modules)
{
    return int(modules.count(u'1'));
}

const QRgb untouched = qRgb(200, 30, 30);

QImage drawnSymbol(const QString& digits)
{
    QImage image(130, 100, QImage::Format_RGB32);
    image.fill(untouched);
    {
        QPainter painter(&image);
        DrawEan13(digits, painter);
    }
    return image;
}

template <typename Call>
QString errorMessageOf(Call call)
{
    try {
        call();
    } catch (const ZelmarError& error) {
        return error.text();
    }
    return QString();
}

} // namespace

class TestRoutines : public QObject {
    Q_OBJECT

private slots:
    void rightTestWalksWeights_data();
    void rightTestWalksWeights();
    void dateToQueryTextIsMonthDayYear_data();
    void dateToQueryTextIsMonthDayYear();
    void dateToQueryTextRefusesNonDates_data();
    void dateToQueryTextRefusesNonDates();
    void isDateText_data();
    void isDateText();
    void isNumberTextUsesDecimalSeparator_data();
    void isNumberTextUsesDecimalSeparator();
    void rightAlignNumberPadsWithBlanks_data();
    void rightAlignNumberPadsWithBlanks();
    void fixedWidthTextPadsOrCuts_data();
    void fixedWidthTextPadsOrCuts();
    void repeatTextConcatenates_data();
    void repeatTextConcatenates();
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

void TestRoutines::rightTestWalksWeights_data()
{
    QTest::addColumn<int>("rights");
    QTest::addColumn<int>("bit");
    QTest::addColumn<QString>("expected");

    for (int bit = 1; bit <= 128; bit *= 2) {
        QTest::addRow("127 has %d", bit) << 127 << bit << (bit < 128 ? "S" : "N");
        QTest::addRow("0 lacks %d", bit) << 0 << bit << "N";
        QTest::addRow("5 and %d", bit) << 5 << bit << (bit == 1 || bit == 4 ? "S" : "N");
        QTest::addRow("255 has %d", bit) << 255 << bit << "S";
        QTest::addRow("negative set lacks %d", bit) << -1 << bit << "N";
    }
    for (int rights : {0, 3, 127, 255})
        QTest::addRow("bit 3 in %d", rights) << rights << 3 << "N";
    QTest::newRow("bit 0") << 1 << 0 << "N";
    // Above 255 each weight is taken once: 256 leaves 2 after the walk, so it reads as holding 2 to 128 but not 1.
    QTest::newRow("256 reads as 128") << 256 << 128 << "S";
    QTest::newRow("256 reads as 2") << 256 << 2 << "S";
    QTest::newRow("256 lacks 1") << 256 << 1 << "N";
    QTest::newRow("257 lacks 1") << 257 << 1 << "N";
}

void TestRoutines::rightTestWalksWeights()
{
    QFETCH(int, rights);
    QFETCH(int, bit);
    QFETCH(QString, expected);
    QCOMPARE(RightTest(rights, bit), expected);
}

void TestRoutines::dateToQueryTextIsMonthDayYear_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // with "/"; the separator version uses the system's

    QTest::newRow("end of 1999") << "31/12/99" << "'12/31/1999'";
    QTest::newRow("day and month swap") << "05/03/12" << "'03/05/2012'";
    QTest::newRow("start of 2001") << "01/01/01" << "'01/01/2001'";
    QTest::newRow("four-digit year") << "05/03/2012" << "'03/05/2012'";
    QTest::newRow("one-digit parts padded") << "5/3/2012" << "'03/05/2012'";
}

void TestRoutines::dateToQueryTextIsMonthDayYear()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(DateToQueryText(text), expected);
    QString withSystemSeparator = expected;
    withSystemSeparator.replace(u'/', systemDateSeparator());
    QCOMPARE(DateToQueryTextSep(text), withSystemSeparator);
}

void TestRoutines::dateToQueryTextRefusesNonDates_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("31 February") << "31/02/26";
    QTest::newRow("empty mask") << "  /  /  ";
    QTest::newRow("empty") << "";
    QTest::newRow("words") << "hoje";
}

void TestRoutines::dateToQueryTextRefusesNonDates()
{
    QFETCH(QString, text);
    const QString expected = u'\'' + text + QStringLiteral("' não é uma data válida");
    QCOMPARE(errorMessageOf([&] { DateToQueryText(text); }), expected);
    QCOMPARE(errorMessageOf([&] { DateToQueryTextSep(text); }), expected);
}

void TestRoutines::isDateText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("valid") << "31/12/99" << "S";
    QTest::newRow("leap day, four-digit year") << "29/02/2024" << "S";
    QTest::newRow("31 February") << "31/02/26" << "N";
    QTest::newRow("empty mask") << "__/__/__" << "N";
    QTest::newRow("empty") << "" << "N";
}

void TestRoutines::isDateText()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(IsDateText(text), expected);
}

void TestRoutines::isNumberTextUsesDecimalSeparator_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");
    QTest::newRow("point under decimal comma") << "1.5" << "pt_BR" << "N";
    QTest::newRow("comma under decimal comma") << "1,5" << "pt_BR" << "S";
    QTest::newRow("point under decimal point") << "1.5" << "C" << "S";
    QTest::newRow("comma under decimal point") << "1,5" << "C" << "N";
    QTest::newRow("blanks around, exponent") << " -1,5e2 " << "pt_BR" << "S";
    QTest::newRow("empty") << "" << "pt_BR" << "N";
    QTest::newRow("letters") << "abc" << "pt_BR" << "N";
}

void TestRoutines::isNumberTextUsesDecimalSeparator()
{
    QFETCH(QString, text);
    QFETCH(QString, locale);
    QFETCH(QString, expected);
    const DefaultLocale settings{QLocale(locale)};
    QCOMPARE(IsNumberText(text), expected);
}

void TestRoutines::rightAlignNumberPadsWithBlanks_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    const QString number = QStringLiteral("3,50");
    QTest::newRow("eight blanks") << "##0.00" << 12 << 3.5 << QString(8, u' ') + number;
    QTest::newRow("exactly the width") << "##0.00" << 4 << 3.5 << number;
    QTest::newRow("wider than the width, not cut") << "##0.00" << 2 << 3.5 << number;
    QTest::newRow("zero width") << "##0.00" << 0 << 3.5 << number;
    QTest::newRow("negative width") << "##0.00" << -5 << 3.5 << number;
    QTest::newRow("19 blanks needed") << "##0.00" << 23 << 3.5 << QString(19, u' ') + number;
    QTest::newRow("at most 19 blanks") << "##0.00" << 30 << 3.5 << QString(19, u' ') + number;
    QTest::newRow("grouped negative") << "#,##0.00" << 12 << -1234.5 << QString(3, u' ') + "-1.234,50";
}

void TestRoutines::rightAlignNumberPadsWithBlanks()
{
    QFETCH(QString, pattern);
    QFETCH(int, width);
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(RightAlignNumber(pattern, width, value), expected);
}

void TestRoutines::fixedWidthTextPadsOrCuts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");
    QTest::newRow("padded") << "ABC" << 5 << "ABC  ";
    QTest::newRow("cut") << "ABC" << 2 << "AB";
    QTest::newRow("exact") << "ABC" << 3 << "ABC";
    QTest::newRow("zero width") << "ABC" << 0 << "";
    QTest::newRow("negative width") << "ABC" << -1 << "";
    QTest::newRow("empty text") << "" << 4 << "    ";
    QTest::newRow("150 blanks reached") << "ABC" << 153 << "ABC" + QString(150, u' ');
    QTest::newRow("no more than 150 blanks") << "ABC" << 200 << "ABC" + QString(150, u' ');
}

void TestRoutines::fixedWidthTextPadsOrCuts()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, expected);
    QCOMPARE(FixedWidthText(text, width), expected);
}

void TestRoutines::repeatTextConcatenates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");
    QTest::newRow("three times") << "ab" << 3 << "ababab";
    QTest::newRow("once") << "-" << 1 << "-";
    QTest::newRow("zero") << "ab" << 0 << "";
    QTest::newRow("negative") << "ab" << -2 << "";
    QTest::newRow("empty text") << "" << 5 << "";
}

void TestRoutines::repeatTextConcatenates()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(QString, expected);
    QCOMPARE(RepeatText(text, count), expected);
}

void TestRoutines::ean13ModulesHaveStandardStructure_data()
{
    QTest::addColumn<QString>("digits");
    for (int first = 0; first <= 9; ++first)
        QTest::addRow("first digit %d", first) << countingEan13(first);
}

void TestRoutines::ean13ModulesHaveStandardStructure()
{
    QFETCH(QString, digits);
    const QString modules = ean13Modules(digits);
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

void TestRoutines::ean13FirstDigitZeroUsesOddParity()
{
    const QString modules = ean13Modules(QStringLiteral("0123456789012"));
    for (int i = 0; i < 6; ++i)
        QCOMPARE(onesIn(modules.mid(3 + 7 * i, 7)) % 2, 1);
}

void TestRoutines::ean13TakesNonDigitFirstAsZero()
{
    QCOMPARE(ean13Modules(QStringLiteral("X123456789012")), ean13Modules(QStringLiteral("0123456789012")));
    QCOMPARE(ean13Modules(QStringLiteral("0123456789012 and more")), ean13Modules(QStringLiteral("0123456789012")));
}

void TestRoutines::ean13DrawsCheckDigitAsGiven()
{
    const QString valid = QStringLiteral("4006381333931");
    const QString wrongCheck = QStringLiteral("4006381333930");
    const QString validModules = ean13Modules(valid);
    const QString wrongModules = ean13Modules(wrongCheck);
    QCOMPARE(wrongModules.left(85), validModules.left(85));
    QVERIFY(wrongModules.mid(85, 7) != validModules.mid(85, 7));
    QCOMPARE(wrongModules.mid(85, 7), ean13Modules(QStringLiteral("0000000000000")).mid(85, 7));
}

void TestRoutines::ean13RefusesBadText_data()
{
    QTest::addColumn<QString>("digits");
    QTest::newRow("empty") << "";
    QTest::newRow("twelve digits") << "400638133393";
    QTest::newRow("letter in the left half") << "40063a1333931";
    QTest::newRow("blank in the right half") << "4006381333 31";
    QTest::newRow("letter as check digit") << "400638133393X";
}

void TestRoutines::ean13RefusesBadText()
{
    QFETCH(QString, digits);
    const QString expected = u'\'' + digits + QStringLiteral("' is not a valid integer value");
    QCOMPARE(errorMessageOf([&] { ean13Modules(digits); }), expected);

    QImage image(130, 100, QImage::Format_RGB32);
    image.fill(untouched);
    const QImage before = image;
    {
        QPainter painter(&image);
        QCOMPARE(errorMessageOf([&] { DrawEan13(digits, painter); }), expected);
    }
    QCOMPARE(image, before);
}

void TestRoutines::drawEan13PaintsModuleColumns_data()
{
    QTest::addColumn<QString>("digits");
    QTest::newRow("first digit 0") << countingEan13(0);
    QTest::newRow("first digit 7") << countingEan13(7);
    QTest::newRow("printed product") << "4006381333931";
}

void TestRoutines::drawEan13PaintsModuleColumns()
{
    QFETCH(QString, digits);
    const QString modules = ean13Modules(digits);
    const QImage image = drawnSymbol(digits);
    for (int x = 0; x < image.width(); ++x) {
        const int k = x - 10;
        for (int y = 0; y < image.height(); ++y) {
            QRgb expected = untouched;
            if (k >= 0 && k < 95 && y <= 85)
                expected = modules[k] == u'1' ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
            if (image.pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
        }
    }
}

void TestRoutines::drawEan13IsReadByScanner_data()
{
    QTest::addColumn<QString>("digits");
    for (int first = 0; first <= 9; ++first)
        QTest::addRow("first digit %d", first) << countingEan13(first);
    QTest::newRow("printed product") << "4006381333931";
    QTest::newRow("Brazilian prefix") << "7891000100103";
}

void TestRoutines::drawEan13IsReadByScanner()
{
    const QString scanner = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (scanner.isEmpty())
        QSKIP("zbarimg is not installed");
    QFETCH(QString, digits);

    // Four pixels per module on a white sheet with a wide quiet zone, as a printed label would give.
    const QImage symbol = drawnSymbol(digits).copy(10, 0, 95, 86);
    const int scale = 4;
    QImage sheet(symbol.width() * scale + 160, symbol.height() * scale + 80, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    {
        QPainter painter(&sheet);
        painter.drawImage(80, 40, symbol.scaled(symbol.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("ean13.png"));
    QVERIFY(sheet.save(file));

    QProcess process;
    process.start(scanner, {QStringLiteral("--quiet"), QStringLiteral("--raw"), QStringLiteral("-Sdisable"),
                            QStringLiteral("-Sean13.enable"), file});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(QString::fromLatin1(process.readAllStandardOutput()).trimmed(), digits);
}

ZELMAR_TEST_MAIN(TestRoutines)
#include "tst_routines.moc"
