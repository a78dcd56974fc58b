#pragma once

#include "registers/PartyRegister.h"

namespace zelmar {

// The supplier register.
class TFormForne : public PartyRegister {
    Q_OBJECT
public:
    explicit TFormForne(AppContext& context, QWidget* parent = nullptr);
};

} // namespace zelmar
