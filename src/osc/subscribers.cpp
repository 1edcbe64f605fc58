/*
 * Tracks when each peer last subscribed: Subscribe renews or adds below the cap, DropSilent
 * removes by age, Peers lists addresses.
 */
#include "osc/subscribers.h"

namespace osc {

bool Subscribers::Subscribe(const QByteArray& peer, int64_t nowMs) {
  const auto found = heard_.find(peer);
  if (found != heard_.end()) {
    found->second = nowMs;
    return true;
  }
  if (heard_.size() >= kCap) return false;
  heard_.emplace(peer, nowMs);
  return true;
}

void Subscribers::DropSilent(int64_t nowMs) {
  // Removal includes an age equal to kSilentMs: a peer subscribed at 0 is dropped at 60000.
  std::erase_if(heard_, [nowMs](const auto& entry) { return nowMs - entry.second >= kSilentMs; });
}

std::vector<QByteArray> Subscribers::Peers() const {
  std::vector<QByteArray> peers;
  peers.reserve(heard_.size());
  for (const auto& [peer, heard] : heard_) peers.push_back(peer);
  return peers;
}

}  // namespace osc
