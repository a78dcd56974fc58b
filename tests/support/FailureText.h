#pragma once

#include "core/ZelmarError.h"

#include <QString>

#include <functional>

namespace zelmar::test {

// What `work` is refused with, or an empty text when it succeeds.
inline QString failureOf(const std::function<void()>& work)
{
    try {
        work();
    } catch (const ZelmarError& e) {
        return e.text();
    }
    return {};
}

} // namespace zelmar::test
