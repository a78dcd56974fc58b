#pragma once

#include <QString>

namespace zelmar {

// "S" when the rights set holds the bit (1, 2, 4, ..., 128), otherwise "N".
QString RightTest(int rights, int bit);

// A date typed in the short date format as the quoted month/day/four-digit-year text queries use
// ("'03/05/2012'" for 05/03/12). Throws ZelmarError when the text is not a date.
QString DateToQueryText(const QString& text);
// The same, with the system date separator in place of "/".
QString DateToQueryTextSep(const QString& text);

// "S" or "N": whether the text reads as a date in the short date format, or as a decimal number with the
// decimal separator of the current locale.
QString IsDateText(const QString& text);
QString IsNumberText(const QString& text);

// The value formatted with the number pattern, preceded by the blanks that bring it to the width (at most
// 19 of them); a longer text is not cut.
QString RightAlignNumber(const QString& pattern, int width, double value);

// The text padded with blanks or cut to exactly the width (at most 150 blanks are added).
QString FixedWidthText(const QString& text, int width);
QString RepeatText(const QString& text, int count);

} // namespace zelmar
