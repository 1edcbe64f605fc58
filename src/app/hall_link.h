#pragma once

#include <QByteArray>
#include <QString>
#include <QTimer>
#include <functional>

#include "stage/stage_state.h"
#include "tournament/notice.h"

// A hall's side of a tournament: the director's signed notices come through
// the stage view's server, are checked against the hall's key, and are shown
// from the hall's own clock: the countdown changes each second on the
// second before its end (a precise timer, so halls whose clocks agree end
// together), and plays the cue at the end.
class HallLink {
 public:
  // `now`: the wall clock in ms since the epoch; `changed`: what is shown
  // changed (the prompt line's text is given); `ended`: the countdown ended.
  HallLink(std::function<qint64()> now, std::function<void(const QString& prompt)> changed,
           std::function<void()> ended);

  void SetMacKey(const QByteArray& macKey) { macKey_ = macKey; }
  // A notice's body as it came: taken, or refused with the reason.
  bool Take(const QByteArray& body, QString& error);
  // The notices into the stage view's state.
  void Fill(StageState& state) const;

 private:
  void Update();

  std::function<qint64()> now_;
  std::function<void(const QString&)> changed_;
  std::function<void()> ended_;
  QByteArray macKey_;
  tournament::NoticeGate gate_;
  tournament::NoticeBoard board_;
  tournament::NoticeBoard::View shown_;
  QTimer next_;
};
