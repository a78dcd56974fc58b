#pragma once

#include "registers/PartySearch.h"

namespace zelmar {

// The client picker, used by the client register and the movement windows.
class TFormBusca : public PartySearch {
    Q_OBJECT
public:
    explicit TFormBusca(AppContext& context, QWidget* parent = nullptr);
};

// Runs the client search over `parent` and gives the code picked; none when the list was empty.
std::optional<int> pickClient(AppContext& context, QWidget* parent);

} // namespace zelmar
