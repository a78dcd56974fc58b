#pragma once

#include "registers/PartySearch.h"

namespace zelmar {

// The client picker, used by the client register and the movement windows.
class TFormBusca : public PartySearch {
    Q_OBJECT
public:
    explicit TFormBusca(AppContext& context, QWidget* parent = nullptr);
};

} // namespace zelmar
