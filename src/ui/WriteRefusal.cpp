/*
 * Builds one error text for a write that failed and shows it through the dialogs seam. The text
 * runs from what was not saved, through the reason in words and what to do next, to the engine's
 * message.
 */
#include "ui/WriteRefusal.h"

#include "core/ZelmarError.h"
#include "data/DatabaseError.h"
#include "ui/Dialogs.h"

namespace zelmar {

namespace {
QString whatIsLeft(RefusedWrite write)
{
    switch (write) {
    case RefusedWrite::Delete:
        return QStringLiteral("O registro continua gravado e na tela: resolva a causa e exclua de novo.");
    case RefusedWrite::Photo:
        return QStringLiteral("Resolva a causa e cadastre a foto de novo.");
    case RefusedWrite::List:
        return QStringLiteral("O que não foi lançado continua na lista: resolva a causa e processe de novo.");
    case RefusedWrite::Save:
        break;
    }
    return QStringLiteral("O que foi digitado continua na tela: corrija e grave de novo.");
}
} // namespace

void tellWriteRefused(Dialogs& dialogs, QWidget* parent, const QString& notSaved, const ZelmarError& error,
                      RefusedWrite write)
{
    // The database's own words come last; what this system can say of them, first.
    const auto* database = dynamic_cast<const DatabaseError*>(&error);
    const QString engineText = database ? database->engineText() : error.text();
    QString text = notSaved + QLatin1Char('\n');
    // The error's own words win; otherwise they are derived from the engine text. If both are
    // empty the line is left out, and an error that is no `DatabaseError` supplies its `text()` as
    // the engine text.
    const QString words = database && !database->words().isEmpty() ? database->words() : refusalInWords(engineText);
    if (!words.isEmpty())
        text += words + QLatin1Char('\n');
    text += whatIsLeft(write) + QStringLiteral("\n\nMensagem do banco de dados:\n") + engineText;
    dialogs.error(parent, text);
}

} // namespace zelmar
