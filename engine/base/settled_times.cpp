/*
 * Answers from the times passed in and one reading of the coarse real-time clock; both tests must
 * hold.
 */
#include "engine/base/settled_times.h"

#include <ctime>

bool TimesSettled(int64_t modifiedSeconds, int64_t changedSeconds, int64_t changedNanoseconds, int64_t seconds) {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    // A change stamped in the current tick gives false.
    const bool changedBefore =
        changedSeconds < now.tv_sec || (changedSeconds == now.tv_sec && changedNanoseconds < now.tv_nsec);
    return modifiedSeconds + seconds <= static_cast<int64_t>(now.tv_sec) && changedBefore;
}
