#pragma once

namespace zelmar {

// A ledger row's quantities, before its correction and as typed.
struct CorrectedQuantities {
    double entryBefore = 0;
    double exitBefore = 0;
    double entry = 0;
    double exit = 0;
};

// Whether a confirmed correction is one: when the quantities before and as typed add up to 0 (a row of 0 left at 0)
// none was asked for ("Alteração não Solicitada"), whatever else was typed.
bool correctionRequested(const CorrectedQuantities& quantities);

} // namespace zelmar
