#pragma once

#include "labels/GeometryWindow.h"

namespace zelmar {

// The geometry of the large label sheet (etiqueta1.INI).
class TFormAjuEti1 : public GeometryWindow {
    Q_OBJECT
public:
    explicit TFormAjuEti1(AppContext& context, QWidget* parent = nullptr);
};

} // namespace zelmar
