#pragma once

#include "registers/PartySearch.h"

namespace zelmar {

// The supplier picker, used by the supplier register, the movement windows and the purchase orders.
class TFormBuscaFor : public PartySearch {
    Q_OBJECT
public:
    explicit TFormBuscaFor(AppContext& context, QWidget* parent = nullptr);
};

// Runs the supplier search over `parent` and gives the code picked; none when the list was empty.
std::optional<int> pickSupplier(AppContext& context, QWidget* parent);

} // namespace zelmar
