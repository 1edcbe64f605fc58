/*
 * Reads the process's open-descriptor soft limit with getrlimit and raises it with setrlimit, both
 * capped at kMost so an unlimited limit still fits an unsigned.
 */
#include "system/descriptor_limit.h"

#include <sys/resource.h>

#include <algorithm>

namespace descriptor_limit {

unsigned Current() {
  rlimit limit{};
  // A failed query reports 1024.
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024;
  return static_cast<unsigned>(std::min<rlim_t>(limit.rlim_cur, kMost));
}

unsigned Raise() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < std::min<rlim_t>(limit.rlim_max, kMost)) {
    limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, kMost);
    // A failed setrlimit is ignored; Current reports the limit that holds.
    setrlimit(RLIMIT_NOFILE, &limit);
  }
  return Current();
}

}  // namespace descriptor_limit
