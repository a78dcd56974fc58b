/*
 * Checks the rules that keep text within the Windows-1252 character set. Typed text is first
 * composed, then searched for the first character the set lacks, and can be stripped of such
 * characters. Changing case must not lead out of the set, and bytes from a file are read as UTF-8
 * or, failing that, as Windows-1252. The tables spell out many special characters as bytes or code
 * points, so composed and decomposed forms stay distinct.
 */
#include "core/StorableText.h"
#include "support/TestMain.h"

using namespace zelmar;

class StorableTextTest : public QObject {
    Q_OBJECT

private slots:
    void windows1252Holds_data()
    {
        // Holds a whole code point, not a QChar, because the emoji 0x1F600 does not fit in 16
        // bits.
        QTest::addColumn<uint>("character");
        QTest::addColumn<bool>("fits");
        QTest::newRow("letter") << uint('A') << true;
        QTest::newRow("a with tilde") << 0xE3u << true;
        QTest::newRow("sharp s") << 0xDFu << true;
        QTest::newRow("micro sign") << 0xB5u << true;
        // The set stores the euro sign as byte 0x80, so the test for fitting cannot simply be
        // "below 0x100".
        QTest::newRow("euro sign") << 0x20ACu << true;
        QTest::newRow("left double quote") << 0x201Cu << true;
        QTest::newRow("en dash") << 0x2013u << true;
        QTest::newRow("capital y with diaeresis") << 0x178u << true;
        // The opposite case: the value is below 0x100, but Windows-1252 leaves byte 0x81
        // undefined.
        QTest::newRow("C1 control 0x81") << 0x81u << false;
        QTest::newRow("capital sharp s") << 0x1E9Eu << false;
        QTest::newRow("greek capital mu") << 0x39Cu << false;
        QTest::newRow("combining tilde") << 0x303u << false;
        QTest::newRow("emoji") << 0x1F600u << false;
    }
    void windows1252Holds()
    {
        QFETCH(uint, character);
        QFETCH(bool, fits);
        QCOMPARE(fitsWindows1252(character), fits);
    }

    void everyWindows1252ByteRoundTrips()
    {
        for (int byte = 0; byte < 256; ++byte) {
            // 0xFF never occurs in valid UTF-8, so adding it forces the Windows-1252 reading for
            // every byte, ASCII included. It decodes to a character of its own, so front() is
            // still the byte under test.
            const QString text = textFromFile(QByteArray(1, char(byte)) + QByteArray(1, char(0xFF)));
            if (text.front() == QChar(0xFFFD))
                continue; // one of the five bytes the set leaves undefined
            QVERIFY2(fitsWindows1252(text.front().unicode()), qPrintable(QString::number(byte)));
            // Both sides are compared as char, so bytes from 128 up match even where char is
            // signed.
            QCOMPARE(toWindows1252(text).front(), char(byte));
        }
    }

    void textIsChecked_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("composed");
        QTest::addColumn<uint>("firstUnstorable"); // 0: everything fits
        QTest::addColumn<QString>("kept");
        QTest::newRow("plain") << "JOAO" << "JOAO" << 0u << "JOAO";
        // The letter a followed by U+0303 becomes the single character U+00E3, which the set has.
        // Without composing first, the tilde would count as unstorable.
        QTest::newRow("combining tilde composes") << QString::fromUtf8("Sa\xCC\x83o") << "São" << 0u << "São";
        QTest::newRow("emoji refused") << QString::fromUtf8("Bolo \xF0\x9F\x98\x80") << QString::fromUtf8("Bolo \xF0\x9F\x98\x80")
                                       << 0x1F600u << "Bolo ";
        // The literal is split before the last E because E is a hex digit and would otherwise be
        // read as part of the \x9E escape.
        QTest::newRow("capital sharp s refused") << QString::fromUtf8("STRA\xE1\xBA\x9E" "E")
                                                 << QString::fromUtf8("STRA\xE1\xBA\x9E" "E") << 0x1E9Eu << "STRAE";
        // Unicode has no single character for x with a tilde, so the mark stays separate, is
        // reported, and is dropped while the x is kept.
        QTest::newRow("a combining mark without a composed form") << QString::fromUtf8("x\xCC\x83")
                                                                  << QString::fromUtf8("x\xCC\x83") << 0x303u << "x";
    }
    void textIsChecked()
    {
        QFETCH(QString, typed);
        QFETCH(QString, composed);
        QFETCH(uint, firstUnstorable);
        QFETCH(QString, kept);
        QCOMPARE(composedText(typed), composed);
        // No result is mapped to 0, which is how the table says that everything fits.
        QCOMPARE(firstUnstorableCharacter(composed).value_or(0), char32_t(firstUnstorable));
        QCOMPARE(withoutUnstorable(composed), kept);
    }

    void casesStayStorable_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("lower");
        QTest::newRow("accented") << "ção" << "ÇÃO" << "ção";
        // Unicode's capital of the micro sign is the Greek letter U+039C, which the set lacks. The
        // sign is therefore left as it is while the m after it still becomes M.
        QTest::newRow("micro stays micro") << "5 µm" << "5 µM" << "5 µm";
        // The usual capital form is SS, which would lengthen the text; here the letter stays and
        // the length with it.
        QTest::newRow("sharp s stays") << "straße" << "STRAßE" << "straße";
        QTest::newRow("y with diaeresis has a capital in the set") << "ÿ" << "Ÿ" << "ÿ";
        QTest::newRow("s with caron") << "šŠ" << "ŠŠ" << "šš";
    }
    void casesStayStorable()
    {
        QFETCH(QString, text);
        QFETCH(QString, upper);
        QFETCH(QString, lower);
        QCOMPARE(storableUpper(text), upper);
        QCOMPARE(storableLower(text), lower);
        QVERIFY(!firstUnstorableCharacter(storableUpper(text)));
    }

    void filesAreReadAsUtf8OrWindows1252_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("UTF-8") << QByteArray("S\xC3\xA3o Paulo") << "São Paulo";
        QTest::newRow("UTF-8 decomposed") << QByteArray("Sa\xCC\x83o") << "São";
        // 0xE3 would start a three-byte UTF-8 sequence, but an o follows, so the whole text is
        // read as Windows-1252: 0x80 is the euro sign, 0x93 and 0x94 the curly quotes.
        QTest::newRow("Windows-1252") << QByteArray("S\xE3o \x80 \x93x\x94") << "São € “x”";
        QTest::newRow("plain address") << QByteArray("192.168.0.10") << "192.168.0.10";
    }
    void filesAreReadAsUtf8OrWindows1252()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(textFromFile(bytes), text);
    }

    void describesACharacter()
    {
        QCOMPARE(describeCharacter(0x1F600), QString::fromUtf8("\"\xF0\x9F\x98\x80\" (U+1F600)"));
        // The number is padded to at least four hex digits, so 39C becomes 039C, while the five
        // digits of 1F600 stay as they are. The quoted letter is the Greek one, not a Latin M.
        QCOMPARE(describeCharacter(0x39C), "\"Μ\" (U+039C)");
    }
};

ZELMAR_TEST_MAIN(StorableTextTest)
#include "tst_storable_text.moc"
