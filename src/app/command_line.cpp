#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLocale>
#include <vector>

#include "control/operator_message.h"
#include "settings/settings_schema.h"

using namespace Qt::StringLiterals;

namespace {

// The texts of the command line, in English and in Chinese.
struct Texts {
  QString description, help, version, stagePort, overview, usage, options, keys, stageView, badPort, unexpected,
      unknown, oneCommand, everyone, everyoneAlone;
};

const Texts& TextsFor(bool chinese) {
  static const Texts english{
      u"岚拓计时软件: a turn timer for speeches, debates and contests."_s,
      u"Print this help and exit."_s,
      u"Print the version and exit."_s,
      u"Serve the stage view on 127.0.0.1:<port> for this run."_s,
      u"Open 赛事总览, the director's overview of the halls."_s,
      u"Usage: %1 [options]"_s,
      u"Options:"_s,
      u"Keys of the control panel (and of the timer window, but R and X outside full screen):\n"
      "  S  start the turn, or stop it while it runs\n"
      "  P  pause          C  continue\n"
      "  W  reset          R  refresh the window\n"
      "  F  full screen    H  leave full screen\n"
      "  T  setup          A  about              X  exit\n"
      "In the timer window also G (the 赛程 window), V (自由辩论: the other side's clock),\n"
      "B (演示模式: black screen, or back) and O (a point of information's 15 seconds)."_s,
      u"Stage view: right-click the timer window and choose 远程显示… to show the\n"
      "turn in a browser (http://127.0.0.1:8380/ by default); GET /api/state gives\n"
      "the state as JSON, POST /api/start, /api/pause, /api/stop, /api/reset,\n"
      "/api/next, /api/previous, /api/switch, /api/message, /api/blackout and\n"
      "/api/poi need \"Authorization: Bearer <token>\" with the token made in that\n"
      "dialog; GET /api describes the API (OpenAPI); /remote is a remote for a phone."_s,
      u"--stage-port needs a port from %1 to %2"_s,
      u"Unexpected argument: %1"_s,
      u"Unknown option: %1"_s,
      u"Give one command at a time."_s,
      u"With --message: for everyone (演示模式 and the timer window too), not only the speaker."_s,
      u"--everyone goes with --message."_s,
  };
  static const Texts chineseTexts{
      u"岚拓计时软件：演讲、辩论和比赛用的计时器。"_s,
      u"显示本帮助并退出。"_s,
      u"显示版本并退出。"_s,
      u"本次运行在 127.0.0.1:<port> 上提供远程显示。"_s,
      u"打开赛事总览（总控查看各赛场）。"_s,
      u"用法：%1 [选项]"_s,
      u"选项："_s,
      u"控制面板的按键（计时器窗口中同样有效，R 和 X 仅在全屏时有效）：\n"
      "  S  开始计时；计时中按下则停止\n"
      "  P  暂停           C  继续\n"
      "  W  复位           R  刷新窗口\n"
      "  F  全屏           H  恢复\n"
      "  T  设置           A  关于               X  退出\n"
      "计时器窗口中另有 G（赛程窗口）、V（自由辩论：计时交给另一方）、\n"
      "B（演示模式：黑屏或恢复）和 O（提问计时 15 秒，或结束提问）。"_s,
      u"远程显示：在计时器窗口中右击并选择“远程显示…”，即可在浏览器中显示计时\n"
      "（默认地址 http://127.0.0.1:8380/）。GET /api/state 以 JSON 给出状态；\n"
      "POST /api/start、/api/pause、/api/stop、/api/reset、/api/next、/api/previous\n"
      "、/api/switch、/api/message、/api/blackout 和 /api/poi 需要请求头“Authorization: Bearer <令牌>”，\n"
      "令牌在该对话框中生成；GET /api 给出 API 的说明（OpenAPI）；/remote 是手机用的遥控页。"_s,
      u"--stage-port 需要 %1 到 %2 之间的端口号"_s,
      u"多余的参数：%1"_s,
      u"未知的选项：%1"_s,
      u"一次只能给一个命令。"_s,
      u"与 --message 同用：消息给所有人（也显示在演示模式和计时器窗口），而不只给发言人。"_s,
      u"--everyone 须与 --message 同用。"_s,
  };
  return chinese ? chineseTexts : english;
}

struct Option {
  const char* names;  // as shown
  QString what;
};

QString HelpText(const Texts& t, bool chinese) {
  const Option options[] = {
      {"-h, --help", t.help},     {"-v, --version", t.version}, {"--stage-port <port>", t.stagePort},
      {"--overview", t.overview}, {"--everyone", t.everyone},
  };
  QString text =
      t.usage.arg(QCoreApplication::applicationName()) + u"\n"_s + t.description + u"\n\n"_s + t.options + u'\n';
  for (const Option& o : options) text += u"  %1  %2\n"_s.arg(QString::fromLatin1(o.names).leftJustified(20), o.what);
  for (const RemoteCommandEntry& c : kRemoteCommands) {
    QString option = QString::fromLatin1(c.name);
    if (c.argument) option += u" <%1>"_s.arg(QString::fromLatin1(c.argument));
    text += u"  --%1  %2\n"_s.arg(option.leftJustified(18), QString::fromUtf16(chinese ? c.chinese : c.english));
  }
  return text + u'\n' + t.keys + u"\n\n"_s + t.stageView + u'\n';
}

}  // namespace

QString NoProgramText(const QString& settingsFolder, bool chinese) {
  return (chinese ? u"没有正在运行的岚拓计时软件（设置文件夹 %1）：命令没有执行。"_s
                  : u"岚拓计时软件 is not running for the settings folder %1: the command was not carried out."_s)
      .arg(settingsFolder);
}

bool ChineseLocale() { return QLocale::system().language() == QLocale::Chinese; }

CommandLine ReadCommandLine(const QStringList& arguments, bool chinese) {
  const Texts& t = TextsFor(chinese);
  QCommandLineParser parser;
  const QCommandLineOption help(QStringList{u"h"_s, u"help"_s});
  const QCommandLineOption version(QStringList{u"v"_s, u"version"_s});
  const QCommandLineOption stagePort(u"stage-port"_s, t.stagePort, u"port"_s);
  const QCommandLineOption overview(u"overview"_s, t.overview);
  const QCommandLineOption everyone(u"everyone"_s, t.everyone);
  parser.addOptions({help, version, stagePort, overview, everyone});
  std::vector<QCommandLineOption> commands;
  for (const RemoteCommandEntry& c : kRemoteCommands)
    commands.emplace_back(QString::fromLatin1(c.name), QString(),
                          c.argument ? QString::fromLatin1(c.argument) : QString());
  for (const QCommandLineOption& c : commands) parser.addOption(c);
  const QString helpText = HelpText(t, chinese);
  if (!parser.parse(arguments)) {
    const QStringList unknown = parser.unknownOptionNames();
    return {2, (unknown.isEmpty() ? parser.errorText() : t.unknown.arg(unknown.join(u", "_s))) + u'\n' + helpText, {}};
  }
  if (parser.isSet(help)) return {0, helpText, {}};
  if (parser.isSet(version))
    return {0, QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion() + u'\n', {}};
  CommandLine line;
  if (parser.isSet(stagePort)) {
    bool ok = false;
    const uint port = parser.value(stagePort).toUInt(&ok);
    if (!ok || !settings::RemoteSettings::ValidPort(port))
      return {2,
              t.badPort.arg(settings::RemoteSettings::kLowestPort).arg(settings::RemoteSettings::kHighestPort) + u'\n',
              {}};
    line.stagePort = static_cast<quint16>(port);
  }
  line.overview = parser.isSet(overview);
  for (size_t i = 0; i < commands.size(); ++i) {
    if (!parser.isSet(commands[i])) continue;
    if (line.command) return {2, t.oneCommand + u'\n', {}};
    line.command = kRemoteCommands[i].command;
    if (!kRemoteCommands[i].argument) continue;
    // A text that no program would show is not sent.
    const QString text = parser.value(commands[i]);
    if (const QString problem = MessageTextProblem(text); !problem.isEmpty()) return {2, problem + u'\n', {}};
    line.argument = OperatorMessage{.text = text,
                                    .audience = parser.isSet(everyone) ? OperatorMessage::Audience::Everyone
                                                                       : OperatorMessage::Audience::Speaker}
                        .ToTextArgument();
  }
  if (parser.isSet(everyone) && line.command != RemoteCommand::Message) return {2, t.everyoneAlone + u'\n', {}};
  if (!parser.positionalArguments().isEmpty())
    return {2, t.unexpected.arg(parser.positionalArguments().front()) + u'\n' + helpText, {}};
  return line;
}

QByteArray ChosenPlatform(const QByteArray& qpaPlatform, const QByteArray& sessionType,
                          const QByteArray& waylandDisplay) {
  if (!qpaPlatform.isEmpty()) return {};
  if (sessionType == "wayland" || !waylandDisplay.isEmpty()) return QByteArrayLiteral("xcb");
  return {};
}
