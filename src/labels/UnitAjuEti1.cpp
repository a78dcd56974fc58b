#include "labels/UnitAjuEti1.h"

namespace zelmar {

TFormAjuEti1::TFormAjuEti1(AppContext& context, QWidget* parent)
    : GeometryWindow(context, largeLabelGeometry(), QStringLiteral(".: Ajustar Etiqueta :."),
                     // Lines 7 and 8 left empty show the sizes the layout would use.
                     {{6, largeLabelGeometry().lines[6].layoutDefault}, {7, largeLabelGeometry().lines[7].layoutDefault}},
                     parent)
{
    setObjectName(QStringLiteral("FormAjuEti1"));
}

} // namespace zelmar
