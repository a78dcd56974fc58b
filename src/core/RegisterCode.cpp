/*
 * Converts register codes both ways: typed text to an int, or nothing when toInt refuses it, and a
 * number to zero-padded text.
 */
#include "core/RegisterCode.h"

#include "core/NumberFormat.h"

namespace zelmar {

std::optional<int> codeNumber(const QString& text)
{
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

QString sixDigitCode(qint64 code) { return formatNumber(QStringLiteral("000000"), double(code)); }

} // namespace zelmar
