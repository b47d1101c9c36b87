#pragma once

#include <ctime>

namespace bench {

// CPU time of every thread of the process (the software renderer's too), in milliseconds: the work a
// frame costs, which a loaded machine stretches less than the wall time.
inline double processCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

}  // namespace bench
