/*
 * Turns what the operator typed into a number or a date, or says why it cannot. numberInBox()
 * settles blank text by its rule first, then parses through boxNumber(), then tests for zero;
 * dateInBox() leaves the parsing to the date box. Each failure ends in refuse(), which shows the
 * message and returns the focus, so a caller only has to stop on nullopt.
 */
#include "ui/BoxValues.h"

#include "core/NumberFormat.h"
#include "ui/DateEdit.h"
#include "ui/Dialogs.h"
#include "ui/InputRules.h"

#include <QLineEdit>

#include <cmath>

namespace zelmar {

namespace {
// Returning nullopt_t lets the same function end both numberInBox() and dateInBox(), whose
// optionals differ in type.
std::nullopt_t refuse(QLineEdit* box, Dialogs& dialogs, QWidget* parent, const QString& text)
{
    dialogs.message(parent, text);
    giveFocus(box);
    return std::nullopt;
}
} // namespace

std::optional<double> boxNumber(const QString& text)
{
    // "1.5" is tried as "1,5". "1.234,5" becomes "1,234,5" with two commas, so when the changed
    // text is refused the text as typed gets a second try.
    QString withComma = text;
    withComma.replace(u'.', u',');
    std::optional<double> number = parseNumber(withComma);
    if (!number)
        number = parseNumber(text);
    // Infinity and NaN are turned away here, so callers get finite values only.
    if (number && !std::isfinite(*number))
        return std::nullopt;
    return number;
}

QString notANumberText(const QString& text, const QString& boxName)
{
    // A label may run over two lines; in the message its name has to stay on one.
    QString name = boxName;
    name.replace(u'\n', u' ');
    // Both values go into one arg() call, so a "%2" typed by the operator is shown as typed and
    // not replaced by the box's name.
    return QStringLiteral("\"%1\" não é um número válido em \"%2\".\nDigite só algarismos, com vírgula (ou ponto) "
                          "antes dos decimais.")
        .arg(text.trimmed(), name);
}

QString notADateText(const QString& text, const QString& boxName)
{
    return QStringLiteral("\"%1\" não é uma data válida em \"%2\".\nDigite dia, mês e ano que existam (dd/mm/aa).")
        .arg(text, boxName);
}

QString boxName(const QLineEdit& box)
{
    return box.accessibleName().isEmpty() ? box.objectName() : box.accessibleName();
}

std::optional<double> numberInBox(QLineEdit* box, Dialogs& dialogs, QWidget* parent, NumberRule rule)
{
    const QString text = box->text();
    if (text.trimmed().isEmpty()) {
        if (rule == NumberRule::BlankIsZero)
            return 0.0;
        return refuse(box, dialogs, parent, QStringLiteral("Digite um número em \"%1\".").arg(boxName(*box)));
    }
    const std::optional<double> number = boxNumber(text);
    if (!number)
        return refuse(box, dialogs, parent, notANumberText(text, boxName(*box)));
    // The test is on the parsed value, so "0,00" is refused like "0".
    if (rule == NumberRule::NotZero && *number == 0)
        return refuse(box, dialogs, parent,
                      QStringLiteral("\"%1\" não pode ser 0: nada seria movimentado.").arg(boxName(*box)));
    return number;
}

std::optional<QDate> dateInBox(DateEdit* box, Dialogs& dialogs, QWidget* parent)
{
    // The valid date is taken first; only then does isBlank() tell an empty box from an impossible
    // date, which get different messages.
    if (const std::optional<QDate> date = box->date())
        return date;
    if (box->isBlank())
        return refuse(box, dialogs, parent, QStringLiteral("Digite a data em \"%1\" (dd/mm/aa).").arg(boxName(*box)));
    return refuse(box, dialogs, parent, notADateText(box->text(), boxName(*box)));
}

} // namespace zelmar
