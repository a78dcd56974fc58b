/*
 * Asks `logon` for the connection on every call and keeps no copy.
 */
#include "ui/AppContext.h"

#include "data/UnitLogon.h"

namespace zelmar {

Connection& AppContext::connection() const { return logon.Logon(); }

} // namespace zelmar
