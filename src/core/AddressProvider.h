#pragma once

#include <QString>

namespace zelmar {

class Settings;

// Operation 6 of the address provider: empty (local database), "REDE" (networked, no address yet) or a server address.
// A shared library named in the settings answers it through its export `const char* tsn(int)`;
// without one, the setting network/provider does.
QString addressProviderValue(const Settings& settings);

} // namespace zelmar
