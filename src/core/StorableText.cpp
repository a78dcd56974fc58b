/*
 * Keeps text within what Windows-1252 can hold and converts it to and from file bytes.
 * windows1252Byte is the single test of membership: the filters, the case changes and the encoder
 * all rest on it, and textFromFile reads the same table in the other direction. Text is walked as
 * UCS-4, so a character outside the basic plane counts as one and is not split into surrogates.
 */
#include "core/StorableText.h"

#include <QList>
#include <QStringDecoder>

#include <array>

namespace zelmar {

namespace {

// Windows-1252 bytes 0x80 to 0x9F; 0 where the set leaves the byte undefined.
constexpr std::array<char16_t, 32> extras = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// ASCII and 0xA0 to 0xFF have the same value in Unicode and in the set; the rest is searched in
// the table, where the index gives the byte: U+0152 stands at index 12 and becomes 0x8C.
std::optional<unsigned char> windows1252Byte(char32_t character)
{
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return static_cast<unsigned char>(character);
    for (std::size_t i = 0; i < extras.size(); ++i)
        if (extras[i] != 0 && extras[i] == character)
            return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

// Applies the change to one character at a time and keeps the original when the result has no
// byte. "ÿ" may become "Ÿ", since U+0178 is in the table.
template <typename Change>
QString changedWhereStorable(const QString& text, Change change)
{
    QString result;
    result.reserve(text.size());
    for (const char32_t character : text.toUcs4()) {
        const char32_t changed = change(character);
        result += QString::fromUcs4(fitsWindows1252(changed) ? &changed : &character, 1);
    }
    return result;
}

} // namespace

bool fitsWindows1252(char32_t character) { return windows1252Byte(character).has_value(); }

QString composedText(const QString& text) { return text.normalized(QString::NormalizationForm_C); }

std::optional<char32_t> firstUnstorableCharacter(const QString& text)
{
    for (const char32_t character : text.toUcs4())
        if (!fitsWindows1252(character))
            return character;
    return std::nullopt;
}

QString withoutUnstorable(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const char32_t character : text.toUcs4())
        if (fitsWindows1252(character))
            result += QString::fromUcs4(&character, 1);
    return result;
}

QString storableUpper(const QString& text)
{
    return changedWhereStorable(text, [](char32_t c) { return QChar::toUpper(c); });
}

QString storableLower(const QString& text)
{
    return changedWhereStorable(text, [](char32_t c) { return QChar::toLower(c); });
}

QString describeCharacter(char32_t character)
{
    // Codes are padded to four digits but never cut: "é" shows U+00E9, and longer codes keep all
    // five or six digits.
    return QStringLiteral("\"%1\" (U+%2)")
        .arg(QString::fromUcs4(&character, 1), QString::number(character, 16).toUpper().rightJustified(4, u'0'));
}

QString textFromFile(const QByteArray& bytes)
{
    // Stateless makes a sequence cut off at the end of the bytes an error too, instead of being
    // held back for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(bytes);
    if (!utf8.hasError())
        return composedText(decoded);
    // Not valid UTF-8, so each byte is one character: 0xE3 gives "ã", 0x80 is looked up as "€",
    // and an undefined byte such as 0x81 becomes U+FFFD.
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        const char16_t extra = value >= 0x80 && value <= 0x9F ? extras[value - 0x80] : char16_t(value);
        text += QChar(extra != 0 ? extra : char16_t(0xFFFD));
    }
    return text;
}

QByteArray toWindows1252(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    // Composing comes first: "a" with a combining tilde becomes the single byte 0xE3, where
    // otherwise the tilde would turn into "?".
    for (const char32_t character : composedText(text).toUcs4())
        bytes += static_cast<char>(windows1252Byte(character).value_or('?'));
    return bytes;
}

} // namespace zelmar
