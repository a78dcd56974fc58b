#pragma once

#include "ui/Window.h"

namespace zelmar {

struct AppContext;

// Advice on taking product photos.
class TFormAjuFoto : public Window {
    Q_OBJECT
public:
    explicit TFormAjuFoto(AppContext& context, QWidget* parent = nullptr);
};

} // namespace zelmar
