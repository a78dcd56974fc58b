#pragma once

#include "registers/PartySearch.h"

namespace zelmar {

// The supplier picker, used by the supplier register, the movement windows and the purchase orders.
class TFormBuscaFor : public PartySearch {
    Q_OBJECT
public:
    explicit TFormBuscaFor(AppContext& context, QWidget* parent = nullptr);
};

} // namespace zelmar
