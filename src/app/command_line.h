#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The commands a running program takes from another start ("jsq --start"),
// each with its option's name and its help in English and Chinese.
enum class RemoteCommand { Start, Pause, Stop, Reset, Next, Previous, Switch, FullScreen };
struct RemoteCommandEntry {
  RemoteCommand command;
  const char* name;
  const char16_t* english;
  const char16_t* chinese;
};
inline constexpr std::array<RemoteCommandEntry, 8> kRemoteCommands{{
    {RemoteCommand::Start, "start", u"start the turn in the running program", u"让正在运行的程序开始计时"},
    {RemoteCommand::Pause, "pause", u"pause the turn, or continue it", u"暂停计时，或继续"},
    {RemoteCommand::Stop, "stop", u"stop the turn", u"停止计时"},
    {RemoteCommand::Reset, "reset", u"reset the turn", u"复位"},
    {RemoteCommand::Next, "next", u"the 赛程's next segment", u"赛程的下一环节"},
    {RemoteCommand::Previous, "previous", u"the 赛程's previous segment", u"赛程的上一环节"},
    {RemoteCommand::Switch, "switch", u"自由辩论: the clock to the other side", u"自由辩论：计时交给另一方"},
    {RemoteCommand::FullScreen, "fullscreen", u"full screen, or back", u"全屏，或恢复"},
}};
std::optional<RemoteCommand> RemoteCommandNamed(const QString& name);
QString RemoteCommandName(RemoteCommand command);
// What a command line says when no program runs for `settingsFolder`.
QString NoProgramText(const QString& settingsFolder, bool chinese);

// The program's command line: --help, --version and --stage-port, answered
// before any window exists (and so without a display), and the commands for
// a running program.
struct CommandLine {
  // Set when the program is to end at once with this status, after
  // printing `output` (on standard output for 0, else on standard error).
  std::optional<int> exitCode;
  QString output;
  // --stage-port N: the stage view on 127.0.0.1:N for this run.
  std::optional<quint16> stagePort = {};
  // A command for the program already running (--start, …).
  std::optional<RemoteCommand> command = {};
};

// Whether the user's locale asks for Chinese texts.
bool ChineseLocale();
// The help and the errors are in Chinese when `chinese`.
CommandLine ReadCommandLine(const QStringList& arguments, bool chinese = ChineseLocale());

// The platform Qt is to use, or empty to leave the choice to Qt. Placement,
// stay-on-top and the off-screen control panel need X11's rules, which a
// Wayland compositor refuses to clients: under Wayland the program runs
// through XWayland, unless the user chose a platform.
QByteArray ChosenPlatform(const QByteArray& qpaPlatform, const QByteArray& sessionType,
                          const QByteArray& waylandDisplay);
