#pragma once

#include "data/DatabaseError.h"

#include <utility>

namespace zelmar {

// Waits a random moment before a write that lost to another workstation starts again: one that keeps losing
// arrives, sooner or later, while nobody holds the row (a waiter whose snapshot is older than the holder's commit
// always conflicts). The first retry goes at once.
void pauseBeforeRetry(int attempt);

// Runs `write` (one whole transaction) again each time another workstation's commit makes it conflict, at most
// `maxAttempts` times; the last conflict, and any other error, is thrown.
template <typename Fn> auto retryingConflicts(int maxAttempts, Fn&& write)
{
    for (int attempt = 1;; ++attempt) {
        try {
            return write(attempt);
        } catch (const DatabaseError& error) {
            if (!error.isUpdateConflict() || attempt >= maxAttempts)
                throw;
        }
        pauseBeforeRetry(attempt);
    }
}

} // namespace zelmar
