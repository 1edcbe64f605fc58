#pragma once

#include <QByteArray>
#include <cstdint>
#include <map>
#include <vector>

namespace osc {

// The clients that asked for the turn's state, by their address and port
// (as bytes of a sockaddr). A subscriber renews by subscribing again; one
// silent for kSilentMs is dropped. At most kCap at once: past it a new one
// is refused, so a flood from many addresses costs no more.
class Subscribers {
 public:
  static constexpr int64_t kSilentMs = 60'000;
  static constexpr size_t kCap = 64;

  // False when the table is full (a known one is always renewed).
  bool Subscribe(const QByteArray& peer, int64_t nowMs);
  void Unsubscribe(const QByteArray& peer) { heard_.erase(peer); }
  // Drops those silent too long by `nowMs`.
  void DropSilent(int64_t nowMs);
  std::vector<QByteArray> Peers() const;
  size_t Count() const { return heard_.size(); }

 private:
  std::map<QByteArray, int64_t> heard_;  // when each last subscribed
};

}  // namespace osc
