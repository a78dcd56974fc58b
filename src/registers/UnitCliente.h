#pragma once

#include "registers/PartyRegister.h"

namespace zelmar {

// The client register.
class TFormCliente : public PartyRegister {
    Q_OBJECT
public:
    explicit TFormCliente(AppContext& context, QWidget* parent = nullptr);
};

} // namespace zelmar
