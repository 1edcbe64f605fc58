#pragma once

#include <cstdint>
#include <optional>

#include "control/operator_message.h"

// The message the stage shows now, if any, and when its time-out ends it.
class MessageBoard {
 public:
  // Shows `message`; an empty text clears. `nowMs` is on the steady clock.
  void Show(const OperatorMessage& message, int64_t nowMs);
  // Clears a message whose time-out has passed by `nowMs`; true when it did.
  bool Expire(int64_t nowMs);
  const std::optional<OperatorMessage>& Current() const { return current_; }
  // Whether a time-out is pending: the board needs Expire called each second.
  bool Expiring() const { return current_ && current_->timeoutSeconds > 0; }

 private:
  std::optional<OperatorMessage> current_;
  int64_t endsAtMs_ = 0;
};
