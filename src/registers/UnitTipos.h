#pragma once

#include "registers/CodeNameRegister.h"

namespace zelmar {

// The product groups (families).
class TFormTipos : public CodeNameRegister {
    Q_OBJECT
public:
    explicit TFormTipos(AppContext& context, QWidget* parent = nullptr);
};

} // namespace zelmar
