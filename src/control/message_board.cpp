/*
 * Keeps the shown message and its deadline: Show sets or clears it, and Expire clears it once the
 * deadline passes.
 */
#include "control/message_board.h"

void MessageBoard::Show(const OperatorMessage& message, int64_t nowMs) {
  if (message.text.isEmpty()) {
    current_.reset();
    return;
  }
  current_ = message;
  endsAtMs_ = nowMs + int64_t{message.timeoutSeconds} * 1000;
}

bool MessageBoard::Expire(int64_t nowMs) {
  if (!Expiring() || nowMs < endsAtMs_) return false;
  current_.reset();
  return true;
}
