#pragma once

#include <chrono>

namespace zelmar::test {

// How long a test waits for an event (a process ending, a file appearing, another thread reaching a point)
// before it calls the event lost: far more than the event takes on a loaded two-core machine, and well
// inside the suite's time-out for one test.
inline constexpr std::chrono::milliseconds kEventLimit = std::chrono::minutes(2);

} // namespace zelmar::test
