/*
 * Checks the conversions between values and the text a user sees or types: numbers through a
 * pattern, typed numbers, short dates, the date separator of a locale, and product codes. Slots
 * ending in _data fill a table of inputs and expected results, and the slot of the same name
 * without that ending runs once for each row. Locale and today's date are passed in as arguments,
 * so the results do not depend on the region or clock of the machine. Text that a parser must
 * refuse is expected as an empty optional, not as zero or as an error.
 */
#include "core/DateText.h"
#include "core/NumberFormat.h"
#include "core/ProductCode.h"
#include "support/TestMain.h"

#include <QDate>
#include <QObject>

using namespace zelmar;

class TestFormats : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs the slots by name, so renaming a test means renaming its _data slot too;
    // without rows QFETCH has nothing to fetch.
    void formatNumberFollowsPattern_data();
    void formatNumberFollowsPattern();
    void parseNumberAcceptsDecimalText_data();
    void parseNumberAcceptsDecimalText();
    void parseShortDateReadsDayMonthYear_data();
    void parseShortDateReadsDayMonthYear();
    void formatShortDateWritesTwoDigitYear_data();
    void formatShortDateWritesTwoDigitYear();
    void dateSeparatorComesFromShortFormat_data();
    void dateSeparatorComesFromShortFormat();
    void productCodeIsNormalised_data();
    void productCodeIsNormalised();
};

void TestFormats::formatNumberFollowsPattern_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");

    // Rounding works on the decimal a user sees, half away from zero.
    QTest::newRow("2.675 up although stored below") << "0.00" << 2.675 << "pt_BR" << "2,68";
    // The nearest double is slightly below 1.005, so rounding the stored binary value would give
    // 1,00.
    QTest::newRow("1.005 up although stored below") << "0.00" << 1.005 << "pt_BR" << "1,01";
    QTest::newRow("negative half away from zero") << "0" << -0.5 << "pt_BR" << "-1";
    // Rounding half to even would give 0 here, and 0,12 for the exact 0.125 in the next row.
    QTest::newRow("positive half up") << "0" << 0.5 << "pt_BR" << "1";
    QTest::newRow("exact binary half") << "0.00" << 0.125 << "pt_BR" << "0,13";
    QTest::newRow("negative 2.675") << "0.00" << -2.675 << "pt_BR" << "-2,68";
    QTest::newRow("below half goes down") << "0.00" << 1.004999 << "pt_BR" << "1,00";
    // Rounding up runs through both nines and adds an integer digit that the value did not have.
    QTest::newRow("carry into new digit") << "0.00" << 9.995 << "pt_BR" << "10,00";
    QTest::newRow("carry through all nines") << "0.00" << 99.999 << "pt_BR" << "100,00";
    // The sign is decided after rounding: once the digits left are all zero, the minus is dropped,
    // which also covers -0.0 below.
    QTest::newRow("rounds to zero, no minus") << "0" << -0.4 << "pt_BR" << "0";
    QTest::newRow("small negative to zero decimals") << "0.00" << -0.004 << "pt_BR" << "0,00";
    QTest::newRow("negative zero") << "0.00" << -0.0 << "pt_BR" << "0,00";
    // Very small and very large doubles are often written with an exponent; neither this row nor
    // the next may let one reach the output.
    QTest::newRow("tiny value") << "0.00" << 1e-7 << "pt_BR" << "0,00";
    QTest::newRow("large value without exponent") << "0" << 1e20 << "pt_BR" << "100000000000000000000";

    QTest::newRow("two decimals") << "0.00" << 3.5 << "pt_BR" << "3,50";
    QTest::newRow("three decimals") << "0.000" << 0.0005 << "pt_BR" << "0,001";
    QTest::newRow("integer pattern") << "0" << 1234.5 << "pt_BR" << "1235";
    QTest::newRow("optional integer digits") << "##0.00" << 3.5 << "pt_BR" << "3,50";
    // Places in the pattern set a minimum and never cut integer digits: three places still show
    // all six digits.
    QTest::newRow("more digits than places") << "##0.00" << 123456.0 << "pt_BR" << "123456,00";

    // A comma in the pattern turns on grouping by threes for the whole integer part, however few
    // places the pattern spells out.
    QTest::newRow("thousands, millions") << "##,##0.00" << 1234567.891 << "pt_BR" << "1.234.567,89";
    QTest::newRow("thousands, below a thousand") << "##,##0.00" << 0.5 << "pt_BR" << "0,50";
    // Grouping has to follow rounding, because 999.999 has three integer digits before it and four
    // after it.
    QTest::newRow("thousands after rounding") << "##,##0.00" << 999.999 << "pt_BR" << "1.000,00";
    QTest::newRow("thousands, negative") << "##,##0.00" << -1234.5 << "pt_BR" << "-1.234,50";
    QTest::newRow("thousands, exactly one thousand") << "#,##0.00" << 1000.0 << "pt_BR" << "1.000,00";
    QTest::newRow("thousands, hundreds") << "#,##0.00" << 100.0 << "pt_BR" << "100,00";
    QTest::newRow("thousands, billions") << "#,##0.00" << 12345678901.0 << "pt_BR" << "12.345.678.901,00";

    // A 0 after the point is a decimal that is always written, a # one that is written only if
    // needed. With "0.0##", 1.5 keeps one decimal, 1.2345 is rounded to three, and 2.0 still shows
    // "2,0".
    QTest::newRow("optional decimals trimmed") << "0.0##" << 1.5 << "pt_BR" << "1,5";
    QTest::newRow("optional decimals kept") << "0.0##" << 1.23 << "pt_BR" << "1,23";
    QTest::newRow("optional decimals rounded") << "0.0##" << 1.2345 << "pt_BR" << "1,235";
    QTest::newRow("required decimal kept") << "0.0##" << 2.0 << "pt_BR" << "2,0";
    // When all optional decimals are trimmed away, the separator goes with them.
    QTest::newRow("no decimals left, no separator") << "#.##" << 5.0 << "pt_BR" << "5";
    // Without a 0 before the point, a zero integer part is left out completely.
    QTest::newRow("no integer digit required") << "#.##" << 0.5 << "pt_BR" << ",5";

    // The percent sign is copied as it stands and the value is not multiplied by 100, so callers
    // pass 12.34 to show 12,3%.
    QTest::newRow("percent is literal, no scaling") << "0.0%" << 12.34 << "pt_BR" << "12,3%";
    QTest::newRow("percent of a fraction") << "0.0%" << 0.5 << "pt_BR" << "0,5%";
    QTest::newRow("literal prefix") << "R$ #,##0.00" << 1234.5 << "pt_BR" << "R$ 1.234,50";
    // The minus goes in front of the whole text, literal prefix included, not next to the digits.
    QTest::newRow("minus before literal prefix") << "R$ 0.00" << -1.0 << "pt_BR" << "-R$ 1,00";

    QTest::newRow("six digits padded") << "000000" << 12.0 << "pt_BR" << "000012";
    QTest::newRow("six digits overflow kept") << "000000" << 1234567.0 << "pt_BR" << "1234567";
    // The minus is not counted among the six places, so the text becomes seven characters long.
    QTest::newRow("six digits negative") << "000000" << -3.0 << "pt_BR" << "-000003";
    QTest::newRow("six digits rounded") << "000000" << 12.5 << "pt_BR" << "000013";
    // Only the zeros pad: three of them make 5 into "005", and the leading # adds nothing.
    QTest::newRow("hash then zeros pads") << "#000" << 5.0 << "pt_BR" << "005";
    QTest::newRow("hash then zeros long value") << "#000" << 12345.0 << "pt_BR" << "12345";

    // The pattern itself always uses a point for decimals and a comma for grouping; the locale
    // only chooses the characters written out.
    QTest::newRow("decimal point locale") << "0.00" << 1234.5 << "C" << "1234.50";
    QTest::newRow("comma grouping locale") << "#,##0.00" << 1234.5 << "C" << "1,234.50";
}

void TestFormats::formatNumberFollowsPattern()
{
    QFETCH(QString, pattern);
    QFETCH(double, value);
    QFETCH(QString, locale);
    QFETCH(QString, expected);
    QCOMPARE(formatNumber(pattern, value, QLocale(locale)), expected);
}

void TestFormats::parseNumberAcceptsDecimalText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<double>("value");

    QTest::newRow("decimal comma") << "1,5" << "pt_BR" << true << 1.5;
    // Under a comma locale the point is refused outright. Reading it as a thousands separator
    // would silently turn 1.5 into 15.
    QTest::newRow("point refused under comma") << "1.5" << "pt_BR" << false << 0.0;
    QTest::newRow("point under C") << "1.5" << "C" << true << 1.5;
    QTest::newRow("comma refused under C") << "1,5" << "C" << false << 0.0;
    QTest::newRow("blanks around, minus") << "  -2,25  " << "pt_BR" << true << -2.25;
    QTest::newRow("plus sign") << "+3" << "pt_BR" << true << 3.0;
    QTest::newRow("integer") << "42" << "pt_BR" << true << 42.0;
    // Digits may be missing on one side of the separator, but not on both; the row with a lone
    // separator is refused.
    QTest::newRow("no integer digits") << ",5" << "pt_BR" << true << 0.5;
    QTest::newRow("no decimal digits") << "5," << "pt_BR" << true << 5.0;
    QTest::newRow("exponent") << "1,5e3" << "pt_BR" << true << 1500.0;
    QTest::newRow("negative exponent, capital E") << "1E-2" << "pt_BR" << true << 0.01;
    QTest::newRow("empty") << "" << "pt_BR" << false << 0.0;
    QTest::newRow("blanks only") << "   " << "pt_BR" << false << 0.0;
    QTest::newRow("separator only") << "," << "pt_BR" << false << 0.0;
    QTest::newRow("sign only") << "-" << "pt_BR" << false << 0.0;
    // Even correctly placed grouping is refused, so text that formatNumber wrote with thousands
    // cannot be read back here.
    QTest::newRow("thousands separator") << "1.234,5" << "pt_BR" << false << 0.0;
    QTest::newRow("two separators") << "1,5,0" << "pt_BR" << false << 0.0;
    QTest::newRow("exponent without digits") << "1e" << "pt_BR" << false << 0.0;
    QTest::newRow("exponent without mantissa") << "e5" << "pt_BR" << false << 0.0;
    QTest::newRow("letters") << "abc" << "pt_BR" << false << 0.0;
    QTest::newRow("trailing letter") << "12a" << "pt_BR" << false << 0.0;
    QTest::newRow("blank inside") << "1 5" << "pt_BR" << false << 0.0;
    // 1e400 is beyond the largest double, about 1.8e308, and must be refused rather than become
    // infinity.
    QTest::newRow("out of range") << "1e400" << "pt_BR" << false << 0.0;
}

void TestFormats::parseNumberAcceptsDecimalText()
{
    QFETCH(QString, text);
    QFETCH(QString, locale);
    QFETCH(bool, accepted);
    QFETCH(double, value);
    const std::optional<double> number = parseNumber(text, QLocale(locale));
    QCOMPARE(number.has_value(), accepted);
    // The 0.0 in refused rows only fills the column and is never compared.
    if (accepted)
        QCOMPARE(*number, value);
}

void TestFormats::parseShortDateReadsDayMonthYear_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QChar>("systemSeparator");
    QTest::addColumn<QDate>("expected"); // invalid when the text must be refused

    // A fixed today keeps the century window still. Two-digit years fall between 50 years before
    // it and 49 years after it, so for 2026 they mean 1976 to 2075: 76 becomes 1976 and 75 becomes
    // 2075.
    const QDate in2026(2026, 6, 15);
    const QChar slash = u'/';
    QTest::newRow("01 is this century") << "01/01/01" << in2026 << slash << QDate(2001, 1, 1);
    QTest::newRow("99 is last century") << "31/12/99" << in2026 << slash << QDate(1999, 12, 31);
    QTest::newRow("50 years before") << "01/01/76" << in2026 << slash << QDate(1976, 1, 1);
    QTest::newRow("49 years after") << "31/12/75" << in2026 << slash << QDate(2075, 12, 31);
    QTest::newRow("00") << "05/03/00" << in2026 << slash << QDate(2000, 3, 5);
    QTest::newRow("day before month") << "05/03/12" << in2026 << slash << QDate(2012, 3, 5);
    QTest::newRow("window in 2000, lower end") << "01/01/50" << QDate(2000, 1, 1) << slash << QDate(1950, 1, 1);
    QTest::newRow("window in 2000, upper end") << "01/01/49" << QDate(2000, 1, 1) << slash << QDate(2049, 1, 1);
    // The window moves with today and may reach the next century: in 2080 it covers 2030 to 2129,
    // so 29 means 2129.
    QTest::newRow("window in 2080") << "01/01/29" << QDate(2080, 1, 1) << slash << QDate(2129, 1, 1);
    QTest::newRow("one-digit parts") << "1/2/5" << in2026 << slash << QDate(2005, 2, 1);
    QTest::newRow("four-digit year") << "15/08/2031" << in2026 << slash << QDate(2031, 8, 15);
    // A year typed with four digits is taken literally, outside the window as well.
    QTest::newRow("four-digit year far back") << "15/08/1850" << in2026 << slash << QDate(1850, 8, 15);
    QTest::newRow("leap day") << "29/02/24" << in2026 << slash << QDate(2024, 2, 29);
    QTest::newRow("system separator") << "01-02-26" << in2026 << QChar(u'-') << QDate(2026, 2, 1);
    // The slash is accepted whatever the system separator is. Any other character must be the
    // system's own, which is why "01-02-26" is refused in the last row.
    QTest::newRow("slash besides system separator") << "01/02/26" << in2026 << QChar(u'.') << QDate(2026, 2, 1);

    QTest::newRow("31 February") << "31/02/26" << in2026 << slash << QDate();
    QTest::newRow("29 February, common year") << "29/02/25" << in2026 << slash << QDate();
    QTest::newRow("month 13") << "01/13/26" << in2026 << slash << QDate();
    QTest::newRow("day 0") << "00/01/26" << in2026 << slash << QDate();
    // An edit mask left empty reaches the parser with its separators in place, filled with blanks
    // or underscores, and must count as no date.
    QTest::newRow("empty mask, blanks") << "  /  /  " << in2026 << slash << QDate();
    QTest::newRow("empty mask, underscores") << "__/__/__" << in2026 << slash << QDate();
    QTest::newRow("half-typed day") << "1_/03/26" << in2026 << slash << QDate();
    // Blanks are not trimmed here, unlike in parseNumber: one in front of the day or behind the
    // year refuses the text.
    QTest::newRow("blank in day") << " 1/03/26" << in2026 << slash << QDate();
    QTest::newRow("trailing blank") << "01/03/26 " << in2026 << slash << QDate();
    // A year has one, two or four digits; three are refused even with a leading zero.
    QTest::newRow("three-digit year") << "01/01/026" << in2026 << slash << QDate();
    QTest::newRow("no year") << "01/01" << in2026 << slash << QDate();
    QTest::newRow("four parts") << "01/01/26/1" << in2026 << slash << QDate();
    QTest::newRow("empty") << "" << in2026 << slash << QDate();
    QTest::newRow("letters") << "aa/bb/cc" << in2026 << slash << QDate();
    QTest::newRow("other separator") << "01-02-26" << in2026 << slash << QDate();
}

void TestFormats::parseShortDateReadsDayMonthYear()
{
    QFETCH(QString, text);
    QFETCH(QDate, today);
    QFETCH(QChar, systemSeparator);
    QFETCH(QDate, expected);
    const std::optional<QDate> date = parseShortDate(text, today, systemSeparator);
    // An invalid expected date stands for refusal, so the parser must return no value instead of
    // an invalid QDate.
    QCOMPARE(date.has_value(), expected.isValid());
    if (date)
        QCOMPARE(*date, expected);
}

void TestFormats::formatShortDateWritesTwoDigitYear_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("expected");
    QTest::newRow("this century") << QDate(2026, 3, 5) << "05/03/26";
    QTest::newRow("last century") << QDate(1999, 12, 31) << "31/12/99";
    QTest::newRow("year 2000") << QDate(2000, 1, 1) << "01/01/00";
}

void TestFormats::formatShortDateWritesTwoDigitYear()
{
    QFETCH(QDate, date);
    QFETCH(QString, expected);
    QCOMPARE(formatShortDate(date), expected);
    // The way back must give the same date. It works only for years inside the window of the given
    // today, here 1976 to 2075, because the text has lost the century.
    QCOMPARE(parseShortDate(expected, QDate(2026, 6, 15), u'/'), std::optional<QDate>(date));
}

void TestFormats::dateSeparatorComesFromShortFormat_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QChar>("separator");
    QTest::newRow("Brazil") << "pt_BR" << QChar(u'/');
    QTest::newRow("Germany") << "de_DE" << QChar(u'.');
    QTest::newRow("Netherlands") << "nl_NL" << QChar(u'-');
    QTest::newRow("Sweden, year first") << "sv_SE" << QChar(u'-');
    // The blank that follows each dot in this format must not be taken for, or added to, the
    // separator.
    QTest::newRow("Hungary, blanks after dots") << "hu_HU" << QChar(u'.');
    // The short format of the C locale has no punctuation between its parts, so the slash serves
    // as the fallback.
    QTest::newRow("C, no separator") << "C" << QChar(u'/');
}

void TestFormats::dateSeparatorComesFromShortFormat()
{
    QFETCH(QString, locale);
    QFETCH(QChar, separator);
    QCOMPARE(dateSeparatorOf(QLocale(locale)), separator);
}

void TestFormats::productCodeIsNormalised_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("short number padded") << "12" << "000012";
    QTest::newRow("blanks around a number") << "  12  " << "000012";
    QTest::newRow("zero") << "0" << "000000";
    QTest::newRow("already six digits") << "000012" << "000012";
    // Whole numbers within 32 bits are read as numbers and written again with at least six digits,
    // so extra leading zeros vanish and a plus sign is lost.
    QTest::newRow("leading zeros beyond six") << "00000012" << "000012";
    QTest::newRow("seven digits kept") << "1234567" << "1234567";
    QTest::newRow("negative number") << "-3" << "-000003";
    QTest::newRow("plus sign") << "+12" << "000012";
    QTest::newRow("largest 32-bit") << "2147483647" << "2147483647";
    QTest::newRow("smallest 32-bit") << "-2147483648" << "-2147483648";
    // From here on the value no longer fits 32 bits and the code is treated as text. Its digits
    // stay as typed, including the leading zeros two rows below.
    QTest::newRow("just beyond 32 bits") << "2147483648" << "2147483648";
    QTest::newRow("far beyond 32 bits") << "99999999999" << "99999999999";
    QTest::newRow("beyond 32 bits, leading zeros kept") << "0099999999999" << "0099999999999";
    QTest::newRow("fifteen digits kept whole") << "123456789012345" << "123456789012345";
    // Whatever is not such a number is trimmed at both ends and put in upper case; blanks inside
    // stay.
    QTest::newRow("lower case") << "abc" << "ABC";
    QTest::newRow("letters and digits, blanks") << " ab12 " << "AB12";
    QTest::newRow("number then letter") << "12a" << "12A";
    QTest::newRow("accented letters") << "pão" << "PÃO";
    QTest::newRow("sixteen letters kept whole") << "abcdefghijklmnop" << "ABCDEFGHIJKLMNOP";
    QTest::newRow("blank inside") << "1 2" << "1 2";
    QTest::newRow("decimal number") << "1,5" << "1,5";
    // Empty input stays empty and is not padded to "000000", which is the code for a typed 0.
    QTest::newRow("empty") << "" << "";
    QTest::newRow("blanks only") << "   " << "";
}

void TestFormats::productCodeIsNormalised()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QCOMPARE(normaliseProductCode(typed), expected);
}

ZELMAR_TEST_MAIN(TestFormats)
#include "tst_formats.moc"
