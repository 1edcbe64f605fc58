#pragma once

// How many files and sockets the program may hold open at once. The usual
// soft limit of 1,024 is filled by a few addresses' idle connections to the
// stage view, long before the connections cost anything under epoll.
namespace descriptor_limit {

// Raises the soft limit to the hard one (at most kMost); the limit in force.
unsigned Raise();
// The soft limit in force.
unsigned Current();

inline constexpr unsigned kMost = 65536;

}  // namespace descriptor_limit
