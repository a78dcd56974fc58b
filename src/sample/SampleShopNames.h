#pragma once

// The words a generated shop is made of: Brazilian groups, goods, places and people.

#include <QString>

#include <span>

namespace zelmar::sample {

struct GoodsGroup {
    const char* name;
    const char* unit;
    bool fractional; // sold by weight, volume or length: quantities in halves
    std::span<const char* const> goods;
    std::span<const char* const> variants;
};

struct Place {
    const char* city;
    const char* state;
    const char* cepPrefix; // the first five digits of the postal code
    const char* areaCode;
};

std::span<const GoodsGroup> goodsGroups();
std::span<const char* const> costCentres();
std::span<const Place> places();
std::span<const char* const> firstNames();
std::span<const char* const> surnames();
std::span<const char* const> streets();
std::span<const char* const> supplierKinds(); // "DISTRIBUIDORA", "COMERCIAL"...
std::span<const char* const> brands();

// A CNPJ ("12.345.678/0001-95") whose check digits are right, from eight digits of the root and the branch.
QString cnpjFor(int root, int branch);

} // namespace zelmar::sample
