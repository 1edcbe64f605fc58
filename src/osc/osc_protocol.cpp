/*
 * Turns an OSC message into a Request. The name after /jsq/ selects subscribe or unsubscribe, with
 * an optional port, or else one of the program's remote commands. Each command's arguments are
 * checked by shape before anything runs. The file also builds the feedback messages and error
 * replies, and decides which senders are heard at all.
 */
#include "osc/osc_protocol.h"

#include <QCoreApplication>

#include "control/commands.h"
#include "control/operator_message.h"

using namespace Qt::StringLiterals;

namespace osc {

namespace {

bool Numeric(const Value& v) { return v.type == 'i' || v.type == 'h' || v.type == 'f' || v.type == 'd'; }
bool Boolean(const Value& v) { return v.type == 'T' || v.type == 'F'; }
bool Truth(const Value& v) { return v.type == 'T' || (Numeric(v) && v.number != 0); }

Request Refused(const QString& why) { return {Request::Kind::Refused, {}, {}, why}; }

QString Wrong(const QByteArray& address, const char* wanted) {
  return QCoreApplication::translate("Osc", "%1 的参数不对：应为 %2。")
      .arg(QString::fromLatin1(address), QString::fromLatin1(wanted));
}

Value Text(const QString& s) { return {'s', s.toUtf8(), 0}; }

}  // namespace

Request Interpret(const Message& m) {
  if (!m.address.startsWith(kPrefix))
    return Refused(QCoreApplication::translate("Osc", "未知的地址：%1").arg(QString::fromUtf8(m.address)));
  // sizeof counts the terminating NUL, hence the minus one: /jsq/subscribe gives "subscribe".
  const QString name = QString::fromLatin1(m.address.mid(static_cast<qsizetype>(sizeof kPrefix) - 1));
  const auto& v = m.values;
  if (name == u"subscribe"_s || name == u"unsubscribe"_s) {
    // The port must be one i in 1..65535; an h or f port, or a second argument, is refused.
    const bool port = v.size() == 1 && v[0].type == 'i' && v[0].number >= 1 && v[0].number <= 65535;
    if (!v.empty() && !port) return Refused(Wrong(m.address, "no argument, or i (the port for the feedback)"));
    // With no argument, port stays 0 and the server sends the feedback back to the port the
    // request came from.
    return {name == u"subscribe"_s ? Request::Kind::Subscribe : Request::Kind::Unsubscribe,
            {},
            {},
            {},
            port ? static_cast<int>(v[0].number) : 0};
  }
  // Any other name after the prefix must be in the program's command list.
  const std::optional<RemoteCommand> command = RemoteCommandNamed(name);
  if (!command)
    return Refused(QCoreApplication::translate("Osc", "未知的地址：%1").arg(QString::fromLatin1(m.address)));
  switch (*command) {
    case RemoteCommand::Message: {
      // The text, and who it is for.
      if (v.empty() || v.size() > 2 || v[0].type != 's' || (v.size() == 2 && v[1].type != 's'))
        return Refused(Wrong(m.address, "s (text), optionally s (speaker or everyone)"));
      OperatorMessage message;
      // Strings are read as UTF-8.
      message.text = QString::fromUtf8(v[0].text);
      if (v.size() == 2) {
        const auto audience = AudienceNamed(QString::fromUtf8(v[1].text));
        if (!audience) return Refused(Wrong(m.address, "speaker or everyone as the second argument"));
        message.audience = *audience;
      }
      // The text and its audience reach the command path as one text argument.
      return {Request::Kind::Command, name, message.ToTextArgument(), {}};
    }
    case RemoteCommand::Blackout:
      // 1 black, 0 back; none turns it over.
      if (v.empty()) return {Request::Kind::Command, name, {}, {}};
      if (v.size() != 1 || !(Numeric(v[0]) || Boolean(v[0]))) return Refused(Wrong(m.address, "i (1 or 0)"));
      // Booleans and numbers both work: T or 1 gives "1", and F or 0 gives "0".
      return {Request::Kind::Command, name, Truth(v[0]) ? u"1"_s : u"0"_s, {}};
    default:
      // A button sends 1 when pressed and 0 when let go: only the press counts.
      if (v.empty()) return {Request::Kind::Command, name, {}, {}};
      if (v.size() != 1 || !(Numeric(v[0]) || Boolean(v[0]))) return Refused(Wrong(m.address, "no argument, or 1"));
      // A release gives Nothing, which the server neither runs nor answers.
      if (!Truth(v[0])) return {Request::Kind::Nothing, {}, {}, {}};
      return {Request::Kind::Command, name, {}, {}};
  }
}

std::vector<Message> FeedbackMessages(const Feedback& f) {
  // Five messages, one per field; left is the only one sent as an i rather than a string.
  return {{"/jsq/left", {{'i', {}, static_cast<double>(f.left)}}},
          {"/jsq/phase", {Text(f.phase)}},
          {"/jsq/readout", {Text(f.readout)}},
          {"/jsq/segment", {Text(f.segment)}},
          {"/jsq/cue", {Text(f.cue)}}};
}

bool SenderAllowed(const QHostAddress& sender, bool lan, const QStringList& allowed) {
  if (sender.isLoopback()) return true;
  if (!lan) return false;
  // An IPv4 sender may come mapped into IPv6.
  bool v4 = false;
  // An IPv4-mapped IPv6 sender also matches the plain IPv4 form on the list.
  const QHostAddress plain(sender.toIPv4Address(&v4));
  for (const QString& a : allowed)
    if (const QHostAddress listed(a); !listed.isNull() && (listed == sender || (v4 && listed == plain))) return true;
  return false;
}

// Every refusal is answered on /jsq/error with a single string.
Message ErrorMessage(const QString& text) { return {"/jsq/error", {Text(text)}}; }

}  // namespace osc
