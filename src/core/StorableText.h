#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace zelmar {

// The database keeps text in Windows-1252, one byte a character; the driver hands it Unicode. Text is
// checked against that set where it enters (boxes, files), so the database never refuses a row for it.

// Whether the character has a place in Windows-1252 (Latin-1 and the 27 extras between 0x80 and 0x9F).
bool fitsWindows1252(char32_t character);
// The composed form (NFC): "a" with a combining tilde becomes one "ã", as the single-byte set holds it.
QString composedText(const QString& text);
// The first character of the text the set cannot hold, if any.
std::optional<char32_t> firstUnstorableCharacter(const QString& text);
// The text without the characters the set cannot hold.
QString withoutUnstorable(const QString& text);
// Capitals and small letters character by character, keeping a character whose other case the set cannot
// hold ("µ" stays, not a Greek capital; "ß" stays, not "SS").
QString storableUpper(const QString& text);
QString storableLower(const QString& text);
// The character as a user can read it in a message: the character itself and its code (U+1F600).
QString describeCharacter(char32_t character);
// A line read from a text file: UTF-8 when it is valid UTF-8, otherwise Windows-1252; composed.
QString textFromFile(const QByteArray& bytes);
// Text for a file the older installations read as Windows-1252; a character the set cannot hold becomes '?'.
QByteArray toWindows1252(const QString& text);

} // namespace zelmar
