/*
 * Fills MakerInfo by position, in field order, from the settings; only company and product line
 * have a fallback given here.
 */
#include "core/MakerInfo.h"

#include "core/Settings.h"


namespace zelmar {

MakerInfo makerInfo(const Settings& settings)
{
    return {settings.value(QStringLiteral("maker/company"), QStringLiteral("Tessina")),
            settings.value(QStringLiteral("maker/productLine"), QStringLiteral("Controle de Zelmar")),
            settings.value(QStringLiteral("maker/email")), settings.value(QStringLiteral("maker/web"))};
}

} // namespace zelmar
