#pragma once

#include <time.h>

namespace cab::bench {

// CPU time of the calling thread in microseconds: decoding runs on one
// thread, and this clock does not count the time other programs take the core.
inline double threadCpuUs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

}  // namespace cab::bench
