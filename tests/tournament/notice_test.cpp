/*
 * Tests the path of a hall notice. SignNotice wraps a Notice with a MAC made under a key that
 * MacKeyOf derives from a text. NoticeGate::Accept checks the signature, the issue time against
 * the given now, the notice's content and its nonce, and it remembers nonces so it can refuse
 * replays. NoticeBoard turns the notices it has taken into what is shown at a given wall-clock
 * millisecond, and says how long until that view next changes.
 */
#include "tournament/notice.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;
using tournament::Notice;
using tournament::NoticeBoard;
using tournament::NoticeGate;

namespace {

// A fixed "now" in milliseconds, so no result depends on the machine's clock.
constexpr qint64 kNow = 1'800'000'000'000;

// Issued at kNow with a fresh nonce, so each call gives a distinct notice.
Notice Countdown(qint64 endsAt, const QString& text = u"准备时间"_s) {
  return Notice{Notice::Kind::Countdown, text, endsAt, kNow, tournament::NewNonce()};
}

}  // namespace

TEST(NoticeGate, takes_a_notice_signed_with_the_halls_key_once) {
  const QByteArray key = tournament::MacKeyOf(u"北京赛区 2026"_s);
  const Notice sent = Countdown(kNow + 900'000);
  const QByteArray signedNotice = tournament::SignNotice(sent, key);
  NoticeGate gate;
  QString error;

  // Accepted 50 ms after issue, it comes back equal to what was signed.
  EXPECT_EQ(gate.Accept(signedNotice, key, kNow + 50, error), sent);
  // The same bytes again, even at a later now, are refused because this gate has already seen the
  // nonce.
  EXPECT_FALSE(gate.Accept(signedNotice, key, kNow + 60, error));
  EXPECT_EQ(error, u"通知已收到过（重放）"_s);
}

TEST(NoticeGate, refuses_a_notice_with_the_reason) {
  const QByteArray key = tournament::MacKeyOf(u"right"_s);
  const QByteArray wrong = tournament::MacKeyOf(u"wrong"_s);
  // Rewrites the end time inside the signed body while keeping the old signature, so the MAC no
  // longer matches the text.
  auto tampered = [&] {
    QJsonObject envelope = QJsonDocument::fromJson(tournament::SignNotice(Countdown(kNow + 60'000), key)).object();
    envelope[u"body"_s] = envelope[u"body"_s].toString().replace(u"60000"_s, u"99999"_s);
    return QJsonDocument(envelope).toJson();
  };
  const struct {
    const char* what;
    QByteArray notice;
    QByteArray hallKey;
    const char16_t* reason;
  } cases[] = {
      {"wrong key", tournament::SignNotice(Countdown(kNow + 60'000), wrong), key, u"签名无效（赛事密钥不符）"},
      {"no key in the hall", tournament::SignNotice(Countdown(kNow + 60'000), key), {}, u"本场地未设置赛事密钥"},
      {"garbage", "<xml/>", key, u"签名无效（赛事密钥不符）"},
      {"body changed after signing", tampered(), key, u"签名无效（赛事密钥不符）"},
      {"issued long ago",
       tournament::SignNotice(Notice{Notice::Kind::Message, u"x"_s, 0, kNow - 11 * 60'000, tournament::NewNonce()},
                              key),
       key, u"通知的签发时间与本机时钟相差过大"},
      {"ends before it starts", tournament::SignNotice(Countdown(kNow - 1), key), key, u"倒计时的结束时间无效"},
      {"no nonce", tournament::SignNotice(Notice{Notice::Kind::Cancel, {}, 0, kNow, {}}, key), key, u"通知缺少随机数"},
  };
  // A new gate for each case, so no case can be refused as a replay of another.
  for (const auto& c : cases) {
    NoticeGate gate;
    QString error;
    // Each case checks against kNow, so the old issue time is 11 minutes off and the countdown's
    // end lies 1 ms in the past.
    EXPECT_FALSE(gate.Accept(c.notice, c.hallKey, kNow, error)) << c.what;
    EXPECT_EQ(error, QString::fromUtf16(c.reason)) << c.what;
  }
}

TEST(NoticeGate, compares_in_constant_time_only_what_is_equal) {
  EXPECT_TRUE(tournament::SameInConstantTime("abc", "abc"));
  EXPECT_FALSE(tournament::SameInConstantTime("abc", "abd"));
  // Inputs of different length are unequal.
  EXPECT_FALSE(tournament::SameInConstantTime("abc", "ab"));
  EXPECT_NE(tournament::MacKeyOf(u"a"_s), tournament::MacKeyOf(u"b"_s));
  // The key text is trimmed before the key is derived.
  EXPECT_EQ(tournament::MacKeyOf(u" a "_s), tournament::MacKeyOf(u"a"_s));
}

TEST(NoticeBoard, counts_down_to_its_wall_clock_end_and_changes_on_each_second_before_it) {
  NoticeBoard board;
  const qint64 end = kNow + 900'000;
  // Taken 333 ms before kNow, so 900,333 ms remain.
  board.Take(Countdown(end), kNow - 333);

  // Partial seconds round up: 900,333 ms show as 901 s, and the next change comes in 333 ms, when
  // the time reaches 900 s.
  EXPECT_EQ(board.At(kNow - 333).left, 901);
  EXPECT_EQ(board.NextChange(kNow - 333), 333);
  EXPECT_EQ(board.At(kNow).left, 900);
  EXPECT_EQ(board.NextChange(kNow), 1000);
  EXPECT_EQ(board.At(end - 1).left, 1);
  EXPECT_EQ(board.NextChange(end - 1), 1);
  EXPECT_EQ(board.At(end).left, 0);
  EXPECT_EQ(NoticeBoard::PromptText(board.At(kNow)), u"准备时间 15:00"_s);
  // At 4,499,999 ms left, rounding up gives 4500 s, which is shown with hours as 1:15:00.
  EXPECT_EQ(NoticeBoard::PromptText(board.At(end - 3'600'000 - 900'000 + 1)), u"准备时间 1:15:00"_s);
  // Shown at 0:00 a while, then gone.
  EXPECT_EQ(board.NextChange(end), NoticeBoard::kEndedShownMs);
  // Once kEndedShownMs has passed at zero, there is no left value and no further change to wait
  // for.
  EXPECT_FALSE(board.At(end + NoticeBoard::kEndedShownMs).left);
  EXPECT_FALSE(board.NextChange(end + NoticeBoard::kEndedShownMs));
}

TEST(NoticeBoard, a_message_shows_a_while_and_cancel_ends_both) {
  NoticeBoard board;
  // A countdown and a message can be shown at the same time.
  board.Take(Countdown(kNow + 60'000), kNow);
  board.Take(Notice{Notice::Kind::Message, u"请各场地准备开始"_s, 0, kNow, {}}, kNow);

  EXPECT_EQ(board.At(kNow + 1000).message, u"请各场地准备开始"_s);
  // The message is shown for kMessageMs counted from when it was taken.
  EXPECT_TRUE(board.At(kNow + NoticeBoard::kMessageMs).message.isEmpty());

  board.Take(Notice{Notice::Kind::Cancel, {}, 0, kNow, {}}, kNow + 2000);

  // Cancel clears both, leaving an empty View.
  EXPECT_EQ(board.At(kNow + 2000), NoticeBoard::View{});
  EXPECT_TRUE(NoticeBoard::PromptText(board.At(kNow + 2000)).isEmpty());
}
