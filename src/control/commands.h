#pragma once

#include <QString>
#include <array>
#include <optional>

// The commands that drive the running program from outside its windows: the
// command line ("jsq --start"), global shortcuts, a clicker, the phone. Each
// with its name (option, settings key), a short label for the dialogs and its
// help in English and Chinese. A command that takes an argument (a message's
// text) names it; it has no shortcut.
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
struct RemoteCommandEntry {
  RemoteCommand command;
  const char* name;
  const char16_t* label;
  const char16_t* english;
  const char16_t* chinese;
  const char* argument = nullptr;  // its name in the help, or none
};
inline constexpr std::array<RemoteCommandEntry, 12> kRemoteCommands{{
    {RemoteCommand::Start, "start", u"开始", u"start the turn in the running program", u"让正在运行的程序开始计时"},
    {RemoteCommand::Pause, "pause", u"暂停/继续", u"pause the turn, or continue it", u"暂停计时，或继续"},
    {RemoteCommand::StartPause, "start-pause", u"开始/暂停", u"start the turn, or pause or continue it",
     u"开始计时，或暂停、继续"},
    {RemoteCommand::Stop, "stop", u"停止", u"stop the turn", u"停止计时"},
    {RemoteCommand::Reset, "reset", u"复位", u"reset the turn", u"复位"},
    {RemoteCommand::Next, "next", u"下一环节", u"the 赛程's next segment", u"赛程的下一环节"},
    {RemoteCommand::Previous, "previous", u"上一环节", u"the 赛程's previous segment", u"赛程的上一环节"},
    {RemoteCommand::Switch, "switch", u"换边", u"自由辩论: the clock to the other side", u"自由辩论：计时交给另一方"},
    {RemoteCommand::FullScreen, "fullscreen", u"全屏/恢复", u"full screen, or back", u"全屏，或恢复"},
    {RemoteCommand::Message, "message", u"消息", u"show the speaker a message (an empty text clears it)",
     u"给发言人显示一条消息（空文本即清除）", "text"},
    {RemoteCommand::Blackout, "blackout", u"黑屏/恢复", u"演示模式: black screen, or back", u"演示模式：黑屏，或恢复"},
    {RemoteCommand::Poi, "poi", u"提问计时", u"a point of information's 15 seconds, or its end",
     u"开始 15 秒的提问计时，或结束它"},
}};
std::optional<RemoteCommand> RemoteCommandNamed(const QString& name);
QString RemoteCommandName(RemoteCommand command);
QString RemoteCommandLabel(RemoteCommand command);

// A command with its argument as one line ("message {…}"): the form the
// command socket carries. The name never holds a space.
struct CommandCall {
  QString name, argument;
  QString ToLine() const { return argument.isEmpty() ? name : name + u' ' + argument; }
  static CommandCall FromLine(const QString& line);
};
