/*
 * Checks how osc::Interpret turns an address and its typed values into a request: a command from
 * kRemoteCommands, blackout, an operator message, a subscription, nothing, or a refusal that
 * carries a reason. It also checks that FeedbackMessages sends each part of the timer state to its
 * own address, and that SenderAllowed admits loopback even without lan but other addresses only
 * when listed and lan is set. Finally it checks that osc::Subscribers drops peers silent for
 * kSilentMs and stops taking new peers at kCap.
 */
#include "osc/osc_protocol.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "control/commands.h"
#include "control/operator_message.h"
#include "osc/subscribers.h"

namespace {

using namespace Qt::StringLiterals;
using osc::Request;
using Kind = osc::Request::Kind;

osc::Value S(const char* text) { return {'s', text, 0}; }
osc::Value I(double n) { return {'i', {}, n}; }
osc::Value F(double n) { return {'f', {}, n}; }

TEST(OscProtocol, every_command_of_the_list_has_its_address) {
  // Commands that take an argument are sent one string, the rest no value. Each must come back as
  // a Command named without the /jsq/ prefix.
  for (const RemoteCommandEntry& c : kRemoteCommands) {
    const QByteArray address = QByteArray("/jsq/") + c.name;
    const Request r = osc::Interpret({address, c.argument ? std::vector{S("请结束发言")} : std::vector<osc::Value>{}});
    EXPECT_EQ(r.kind, Kind::Command) << c.name << " " << r.error.toStdString();
    EXPECT_EQ(r.command, QString::fromLatin1(c.name));
  }
}

TEST(OscProtocol, messages_are_read_or_refused_with_a_reason) {
  const struct {
    const char* what;
    osc::Message message;
    Kind kind;
    QString argument;
  } cases[] = {
      {"a button pressed", {"/jsq/start", {F(1)}}, Kind::Command, {}},
      {"a button let go", {"/jsq/start", {F(0)}}, Kind::Nothing, {}},
      {"true", {"/jsq/next", {{'T', {}, 0}}}, Kind::Command, {}},
      {"a command with a string", {"/jsq/stop", {S("now")}}, Kind::Refused, {}},
      {"a command with two numbers", {"/jsq/stop", {I(1), I(1)}}, Kind::Refused, {}},
      {"blackout on", {"/jsq/blackout", {I(1)}}, Kind::Command, u"1"_s},
      {"blackout off", {"/jsq/blackout", {I(0)}}, Kind::Command, u"0"_s},
      {"blackout turned over", {"/jsq/blackout", {}}, Kind::Command, {}},
      {"blackout with a string", {"/jsq/blackout", {S("on")}}, Kind::Refused, {}},
      {"a message without text", {"/jsq/message", {}}, Kind::Refused, {}},
      {"a message as a number", {"/jsq/message", {I(5)}}, Kind::Refused, {}},
      {"a message for nobody known", {"/jsq/message", {S("x"), S("hall")}}, Kind::Refused, {}},
      {"a message with three strings", {"/jsq/message", {S("x"), S("speaker"), S("y")}}, Kind::Refused, {}},
      {"an unknown address", {"/jsq/explode", {}}, Kind::Refused, {}},
      {"another program's address", {"/cue/1/go", {}}, Kind::Refused, {}},
      {"the prefix alone", {"/jsq/", {}}, Kind::Refused, {}},
      {"subscribe", {"/jsq/subscribe", {}}, Kind::Subscribe, {}},
      {"unsubscribe", {"/jsq/unsubscribe", {}}, Kind::Unsubscribe, {}},
      {"subscribe with a port", {"/jsq/subscribe", {I(9000)}}, Kind::Subscribe, {}},
      {"subscribe with port 0", {"/jsq/subscribe", {I(0)}}, Kind::Refused, {}},
      {"subscribe with a port past the last", {"/jsq/subscribe", {I(65536)}}, Kind::Refused, {}},
      {"subscribe with a port as text", {"/jsq/subscribe", {S("9000")}}, Kind::Refused, {}},
  };
  // A refusal must carry a non-empty reason. The argument is compared only for commands: blackout
  // with 1 or 0 gives "1" or "0", and blackout with no value gives an empty argument.
  for (const auto& c : cases) {
    const Request r = osc::Interpret(c.message);
    EXPECT_EQ(r.kind, c.kind) << c.what;
    if (c.kind == Kind::Refused) {
      EXPECT_FALSE(r.error.isEmpty()) << c.what;
    }
    if (c.kind == Kind::Command) {
      EXPECT_EQ(r.argument, c.argument) << c.what;
    }
  }
}

// The markup is sent as plain text. The request's argument must parse with
// OperatorMessage::FromArgument, the same parser the command path uses.
TEST(OscProtocol, a_message_carries_its_text_and_audience_as_the_command_path_takes_them) {
  const Request r = osc::Interpret({"/jsq/message", {S("<b>请靠近话筒</b>"), S("everyone")}});

  ASSERT_EQ(r.kind, Kind::Command);
  QString error;
  const auto message = OperatorMessage::FromArgument(r.argument, error);
  ASSERT_TRUE(message) << error.toStdString();
  EXPECT_EQ(message->text, u"<b>请靠近话筒</b>"_s);  // as typed: it is shown as text
  EXPECT_EQ(message->audience, OperatorMessage::Audience::Everyone);
}

TEST(OscProtocol, feedback_names_each_part_of_the_state) {
  // The fields are, in order: seconds left (negative in overtime), phase, read-out, segment and
  // cue. Each becomes one message, in that order.
  const auto messages = osc::FeedbackMessages({-3, u"overtime"_s, u"00:00:03"_s, u"正方一辩"_s, u"red"_s});

  ASSERT_EQ(messages.size(), 5u);
  EXPECT_EQ(messages[0].address, "/jsq/left");
  // Seconds left travel as an integer, so -3 keeps its sign.
  EXPECT_EQ(messages[0].values[0].type, 'i');
  EXPECT_EQ(messages[0].values[0].number, -3);
  EXPECT_EQ(messages[1].address, "/jsq/phase");
  EXPECT_EQ(messages[1].values[0].text, "overtime");
  EXPECT_EQ(messages[2].address, "/jsq/readout");
  EXPECT_EQ(messages[3].address, "/jsq/segment");
  // Text values are UTF-8 bytes, so the Chinese segment name comes back intact.
  EXPECT_EQ(QString::fromUtf8(messages[3].values[0].text), u"正方一辩"_s);
  EXPECT_EQ(messages[4].address, "/jsq/cue");
}

TEST(OscProtocol, only_loopback_and_the_listed_addresses_may_send) {
  const QStringList listed{u"192.168.1.20"_s, u"fd00::5"_s};
  const struct {
    const char* sender;
    bool lan;
    bool allowed;
  } cases[] = {
      {"127.0.0.1", false, true},          {"127.0.9.9", false, true},   {"::1", false, true},
      {"192.168.1.20", false, false},      {"192.168.1.20", true, true}, {"192.168.1.21", true, false},
      {"::ffff:192.168.1.20", true, true}, {"fd00::5", true, true},      {"fd00::6", true, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(osc::SenderAllowed(QHostAddress(QString::fromLatin1(c.sender)), c.lan, listed), c.allowed)
        << c.sender << (c.lan ? " with lan" : "");
  // With lan set and an empty list, no address outside loopback may send.
  EXPECT_FALSE(osc::SenderAllowed(QHostAddress(u"10.0.0.1"_s), true, {}));
}

// Subscribe takes a peer and the time in milliseconds. Renewing b at 50'000 leaves only a silent
// for the full kSilentMs, and a is dropped at exactly kSilentMs but not 1 ms before.
TEST(OscSubscribers, a_subscriber_silent_for_a_minute_is_dropped_unless_it_renews) {
  osc::Subscribers table;
  ASSERT_TRUE(table.Subscribe("a", 0));
  ASSERT_TRUE(table.Subscribe("b", 0));

  table.Subscribe("b", 50'000);  // renewed
  table.DropSilent(osc::Subscribers::kSilentMs - 1);
  EXPECT_EQ(table.Count(), 2u);
  table.DropSilent(osc::Subscribers::kSilentMs);

  EXPECT_EQ(table.Peers(), std::vector<QByteArray>{"b"});
  table.Unsubscribe("b");
  EXPECT_EQ(table.Count(), 0u);
}

TEST(OscSubscribers, a_thousand_addresses_keep_the_cap_and_the_known_still_renew) {
  osc::Subscribers table;
  int taken = 0;
  // Subscribe returns false once the table is full, so the number of accepted peers equals kCap.
  for (int i = 0; i < 1000; ++i) taken += table.Subscribe(QByteArray::number(i), i) ? 1 : 0;

  EXPECT_EQ(taken, static_cast<int>(osc::Subscribers::kCap));
  EXPECT_EQ(table.Count(), osc::Subscribers::kCap);
  // A peer already in the full table is renewed rather than refused.
  EXPECT_TRUE(table.Subscribe("0", 5000));  // one of those taken
}

}  // namespace
