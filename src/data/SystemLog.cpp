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

namespace {

// The column's width as the database declares it, so a long text is cut as a bound box would cut it.
QString cutToColumn(Connection& connection, const QString& column, const QString& text)
{
    for (const FieldInfo& field : connection.tableFields(QStringLiteral("LOGS")))
        if (field.name == column)
            return field.width > 0 ? text.left(field.width) : text;
    return text;
}

} // namespace

void writeLogLine(TLOGON& logon, const QString& text, const QString& operatorName)
{
    writeLogLine(logon.Logon(), text, operatorName);
}

void writeLogLine(Connection& connection, const QString& text, const QString& operatorName)
{
    // One statement, numbered by the generator in the database.
    connection.execute(QStringLiteral("INSERT INTO LOGS (ID, DATA, HISTORICO, USUARIO) "
                                      "VALUES (GEN_ID(LOGS, 1), :DATA, :HISTORICO, :USUARIO)"),
                       {{QStringLiteral("DATA"), cutToColumn(connection, QStringLiteral("DATA"),
                                                             logDateText(QDateTime::currentDateTime()))},
                        {QStringLiteral("HISTORICO"), cutToColumn(connection, QStringLiteral("HISTORICO"), text)},
                        {QStringLiteral("USUARIO"), cutToColumn(connection, QStringLiteral("USUARIO"), operatorName)}});
}

} // namespace zelmar
