/*
 * Turns operator messages into compact JSON arguments and reads them back, checking them along the
 * way. FromArgument rejects malformed JSON, unknown keys and wrong types, then checks the text,
 * the audience and the time-out in turn, and fills in any flash or time-out the object leaves out
 * from `stored`. MessageTextProblem is the text check that both parsing and other callers can use.
 */
#include "control/operator_message.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

const char* AudienceName(OperatorMessage::Audience audience) {
  return audience == OperatorMessage::Audience::Everyone ? "everyone" : "speaker";
}

std::optional<OperatorMessage::Audience> AudienceNamed(const QString& name) {
  if (name == u"speaker"_s) return OperatorMessage::Audience::Speaker;
  if (name == u"everyone"_s) return OperatorMessage::Audience::Everyone;
  return std::nullopt;
}

QString MessageTextProblem(const QString& text) {
  // Counting UCS-4 code points makes a character outside the BMP, two UTF-16 units, count as one
  // of the 200.
  const auto characters = text.toUcs4();
  if (characters.size() > OperatorMessage::kMaxLength)
    return QCoreApplication::translate("OperatorMessage", "消息太长：最多 %1 个字。").arg(OperatorMessage::kMaxLength);
  for (char32_t c : characters) {
    // C0, DEL, C1, the line and paragraph separators, and the bidi controls
    // that would turn the rest of a page's line around.
    const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 ||
                         (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
    // A single such character, such as a line feed (0x0A), rejects the whole text.
    if (control) return QCoreApplication::translate("OperatorMessage", "消息不能含控制字符或换行。");
  }
  return {};
}

QString OperatorMessage::ToArgument() const {
  const QJsonObject object{{u"text"_s, text},
                           {u"for"_s, QString::fromLatin1(AudienceName(audience))},
                           {u"flash"_s, flash},
                           {u"timeout"_s, timeoutSeconds}};
  return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// With no flash or time-out in the object, the receiver's FromArgument takes them from its own
// stored choice.
QString OperatorMessage::ToTextArgument() const {
  const QJsonObject object{{u"text"_s, text}, {u"for"_s, QString::fromLatin1(AudienceName(audience))}};
  return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

std::optional<OperatorMessage> OperatorMessage::FromArgument(const QString& argument, QString& error) {
  // A default message as `stored` means no flash and no time-out, until cleared.
  return FromArgument(argument, error, OperatorMessage());
}

std::optional<OperatorMessage> OperatorMessage::FromArgument(const QString& argument, QString& error,
                                                             const OperatorMessage& stored) {
  QJsonParseError parse{};
  const QJsonDocument document = QJsonDocument::fromJson(argument.toUtf8(), &parse);
  if (parse.error != QJsonParseError::NoError || !document.isObject()) {
    error = QCoreApplication::translate("OperatorMessage", "消息须是 JSON 对象：{\"text\": \"…\"}。");
    return std::nullopt;
  }
  const QJsonObject object = document.object();
  // Unknown keys are reported before any type is checked, so {"txt": 1} is named as an unknown
  // item.
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (it.key() != u"text"_s && it.key() != u"for"_s && it.key() != u"flash"_s && it.key() != u"timeout"_s) {
      error = QCoreApplication::translate("OperatorMessage", "消息中有未知的项：%1").arg(it.key());
      return std::nullopt;
    }
  }
  OperatorMessage message;
  message.flash = stored.flash;
  message.timeoutSeconds = stored.timeoutSeconds;
  const QJsonValue text = object.value(u"text"_s);
  const QJsonValue audience = object.value(u"for"_s);
  const QJsonValue flash = object.value(u"flash"_s);
  const QJsonValue timeout = object.value(u"timeout"_s);
  // "text" must be present and a string; the other three may be absent. JSON numbers are always
  // doubles, so "timeout" is checked with isDouble.
  if (!text.isString() || !(audience.isUndefined() || audience.isString()) ||
      !(flash.isUndefined() || flash.isBool()) || !(timeout.isUndefined() || timeout.isDouble())) {
    error = QCoreApplication::translate(
        "OperatorMessage", "消息的项类型不对：text 是文本，for 是 speaker 或 everyone，flash 是真假，timeout 是秒数。");
    return std::nullopt;
  }
  message.text = text.toString();
  // An empty text passes, and the message it gives clears the board.
  if (error = MessageTextProblem(message.text); !error.isEmpty()) return std::nullopt;
  if (!audience.isUndefined()) {
    const auto named = AudienceNamed(audience.toString());
    if (!named) {
      error = QCoreApplication::translate("OperatorMessage", "消息的对象须是 speaker 或 everyone。");
      return std::nullopt;
    }
    message.audience = *named;
  }
  // toBool returns its argument when the value is absent, so the stored flash stays.
  message.flash = flash.toBool(message.flash);
  if (!timeout.isUndefined()) {
    const double seconds = timeout.toDouble();
    // 30 passes; 2.5, -1 and 3601 fail. The range is checked first, so the cast below only sees 0
    // to 3600.
    if (!(seconds >= 0 && seconds <= kMaxTimeoutSeconds) || seconds != static_cast<int>(seconds)) {
      error = QCoreApplication::translate("OperatorMessage", "消息的显示时间须是 0 到 %1 之间的整秒数（0：直到清除）。")
                  .arg(kMaxTimeoutSeconds);
      return std::nullopt;
    }
    message.timeoutSeconds = static_cast<int>(seconds);
  }
  return message;
}
