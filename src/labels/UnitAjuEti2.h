#pragma once

#include "labels/GeometryWindow.h"

namespace zelmar {

// The geometry of the simple label sheet (etiqueta2.INI).
class TFormAjuEti2 : public GeometryWindow {
    Q_OBJECT
public:
    explicit TFormAjuEti2(AppContext& context, QWidget* parent = nullptr);
};

} // namespace zelmar
