/*
 * Turns a database's forced writes off for the life of an object and on again at resume or,
 * failing that, in the destructor. The setting travels as a parameter of attaching, so each switch
 * is a short attachment of its own, made with the name and login copied from the connection.
 */
#include "data/ForcedWrites.h"

#include "data/Connection.h"
#include "data/DatabaseError.h"
#include "data/FirebirdHandle.h"

#include <ibase.h>

#include <string>

namespace zelmar {

namespace {

// Appends one parameter as its code, a length byte and the bytes: a six-byte user name takes eight
// bytes.
void appendText(std::string& dpb, char item, const QByteArray& text)
{
    dpb += item;
    dpb += char(text.size());
    dpb.append(text.constData(), size_t(text.size()));
}

// Attaches once with the forced-writes item in the parameters, which changes the database's header.
bool setForcedWrites(const QString& databaseName, const QString& user, const QString& password, bool on,
                     QString* error)
{
    std::string dpb(1, char(isc_dpb_version1));
    appendText(dpb, char(isc_dpb_user_name), user.toUtf8());
    appendText(dpb, char(isc_dpb_password), password.toUtf8());
    dpb += char(isc_dpb_force_write);
    dpb += char(1);
    dpb += char(on ? 1 : 0);
    const QByteArray name = databaseName.toUtf8();
    ISC_STATUS_ARRAY status{};
    isc_db_handle database = 0;
    if (isc_attach_database(status, 0, name.constData(), &database, short(dpb.size()), dpb.data())) {
        if (error)
            *error = firebirdStatusText(status);
        return false;
    }
    isc_detach_database(status, &database);
    return true;
}

} // namespace

// A refusal is not reported: paused_ stays false, and resume and the destructor then do nothing.
ForcedWritesPause::ForcedWritesPause(const Connection& connection)
    : databaseName_(connection.databaseName()), user_(connection.userName()), password_(connection.password())
{
    paused_ = setForcedWrites(databaseName_, user_, password_, false, nullptr);
}

ForcedWritesPause::~ForcedWritesPause()
{
    // Reached with the pause still on only while another error is on its way out: that one is told.
    if (paused_)
        setForcedWrites(databaseName_, user_, password_, true, nullptr);
}

// When the database refuses, paused_ stays true, so the destructor tries once more.
void ForcedWritesPause::resume()
{
    if (!paused_)
        return;
    QString error;
    if (!setForcedWrites(databaseName_, user_, password_, true, &error))
        throw DatabaseError(QStringLiteral("As gravações forçadas do banco não puderam ser religadas: %1").arg(error));
    paused_ = false;
}

} // namespace zelmar
