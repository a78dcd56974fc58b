#include "core/AddressProvider.h"

#include "core/Settings.h"
#include "core/ZelmarError.h"

#include <QLibrary>

namespace zelmar {

QString addressProviderValue(const Settings& settings)
{
    const QString libraryPath = settings.addressProviderLibrary();
    if (libraryPath.isEmpty())
        return settings.addressProviderValue();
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
