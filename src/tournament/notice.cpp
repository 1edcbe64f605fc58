/*
 * Signs notices and checks them on the hall side. SignNotice puts a compact JSON body and its hex
 * HMAC-SHA256 into an envelope. NoticeGate::Accept recomputes the MAC over the body text exactly
 * as it was carried, then parses and vets the fields, and remembers the nonce so the notice cannot
 * be taken twice. Accepted notices go to NoticeBoard::Take, which keeps at most one countdown and
 * one message. At, NextChange and PromptText then render that state for a given instant on the
 * hall's clock.
 */
#include "tournament/notice.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

using namespace Qt::StringLiterals;

namespace tournament {

namespace {

// Upper bound on how far past its issue time a countdown may end; Accept refuses longer ones.
constexpr qint64 kDayMs = 24LL * 3600 * 1000;

// Only an out-of-range Kind reaches the empty name, and Accept refuses an empty kind as unknown.
const char* KindName(Notice::Kind kind) {
  switch (kind) {
    case Notice::Kind::Countdown:
      return "countdown";
    case Notice::Kind::Message:
      return "message";
    case Notice::Kind::Cancel:
      return "cancel";
  }
  return "";
}

// Drops control characters such as newlines and tabs, and stops keeping characters once
// kMaxNoticeText UTF-16 units are kept, so a long text is cut rather than refused.
QString CleanText(const QString& text) {
  QString clean;
  for (QChar c : text)
    if (c.category() != QChar::Other_Control && clean.size() < kMaxNoticeText) clean += c;
  return clean;
}

// The MAC is hex text of 64 characters, so Accept can compare it with the envelope's string byte
// for byte.
QByteArray Mac(const QByteArray& body, const QByteArray& key) {
  return QMessageAuthenticationCode::hash(body, key, QCryptographicHash::Sha256).toHex();
}

}  // namespace

// The tournament key is trimmed first, so keys typed with stray spaces still match; the result is
// the raw 32-byte HMAC, not hex.
QByteArray MacKeyOf(const QString& tournamentKey) {
  return QMessageAuthenticationCode::hash("jsq tournament notices", tournamentKey.trimmed().toUtf8(),
                                          QCryptographicHash::Sha256);
}

// Four 32-bit words fill the 16 bytes; as hex they make 32 characters, inside the 16 to 64 range
// Accept requires.
QByteArray NewNonce() {
  QByteArray bytes(16, '\0');
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), 4);
  return bytes.toHex();
}

// A length mismatch returns at once, so only the length can show in the timing; otherwise every
// byte pair is visited and differences are ORed together.
bool SameInConstantTime(const QByteArray& a, const QByteArray& b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (qsizetype i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

QByteArray SignNotice(const Notice& notice, const QByteArray& macKey) {
  const QByteArray body = QJsonDocument(QJsonObject{{u"kind"_s, QLatin1StringView(KindName(notice.kind))},
                                                    {u"text"_s, notice.text},
                                                    {u"endsAt"_s, notice.endsAt},
                                                    {u"issuedAt"_s, notice.issuedAt},
                                                    {u"nonce"_s, QString::fromLatin1(notice.nonce)}})
                              .toJson(QJsonDocument::Compact);
  return QJsonDocument(
             QJsonObject{{u"body"_s, QString::fromUtf8(body)}, {u"mac"_s, QString::fromLatin1(Mac(body, macKey))}})
      .toJson(QJsonDocument::Compact);
}

std::optional<Notice> NoticeGate::Accept(const QByteArray& signedNotice, const QByteArray& macKey, qint64 now,
                                         QString& error) {
  if (macKey.isEmpty()) {
    error = QCoreApplication::translate("tournament", "本场地未设置赛事密钥");
    return std::nullopt;
  }
  // A malformed envelope yields an empty body and mac; the MAC of the empty body is 64 hex
  // characters against 0, so it fails as a bad signature.
  const QJsonObject envelope = QJsonDocument::fromJson(signedNotice).object();
  const QByteArray body = envelope.value(u"body"_s).toString().toUtf8();
  const QByteArray mac = envelope.value(u"mac"_s).toString().toLatin1();
  // The signature is checked before the body is parsed, so unsigned content never reaches the
  // field checks.
  if (!SameInConstantTime(Mac(body, macKey), mac)) {
    error = QCoreApplication::translate("tournament", "签名无效（赛事密钥不符）");
    return std::nullopt;
  }
  const QJsonObject o = QJsonDocument::fromJson(body).object();
  Notice n;
  const QString kind = o.value(u"kind"_s).toString();
  if (kind == u"countdown"_s)
    n.kind = Notice::Kind::Countdown;
  else if (kind == u"message"_s)
    n.kind = Notice::Kind::Message;
  else if (kind == u"cancel"_s)
    n.kind = Notice::Kind::Cancel;
  else {
    error = QCoreApplication::translate("tournament", "未知的通知类型");
    return std::nullopt;
  }
  n.text = CleanText(o.value(u"text"_s).toString());
  // Missing or non-numeric times read as 0; for a countdown this fails the window check below.
  n.endsAt = static_cast<qint64>(o.value(u"endsAt"_s).toDouble());
  n.issuedAt = static_cast<qint64>(o.value(u"issuedAt"_s).toDouble());
  n.nonce = o.value(u"nonce"_s).toString().toLatin1();
  if (n.nonce.size() < 16 || n.nonce.size() > 64) {
    error = QCoreApplication::translate("tournament", "通知缺少随机数");
    return std::nullopt;
  }
  // The window applies both ways: a notice issued 11 minutes ahead of or behind this clock is
  // refused.
  if (std::abs(now - n.issuedAt) > kWindowMs) {
    error = QCoreApplication::translate("tournament", "通知的签发时间与本机时钟相差过大");
    return std::nullopt;
  }
  // A countdown must end after its issue and at most a day later: issued at t, endsAt in (t, t +
  // 86 400 000].
  if (n.kind == Notice::Kind::Countdown && (n.endsAt <= n.issuedAt || n.endsAt > n.issuedAt + kDayMs)) {
    error = QCoreApplication::translate("tournament", "倒计时的结束时间无效");
    return std::nullopt;
  }
  // The nonce is checked and stored only after every other test, so a refused notice does not use
  // up its nonce.
  if (seen_.contains(n.nonce)) {
    error = QCoreApplication::translate("tournament", "通知已收到过（重放）");
    return std::nullopt;
  }
  seen_.insert(n.nonce);
  order_.push_back(n.nonce);
  // The nonces are kept in arrival order; past 4096 the oldest is forgotten from both containers,
  // which keeps memory bounded.
  if (order_.size() > kRememberedNonces) {
    seen_.erase(order_.front());
    order_.pop_front();
  }
  return n;
}

// A new countdown replaces the old one. A message lasts kMessageMs from `now` on this clock, not
// from issuedAt. Cancel empties both; the stale messageUntil_ is harmless because At also requires
// a non-empty message.
void NoticeBoard::Take(const Notice& notice, qint64 now) {
  switch (notice.kind) {
    case Notice::Kind::Countdown:
      countdown_ = notice;
      break;
    case Notice::Kind::Message:
      message_ = notice.text;
      messageUntil_ = now + kMessageMs;
      break;
    case Notice::Kind::Cancel:
      countdown_.reset();
      message_.clear();
      break;
  }
}

NoticeBoard::View NoticeBoard::At(qint64 now) const {
  View view;
  if (countdown_ && now < countdown_->endsAt + kEndedShownMs) {
    view.countdown = countdown_->text;
    view.endsAt = countdown_->endsAt;
    // Rounds up: 1500 ms left gives (1500+999)/1000 = 2, and 1 ms gives 1. After the end, -500 ms
    // gives 499/1000 = 0, and -2000 gives -1, which is clamped to 0.
    view.left = std::max<qint64>(0, (countdown_->endsAt - now + 999) / 1000);
  }
  if (!message_.isEmpty() && now < messageUntil_) view.message = message_;
  return view;
}

std::optional<qint64> NoticeBoard::NextChange(qint64 now) const {
  std::optional<qint64> next;
  // Keeps the smallest positive delay among the candidates; instants at or before `now` are
  // ignored.
  auto consider = [&](qint64 at) {
    if (at > now && (!next || at - now < *next)) next = at - now;
  };
  if (countdown_) {
    const qint64 end = countdown_->endsAt;
    if (now < end) {
      // The next whole second before the end.
      const qint64 step = (end - now) % 1000;
      consider(now + (step == 0 ? 1000 : step));
    }
    consider(end + kEndedShownMs);
  }
  // An expired messageUntil_ is not after `now`, so consider ignores it.
  if (!message_.isEmpty()) consider(messageUntil_);
  return next;
}

QString NoticeBoard::PromptText(const View& view) {
  // A countdown on the view takes the prompt even when a message is also set.
  if (view.left) {
    const long long s = *view.left;
    // 3725 s gives "1:02:05"; 899 s gives "14:59". Hours appear only from 3600 s.
    const QString time =
        s >= 3600 ? u"%1:%2:%3"_s.arg(s / 3600).arg(s / 60 % 60, 2, 10, QChar(u'0')).arg(s % 60, 2, 10, QChar(u'0'))
                  : u"%1:%2"_s.arg(s / 60).arg(s % 60, 2, 10, QChar(u'0'));
    return view.countdown.isEmpty() ? time : view.countdown + u' ' + time;
  }
  return view.message;
}

}  // namespace tournament
