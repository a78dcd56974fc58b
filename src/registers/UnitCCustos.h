#pragma once

#include "registers/CodeNameRegister.h"

namespace zelmar {

// The cost centres stock exits are charged to.
class TFormCCustos : public CodeNameRegister {
    Q_OBJECT
public:
    explicit TFormCCustos(AppContext& context, QWidget* parent = nullptr);
};

} // namespace zelmar
