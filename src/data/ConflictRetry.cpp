/*
 * Sleeps a random time that grows with the attempt: 0 to 10 ms after the second, 0 to 30 ms from
 * the sixth on.
 */
#include "data/ConflictRetry.h"

#include <QRandomGenerator>
#include <QThread>

#include <algorithm>

namespace zelmar {

void pauseBeforeRetry(int attempt)
{
    if (attempt > 1)
        QThread::msleep(QRandomGenerator::global()->bounded(1 + 5 * std::min(attempt, 6)));
}

} // namespace zelmar
