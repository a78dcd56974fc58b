#include "data/DatabaseError.h"

namespace zelmar {

DatabaseError DatabaseError::from(const QSqlError& error)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    return DatabaseError(text);
}

bool DatabaseError::isUpdateConflict() const
{
    return text().contains(QLatin1String("update conflicts with concurrent update"), Qt::CaseInsensitive)
           || text().contains(QLatin1String("deadlock"), Qt::CaseInsensitive)
           || text().contains(QLatin1String("lock conflict"), Qt::CaseInsensitive);
}

} // namespace zelmar
