#pragma once

#include <QCoreApplication>
#include <QString>
#include <array>
#include <optional>

// The commands that drive the running program from outside its windows: the
// command line ("jsq --start"), global shortcuts, a clicker, the phone. Each
// with its name (option, settings key), a short label for the dialogs and its
// help. A command that takes an argument (a message's text) names it; it has
// no shortcut.
enum class RemoteCommand {
  Start,
  Pause,
  StartPause,
  Stop,
  Reset,
  Next,
  Previous,
  Switch,
  FullScreen,
  Message,
  Blackout,
  Poi
};
// The label and help are the Chinese source texts, translated where shown.
struct RemoteCommandEntry {
  RemoteCommand command;
  const char* name;
  const char* label;
  const char* help;
  const char* argument = nullptr;  // its name in the help, or none
};
inline constexpr std::array<RemoteCommandEntry, 12> kRemoteCommands{{
    {RemoteCommand::Start, "start", QT_TRANSLATE_NOOP("RemoteCommand", "开始"),
     QT_TRANSLATE_NOOP("RemoteCommandHelp", "让正在运行的程序开始计时")},
    {RemoteCommand::Pause, "pause", QT_TRANSLATE_NOOP("RemoteCommand", "暂停/继续"),
     QT_TRANSLATE_NOOP("RemoteCommandHelp", "暂停计时，或继续")},
    {RemoteCommand::StartPause, "start-pause", QT_TRANSLATE_NOOP("RemoteCommand", "开始/暂停"),
     QT_TRANSLATE_NOOP("RemoteCommandHelp", "开始计时，或暂停、继续")},
    {RemoteCommand::Stop, "stop", QT_TRANSLATE_NOOP("RemoteCommand", "停止"),
     QT_TRANSLATE_NOOP("RemoteCommandHelp", "停止计时")},
    {RemoteCommand::Reset, "reset", QT_TRANSLATE_NOOP("RemoteCommand", "复位"),
     QT_TRANSLATE_NOOP("RemoteCommandHelp", "复位")},
    {RemoteCommand::Next, "next", QT_TRANSLATE_NOOP("RemoteCommand", "下一环节"),
     QT_TRANSLATE_NOOP("RemoteCommandHelp", "赛程的下一环节")},
    {RemoteCommand::Previous, "previous", QT_TRANSLATE_NOOP("RemoteCommand", "上一环节"),
     QT_TRANSLATE_NOOP("RemoteCommandHelp", "赛程的上一环节")},
    {RemoteCommand::Switch, "switch", QT_TRANSLATE_NOOP("RemoteCommand", "换边"),
     QT_TRANSLATE_NOOP("RemoteCommandHelp", "自由辩论：计时交给另一方")},
    {RemoteCommand::FullScreen, "fullscreen", QT_TRANSLATE_NOOP("RemoteCommand", "全屏/恢复"),
     QT_TRANSLATE_NOOP("RemoteCommandHelp", "全屏，或恢复")},
    {RemoteCommand::Message, "message", QT_TRANSLATE_NOOP("RemoteCommand", "消息"),
     QT_TRANSLATE_NOOP("RemoteCommandHelp", "给发言人显示一条消息（空文本即清除）"), "text"},
    {RemoteCommand::Blackout, "blackout", QT_TRANSLATE_NOOP("RemoteCommand", "黑屏/恢复"),
     QT_TRANSLATE_NOOP("RemoteCommandHelp", "演示模式：黑屏，或恢复")},
    {RemoteCommand::Poi, "poi", QT_TRANSLATE_NOOP("RemoteCommand", "提问计时"),
     QT_TRANSLATE_NOOP("RemoteCommandHelp", "开始 15 秒的提问计时，或结束它")},
}};
std::optional<RemoteCommand> RemoteCommandNamed(const QString& name);
QString RemoteCommandName(RemoteCommand command);
// The label and the help in the interface's language.
QString RemoteCommandLabel(RemoteCommand command);
QString RemoteCommandHelp(const RemoteCommandEntry& entry);

// A command with its argument as one line ("message {…}"): the form the
// command socket carries. The name never holds a space.
struct CommandCall {
  QString name, argument;
  QString ToLine() const { return argument.isEmpty() ? name : name + u' ' + argument; }
  static CommandCall FromLine(const QString& line);
};
