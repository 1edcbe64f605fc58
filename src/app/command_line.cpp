/*
 * Turns the program's arguments into a CommandLine. Help, version and every error become an exit
 * status with text to print, and the help text appends its errors. A valid --stage-port and
 * --overview are kept for this run. At most one command from kRemoteCommands is taken, and its
 * options are built from that same table. A --message text is checked, then packed with its
 * audience into an OperatorMessage argument. It also chooses the Qt platform to force, if any.
 */
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <vector>

#include "control/operator_message.h"
#include "settings/settings_schema.h"

using namespace Qt::StringLiterals;

namespace {

// The names are printed as written. The description is marked for translation and translated only
// when the help is built.
struct Option {
  const char* names;  // as shown
  const char* what;
};

QString HelpText() {
  const Option options[] = {
      {"-h, --help", QT_TRANSLATE_NOOP("CommandLine", "显示本帮助并退出。")},
      {"-v, --version", QT_TRANSLATE_NOOP("CommandLine", "显示版本并退出。")},
      {"--stage-port <port>", QT_TRANSLATE_NOOP("CommandLine", "本次运行在 127.0.0.1:<port> 上提供远程显示。")},
      {"--overview", QT_TRANSLATE_NOOP("CommandLine", "打开赛事总览（总控查看各赛场）。")},
      {"--everyone",
       QT_TRANSLATE_NOOP("CommandLine",
                         "与 --message 同用：消息给所有人（也显示在演示模式和计时器窗口），而不只给发言人。")},
  };
  QString text =
      QCoreApplication::translate("CommandLine", "用法：%1 [选项]").arg(QCoreApplication::applicationName()) + u'\n' +
      QCoreApplication::translate("CommandLine", "岚拓计时软件：演讲、辩论和比赛用的计时器。") + u"\n\n"_s +
      QCoreApplication::translate("CommandLine", "选项：") + u'\n';
  // Each name is padded to 20 columns. For example, "-h, --help" (10 characters) gets 10 spaces,
  // so every description starts at the same column.
  for (const Option& o : options)
    text += u"  %1  %2\n"_s.arg(QString::fromLatin1(o.names).leftJustified(20),
                                QCoreApplication::translate("CommandLine", o.what));
  // Padded to 18 because the "--" prefix adds two characters, which keeps these lines aligned with
  // the options above.
  for (const RemoteCommandEntry& c : kRemoteCommands) {
    QString option = QString::fromLatin1(c.name);
    if (c.argument) option += u" <%1>"_s.arg(QString::fromLatin1(c.argument));
    text += u"  --%1  %2\n"_s.arg(option.leftJustified(18), RemoteCommandHelp(c));
  }
  return text + u'\n' +
         QCoreApplication::translate("CommandLine",
                                     "控制面板的按键（计时器窗口中同样有效，R 和 X 仅在全屏时有效）：\n"
                                     "  S  开始计时；计时中按下则停止\n"
                                     "  P  暂停           C  继续\n"
                                     "  W  复位           R  刷新窗口\n"
                                     "  F  全屏           H  恢复\n"
                                     "  T  设置           A  关于               X  退出\n"
                                     "计时器窗口中另有 G（赛程窗口）、V（自由辩论：计时交给另一方）、\n"
                                     "B（演示模式：黑屏或恢复）和 O（提问计时 15 秒，或结束提问）。") +
         u"\n\n"_s +
         QCoreApplication::translate(
             "CommandLine",
             "远程显示：在计时器窗口中右击并选择“远程显示…”，即可在浏览器中显示计时\n"
             "（默认地址 http://127.0.0.1:8380/）。GET /api/state 以 JSON 给出状态；\n"
             "POST /api/start、/api/pause、/api/stop、/api/reset、/api/next、/api/previous\n"
             "、/api/switch、/api/message、/api/blackout 和 /api/poi 需要请求头“Authorization: Bearer <令牌>”，\n"
             "令牌在该对话框中生成；GET /api 给出 API 的说明（OpenAPI）；/remote 是手机用的遥控页。") +
         u'\n';
}

}  // namespace

QString NoProgramText(const QString& settingsFolder) {
  return QCoreApplication::translate("CommandLine", "没有正在运行的岚拓计时软件（设置文件夹 %1）：命令没有执行。")
      .arg(settingsFolder);
}

QString NotAnsweringText(const QString& settingsFolder) {
  return QCoreApplication::translate("CommandLine", "岚拓计时软件已在运行（设置文件夹 %1），但没有应答。")
      .arg(settingsFolder);
}

CommandLine ReadCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  const QCommandLineOption help(QStringList{u"h"_s, u"help"_s});
  const QCommandLineOption version(QStringList{u"v"_s, u"version"_s});
  const QCommandLineOption stagePort(u"stage-port"_s, QString(), u"port"_s);
  const QCommandLineOption overview(u"overview"_s);
  const QCommandLineOption everyone(u"everyone"_s);
  parser.addOptions({help, version, stagePort, overview, everyone});
  // Kept in the same order as kRemoteCommands: the loop below uses index i to reach both.
  std::vector<QCommandLineOption> commands;
  for (const RemoteCommandEntry& c : kRemoteCommands)
    commands.emplace_back(QString::fromLatin1(c.name), QString(),
                          c.argument ? QString::fromLatin1(c.argument) : QString());
  for (const QCommandLineOption& c : commands) parser.addOption(c);
  // Built before parsing so that a parse error or a stray argument can append it.
  const QString helpText = HelpText();
  // A parse failure exits with status 2. Unknown options are named together; any other failure
  // uses the parser's own text.
  if (!parser.parse(arguments)) {
    const QStringList unknown = parser.unknownOptionNames();
    return {
        2,
        (unknown.isEmpty() ? parser.errorText()
                           : QCoreApplication::translate("CommandLine", "未知的选项：%1").arg(unknown.join(u", "_s))) +
            u'\n' + helpText,
        {}};
  }
  // Help wins over version and over any other option, including commands.
  if (parser.isSet(help)) return {0, helpText, {}};
  if (parser.isSet(version))
    return {0, QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion() + u'\n', {}};
  CommandLine line;
  if (parser.isSet(stagePort)) {
    bool ok = false;
    // Anything that is not an unsigned number, or that ValidPort refuses, exits with status 2,
    // naming the accepted range.
    const uint port = parser.value(stagePort).toUInt(&ok);
    if (!ok || !settings::RemoteSettings::ValidPort(port))
      return {2,
              QCoreApplication::translate("CommandLine", "--stage-port 需要 %1 到 %2 之间的端口号")
                      .arg(settings::RemoteSettings::kLowestPort)
                      .arg(settings::RemoteSettings::kHighestPort) +
                  u'\n',
              {}};
    line.stagePort = static_cast<quint16>(port);
  }
  line.overview = parser.isSet(overview);
  for (size_t i = 0; i < commands.size(); ++i) {
    if (!parser.isSet(commands[i])) continue;
    // A second command option, as in --start --stop, is refused rather than one of them being
    // picked.
    if (line.command) return {2, QCoreApplication::translate("CommandLine", "一次只能给一个命令。") + u'\n', {}};
    line.command = kRemoteCommands[i].command;
    if (!kRemoteCommands[i].argument) continue;
    // A text that no program would show is not sent.
    const QString text = parser.value(commands[i]);
    if (const QString problem = MessageTextProblem(text); !problem.isEmpty()) return {2, problem + u'\n', {}};
    // The audience is Everyone only with --everyone; otherwise it is Speaker.
    line.argument = OperatorMessage{.text = text,
                                    .audience = parser.isSet(everyone) ? OperatorMessage::Audience::Everyone
                                                                       : OperatorMessage::Audience::Speaker}
                        .ToTextArgument();
  }
  // Checked after the loop, so it also catches --everyone given with no command at all.
  if (parser.isSet(everyone) && line.command != RemoteCommand::Message)
    return {2, QCoreApplication::translate("CommandLine", "--everyone 须与 --message 同用。") + u'\n', {}};
  // Only the first stray argument is named, followed by the help.
  if (!parser.positionalArguments().isEmpty())
    return {2,
            QCoreApplication::translate("CommandLine", "多余的参数：%1").arg(parser.positionalArguments().front()) +
                u'\n' + helpText,
            {}};
  // No exitCode is set, so the caller goes on with the port, overview flag and command that were
  // read.
  return line;
}

// A platform already chosen is left alone (empty result). Otherwise a "wayland" session type, or
// any non-empty Wayland display name, gives "xcb". For example, an "x11" session with a Wayland
// display set still gets "xcb".
QByteArray ChosenPlatform(const QByteArray& qpaPlatform, const QByteArray& sessionType,
                          const QByteArray& waylandDisplay) {
  if (!qpaPlatform.isEmpty()) return {};
  if (sessionType == "wayland" || !waylandDisplay.isEmpty()) return QByteArrayLiteral("xcb");
  return {};
}
