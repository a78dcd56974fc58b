/*
 * Sets up the shared geometry window for the simple sheet, passing no defaults for empty lines.
 */
#include "labels/UnitAjuEti2.h"

namespace zelmar {

TFormAjuEti2::TFormAjuEti2(AppContext& context, QWidget* parent)
    : GeometryWindow(context, simpleLabelGeometry(), QStringLiteral(".: Ajusta Etiqueta :."), {}, parent)
{
    setObjectName(QStringLiteral("FormAjuEti2"));
}

} // namespace zelmar
