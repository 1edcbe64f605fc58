#pragma once

#include <QByteArray>
#include <QString>
#include <deque>
#include <optional>
#include <set>

namespace tournament {

// What the director sends every hall: a countdown to a wall-clock instant
// with its text, a short message, or the end of both.
struct Notice {
  enum class Kind { Countdown, Message, Cancel };
  Kind kind = Kind::Message;
  QString text;
  qint64 endsAt = 0;    // a countdown's end, ms since the epoch
  qint64 issuedAt = 0;  // when it was signed, on the director's clock
  QByteArray nonce;     // random, hex: the same notice is taken once
  bool operator==(const Notice&) const = default;
};

// Longest text a notice carries.
inline constexpr qsizetype kMaxNoticeText = 200;

// The key the notices are signed with, from the tournament key as entered:
// HMAC-SHA256 of a fixed label under it. A hall keeps only this, so the
// entered key is never in its settings.
QByteArray MacKeyOf(const QString& tournamentKey);
// 128 random bits from the system's source, as hex.
QByteArray NewNonce();
// The notice with its HMAC-SHA256 over its JSON body:
// {"body": "<the notice as JSON>", "mac": "<hex>"}.
QByteArray SignNotice(const Notice& notice, const QByteArray& macKey);
// Equal bytes, in a time that does not depend on where they differ.
bool SameInConstantTime(const QByteArray& a, const QByteArray& b);

// A hall's door for notices: it takes one only when signed with its key,
// issued within kWindowMs of its clock, and not taken before.
class NoticeGate {
 public:
  static constexpr qint64 kWindowMs = 10 * 60 * 1000;
  static constexpr size_t kRememberedNonces = 4096;
  std::optional<Notice> Accept(const QByteArray& signedNotice, const QByteArray& macKey, qint64 now, QString& error);

 private:
  std::deque<QByteArray> order_;
  std::set<QByteArray> seen_;
};

// What a hall shows of the notices taken: the countdown's text and the
// seconds left (rounded up, so it ends at 0 exactly at its instant), and
// the message. The countdown stays at 0:00 for kEndedShownMs, the message
// for kMessageMs.
class NoticeBoard {
 public:
  static constexpr qint64 kEndedShownMs = 10'000;
  static constexpr qint64 kMessageMs = 120'000;
  struct View {
    QString countdown;
    std::optional<long long> left;  // seconds; none without a countdown
    qint64 endsAt = 0;
    QString message;
    bool operator==(const View&) const = default;
  };
  void Take(const Notice& notice, qint64 now);
  View At(qint64 now) const;
  // Ms from `now` to the next change of the view; none when it will not change.
  std::optional<qint64> NextChange(qint64 now) const;
  // The prompt line's text: the countdown "准备时间 14:59", or the message; empty for none.
  static QString PromptText(const View& view);

 private:
  std::optional<Notice> countdown_;
  QString message_;
  qint64 messageUntil_ = 0;
};

}  // namespace tournament
