#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// A line the operator sends to the stage: for the speaker (the stage page,
// the confidence monitor) or for everyone (also 演示模式 and the timer
// window). Shown as plain text until it is cleared or its time-out passes.
struct OperatorMessage {
  enum class Audience { Speaker, Everyone };
  static constexpr qsizetype kMaxLength = 200;  // characters, as the user counts them
  static constexpr int kMaxTimeoutSeconds = 3600;

  QString text;
  Audience audience = Audience::Speaker;
  bool flash = false;
  int timeoutSeconds = 0;  // 0: until cleared

  // The argument the command path carries: compact JSON with "text", "for"
  // ("speaker" or "everyone"), "flash" and "timeout". The same object is
  // what POST /api/message takes.
  QString ToArgument() const;
  // The text and who it is for alone: the flash and the time-out are left to
  // the operator's stored choice (what OSC and the command line send).
  QString ToTextArgument() const;
  // A cleared message is an empty text. Anything else that is not a whole,
  // well-typed object with a showable text gives nothing, and `error` says why.
  // What the object does not say of the flash and the time-out comes from
  // `stored`.
  static std::optional<OperatorMessage> FromArgument(const QString& argument, QString& error,
                                                     const OperatorMessage& stored);
  static std::optional<OperatorMessage> FromArgument(const QString& argument, QString& error);
};

// Why `text` cannot be shown (empty when it can): over the length, or with
// control characters (a line break too: a message is one line).
QString MessageTextProblem(const QString& text);

const char* AudienceName(OperatorMessage::Audience audience);
std::optional<OperatorMessage::Audience> AudienceNamed(const QString& name);

// The presets shipped, before the user's own.
inline const QStringList kMessagePresets{QStringLiteral("请结束发言"), QStringLiteral("还有一分钟"),
                                         QStringLiteral("请保持安静"), QStringLiteral("请靠近话筒")};
