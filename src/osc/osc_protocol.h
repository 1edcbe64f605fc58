#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <QStringList>
#include <vector>

// The timer's OSC addresses, apart from any socket: what a message asks for,
// with its arguments checked, and the feedback sent to subscribers.
namespace osc {

inline constexpr char kPrefix[] = "/jsq/";

// One argument as it came: a string ('s'), an integer ('i', 'h'), a number
// ('f', 'd') or true and false ('T', 'F'); other types are kept by their tag.
struct Value {
  char type = 0;
  QByteArray text;
  double number = 0;
};
struct Message {
  QByteArray address;
  std::vector<Value> values;
};

// What a message asks: a command of the program's list (its name and
// argument, as the command path takes them), to subscribe or unsubscribe
// (the feedback to the port given, or to the one it came from: 0), nothing
// (a button's release), or it is refused and `error` says why.
struct Request {
  enum class Kind { Command, Subscribe, Unsubscribe, Nothing, Refused } kind = Kind::Refused;
  QString command, argument;
  QString error;
  int port = 0;
};
Request Interpret(const Message& message);

// The turn as subscribers get it: seconds left, the phase, the read-out,
// the 赛程's segment and the cue's colour.
struct Feedback {
  long long left = 0;
  QString phase, readout, segment, cue;
  bool operator==(const Feedback&) const = default;
};
std::vector<Message> FeedbackMessages(const Feedback& feedback);
// OSC has no login: a packet is taken from loopback, and with `lan` also
// from the addresses listed; from nowhere else.
bool SenderAllowed(const QHostAddress& sender, bool lan, const QStringList& allowed);

// The reply to a refused message.
Message ErrorMessage(const QString& text);

}  // namespace osc
