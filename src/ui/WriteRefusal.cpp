#include "ui/WriteRefusal.h"

#include "core/ZelmarError.h"
#include "data/DatabaseError.h"
#include "ui/Dialogs.h"

namespace zelmar {

void tellWriteRefused(Dialogs& dialogs, QWidget* parent, const QString& notSaved, const ZelmarError& error)
{
    QString text = notSaved + QLatin1Char('\n');
    const QString words = refusalInWords(error.text());
    if (!words.isEmpty())
        text += words + QLatin1Char('\n');
    text += QStringLiteral("O que foi digitado continua na tela: corrija e grave de novo.\n\nMensagem do banco de dados:\n")
            + error.text();
    dialogs.error(parent, text);
}

} // namespace zelmar
