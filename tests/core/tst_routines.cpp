/*
 * Checks the text helpers for rights, dates, numbers and fixed-width columns against tables of
 * inputs and expected outputs. Each check is a pair of slots: the one ending in _data fills a
 * table, and Qt Test then calls its partner once per row, which fetches the columns by name and
 * compares. Yes and no come back as the texts "S" and "N", so those tables hold strings, not
 * bools. The rows share no state except the application's default locale, which the number check
 * changes and puts back.
 */
#include "core/DateText.h"
#include "core/Routines.h"
#include "core/ZelmarError.h"
#include "support/FailureText.h"
#include "support/TestMain.h"

#include <QObject>

using namespace zelmar;
using zelmar::test::failureOf;

namespace {

// Sets the application's default locale for one test and puts the previous one back.
class DefaultLocale {
public:
    // saved_ is initialised before this body runs, and a default-constructed QLocale copies the
    // current default. It therefore holds the previous locale by the time setDefault replaces it.
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    // Runs on every way out of the scope, including the early return QCOMPARE makes on a failure,
    // so a failed row does not pass its locale on to the next one.
    ~DefaultLocale() { QLocale::setDefault(saved_); }

private:
    QLocale saved_;
};

} // namespace

// Qt Test finds the slots through the meta-object and pairs them by name, so a test and its table
// must be renamed together.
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
};

void TestRoutines::rightTestWalksWeights_data()
{
    QTest::addColumn<int>("rights");
    QTest::addColumn<int>("bit");
    QTest::addColumn<QString>("expected");

    // Covers the eight weights 1, 2, 4 up to 128. The weight is part of each row name, which keeps
    // the names distinct and shows the failing weight in the output.
    for (int bit = 1; bit <= 128; bit *= 2) {
        // 127 is 1+2+4+8+16+32+64, so it holds every weight below 128 and lacks 128 itself.
        QTest::addRow("127 has %d", bit) << 127 << bit << (bit < 128 ? "S" : "N");
        QTest::addRow("0 lacks %d", bit) << 0 << bit << "N";
        // 5 is 4+1, so only these two weights answer "S".
        QTest::addRow("5 and %d", bit) << 5 << bit << (bit == 1 || bit == 4 ? "S" : "N");
        QTest::addRow("255 has %d", bit) << 255 << bit << "S";
        // In two's complement -1 has all bits set, so a plain bitwise AND would answer "S" here. A
        // negative set must hold nothing.
        QTest::addRow("negative set lacks %d", bit) << -1 << bit << "N";
    }
    // 3 is not a single weight. Even the set 3, which holds both 1 and 2, must answer "N" when
    // asked for it.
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

    // 31 cannot be a month, so this row fails if the input is read month first.
    QTest::newRow("end of 1999") << "31/12/99" << "'12/31/1999'";
    // Both 5 and 3 are valid months, so a missing swap would raise no error and only give the
    // wrong date: 5 March has to come out as 03/05. The year 12 becomes 2012, while 99 above
    // becomes 1999.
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
    // One table serves both functions: the expected text is copied and its slashes are replaced by
    // the system's separator. The quotes and the order of the parts stay the same.
    QString withSystemSeparator = expected;
    withSystemSeparator.replace(u'/', systemDateSeparator());
    QCOMPARE(DateToQueryTextSep(text), withSystemSeparator);
}

void TestRoutines::dateToQueryTextRefusesNonDates_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("31 February") << "31/02/26";
    // A date mask nobody filled in still contains its slashes, so it is not an empty string and
    // needs its own row.
    QTest::newRow("empty mask") << "  /  /  ";
    QTest::newRow("empty") << "";
    QTest::newRow("words") << "hoje";
}

void TestRoutines::dateToQueryTextRefusesNonDates()
{
    QFETCH(QString, text);
    // The message quotes the input unchanged, so the empty text gives '' at the front and the
    // blank mask keeps its blanks.
    const QString expected = u'\'' + text + QStringLiteral("' não é uma data válida");
    QCOMPARE(failureOf([&] { DateToQueryText(text); }), expected);
    QCOMPARE(failureOf([&] { DateToQueryTextSep(text); }), expected);
}

void TestRoutines::isDateText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("valid") << "31/12/99" << "S";
    QTest::newRow("leap day, four-digit year") << "29/02/2024" << "S";
    QTest::newRow("31 February") << "31/02/26" << "N";
    // Here the unfilled mask has underscores, where the refusal table above uses blanks.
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
    // The point groups thousands in pt_BR, but it must not be skipped as such: "1.5" is refused,
    // not read as 15.
    QTest::newRow("point under decimal comma") << "1.5" << "pt_BR" << "N";
    QTest::newRow("comma under decimal comma") << "1,5" << "pt_BR" << "S";
    QTest::newRow("point under decimal point") << "1.5" << "C" << "S";
    QTest::newRow("comma under decimal point") << "1,5" << "C" << "N";
    // Surrounding blanks and an exponent are accepted; the text stands for -150.
    QTest::newRow("blanks around, exponent") << " -1,5e2 " << "pt_BR" << "S";
    QTest::newRow("empty") << "" << "pt_BR" << "N";
    QTest::newRow("letters") << "abc" << "pt_BR" << "N";
}

void TestRoutines::isNumberTextUsesDecimalSeparator()
{
    QFETCH(QString, text);
    QFETCH(QString, locale);
    QFETCH(QString, expected);
    // Must be a named object: a temporary would be destroyed at the end of this statement and
    // restore the old locale before IsNumberText runs.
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
    // "3,50" is 4 characters long, so a width of 12 needs 8 blanks. In the pattern the point marks
    // the decimals, yet the result shows a comma.
    QTest::newRow("eight blanks") << "##0.00" << 12 << 3.5 << QString(8, u' ') + number;
    QTest::newRow("exactly the width") << "##0.00" << 4 << 3.5 << number;
    // The width is a minimum. A number that is too long comes back whole, so no digits are lost.
    QTest::newRow("wider than the width, not cut") << "##0.00" << 2 << 3.5 << number;
    QTest::newRow("zero width") << "##0.00" << 0 << 3.5 << number;
    QTest::newRow("negative width") << "##0.00" << -5 << 3.5 << number;
    QTest::newRow("19 blanks needed") << "##0.00" << 23 << 3.5 << QString(19, u' ') + number;
    // Width 30 would need 26 blanks, but padding stops at 19, so the result is 23 characters long
    // and not 30.
    QTest::newRow("at most 19 blanks") << "##0.00" << 30 << 3.5 << QString(19, u' ') + number;
    // "-1.234,50" has 9 characters, sign and grouping point included, which leaves 3 blanks out of
    // 12.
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
    // Unlike RightAlignNumber, this function does cut: the first characters are kept and the end
    // is lost.
    QTest::newRow("cut") << "ABC" << 2 << "AB";
    QTest::newRow("exact") << "ABC" << 3 << "ABC";
    QTest::newRow("zero width") << "ABC" << 0 << "";
    QTest::newRow("negative width") << "ABC" << -1 << "";
    QTest::newRow("empty text") << "" << 4 << "    ";
    QTest::newRow("150 blanks reached") << "ABC" << 153 << "ABC" + QString(150, u' ');
    // Width 200 would need 197 blanks, but padding stops at 150, giving 153 characters. Callers
    // cannot count on the full width beyond that.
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
    // A negative count behaves like zero and gives an empty text, not an error.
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

// The class is defined in a .cpp file, so its moc output has to be included here, after the
// definition.
ZELMAR_TEST_MAIN(TestRoutines)
#include "tst_routines.moc"
