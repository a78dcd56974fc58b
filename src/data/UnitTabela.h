#pragma once

#include "data/Dataset.h"

namespace zelmar {

class Connection;

// The shared tables data module; its datasets stay closed until a window opens them.
class TTabela {
public:
    explicit TTabela(Connection& connection);

    Dataset& TabProd() { return tabProd_; }
    Dataset& TabSenha() { return tabSenha_; }
    Dataset& TabEmpresa() { return tabEmpresa_; }
    Dataset& TabkitMaster() { return tabKitMaster_; }
    Dataset& TabKitProd() { return tabKitProd_; }

private:
    Dataset tabProd_;
    Dataset tabSenha_;
    Dataset tabEmpresa_;
    Dataset tabKitMaster_;
    Dataset tabKitProd_;
};

} // namespace zelmar
