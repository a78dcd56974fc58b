#include "core/AddressProvider.h"

#include "core/ServerAddress.h"
#include "core/Settings.h"
#include "core/ZelmarError.h"

#include <QLibrary>

namespace zelmar {

QString addressProviderValue(const Settings& settings)
{
    const QString libraryPath = settings.addressProviderLibrary();
    if (libraryPath.isEmpty()) {
        const QString configured = settings.addressProviderValue();
        if (!configured.isEmpty())
            return configured;
        // The built-in provider keeps its answer where the network set-up window stores the address,
        // so that window's "Confirmar" reaches the server at the next start.
        return readServerAddressFile(settings.filePath(QStringLiteral("SetupRede.Ini")));
    }
    QLibrary library(libraryPath);
    using Tsn = const char* (*)(int);
    auto tsn = reinterpret_cast<Tsn>(library.resolve("tsn"));
    if (!tsn)
        throw ZelmarError(library.errorString());
    const char* answer = tsn(6);
    // The provider owns the text; copy it at once and never free it.
    return answer ? QString::fromLatin1(answer) : QString();
}

} // namespace zelmar
