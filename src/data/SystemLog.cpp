#include "data/SystemLog.h"

#include "data/UnitLogon.h"

#include <QLocale>

namespace zelmar {

QString logDateText(const QDateTime& moment)
{
    const QLocale regional;
    QString text = regional.toString(moment.date(), QLocale::ShortFormat);
    if (moment.time() != QTime(0, 0))
        text += QLatin1Char(' ') + moment.time().toString(QStringLiteral("HH:mm:ss"));
    return text.left(18);
}

void writeLogLine(TLOGON& logon, const QString& text, const QString& operatorName)
{
    Dataset& log = logon.TabLogs();
    // Only the new line is needed, not the whole log.
    log.setSql(QStringLiteral("SELECT * FROM LOGS WHERE ID = -1"));
    log.open();
    try {
        log.append();
        log.setValue(QStringLiteral("DATA"), logDateText(QDateTime::currentDateTime()));
        log.setValue(QStringLiteral("HISTORICO"), text);
        log.setValue(QStringLiteral("USUARIO"), operatorName);
        log.post();
    } catch (...) {
        log.cancel();
        log.close();
        throw;
    }
    log.close();
}

} // namespace zelmar
