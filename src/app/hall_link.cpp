/*
 * Takes signed notices through the gate into a board read at the `now_` clock. Take and the
 * single-shot timer both run Update, which reports each change of the shown view through
 * `changed_` and re-arms the timer for the board's next change.
 */
#include "app/hall_link.h"

HallLink::HallLink(std::function<qint64()> now, std::function<void(const QString&)> changed,
                   std::function<void()> ended)
    : now_(std::move(now)), changed_(std::move(changed)), ended_(std::move(ended)) {
  next_.setSingleShot(true);
  next_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&next_, &QTimer::timeout, [this] { Update(); });
}

bool HallLink::Take(const QByteArray& body, QString& error) {
  const qint64 now = now_();
  const std::optional<tournament::Notice> notice = gate_.Accept(body, macKey_, now, error);
  if (!notice) return false;
  board_.Take(*notice, now);
  // Shown from the event loop, not inside the server's callback.
  QTimer::singleShot(0, &next_, [this] { Update(); });
  return true;
}

void HallLink::Fill(StageState& state) const {
  const tournament::NoticeBoard::View view = board_.At(now_());
  state.noticeMessage = view.message;
  state.countdownText = view.countdown;
  // -1 when the view has no countdown.
  state.countdownLeft = view.left.value_or(-1);
  state.countdownEnd = view.endsAt;
}

void HallLink::Update() {
  const qint64 now = now_();
  const tournament::NoticeBoard::View view = board_.At(now);
  // Only a drop to zero from a shown count above zero, with the same end time, cues the end; a new
  // notice's end, or a view first seen at zero, does not.
  const bool ended = view.left == 0 && shown_.left.value_or(0) > 0 && view.endsAt == shown_.endsAt;
  if (view != shown_) {
    shown_ = view;
    changed_(tournament::NoticeBoard::PromptText(view));
  }
  if (ended) ended_();
  if (const std::optional<qint64> next = board_.NextChange(now))
    next_.start(static_cast<int>(std::min<qint64>(*next, 3'600'000)));
}
