/*
 * Hands out the connection provided by the context's logon object, by reference.
 */
#include "app/AppContext.h"

#include "app/UnitLogon.h"

namespace zelmar {

Connection& AppContext::connection() const { return logon.Logon(); }

} // namespace zelmar
