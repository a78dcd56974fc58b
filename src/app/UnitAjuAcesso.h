#pragma once

#include "ui/Window.h"

namespace zelmar {

struct AppContext;

// First-access help: how to log in with the delivered operator.
class TFormAjuAcesso : public Window {
    Q_OBJECT
public:
    explicit TFormAjuAcesso(AppContext& context, QWidget* parent = nullptr);
};

} // namespace zelmar
