#pragma once

#include <QString>

namespace zelmar {

class Settings;

// Operation 6 of the address provider: empty (local database), "REDE" (networked, no address yet) or a server address.
// A shared library named in the settings answers it through its export `const char* tsn(int)`;
// without one, the setting network/provider does, and when that is empty the address the network set-up
// window stored (the first line of SetupRede.Ini).
QString addressProviderValue(const Settings& settings);

} // namespace zelmar
