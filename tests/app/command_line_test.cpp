/*
 * Checks that ReadCommandLine turns an argument list into an exit code, printed output and at most
 * one remote command with its argument, in English or in Chinese depending on whether
 * EnglishInterface is loaded. Each test fills a local table of cases and loops over it, so a
 * failing row names its own arguments in the failure message. The cases cover help and version,
 * unknown options and stray words, the stage port's range, every entry of kRemoteCommands, a
 * message with its audience, and ChosenPlatform's choice under a Wayland session.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "control/operator_message.h"
#include "english_interface.h"

namespace {

TEST(CommandLineTest, help_and_version_end_the_program_and_anything_else_unknown_is_an_error) {
  // The version is set first so the --version case can find the same text in the output.
  QCoreApplication::setApplicationVersion(QStringLiteral("1.3.0"));
  // An empty exitCode means the program is expected to go on running; 0 is an ordinary end after
  // printing, 2 a usage error.
  const struct {
    QStringList arguments;
    std::optional<int> exitCode;
    const char* says;
  } cases[] = {
      {{QStringLiteral("jsq")}, std::nullopt, ""},
      {{QStringLiteral("jsq"), QStringLiteral("--version")}, 0, "1.3.0"},
      {{QStringLiteral("jsq"), QStringLiteral("--help")}, 0, "--version"},
      {{QStringLiteral("jsq"), QStringLiteral("--nope")}, 2, "nope"},
      {{QStringLiteral("jsq"), QStringLiteral("extra")}, 2, "extra"},
  };
  // These cases expect English words, so the test stops at once if the English interface failed to
  // load.
  const EnglishInterface english;
  ASSERT_TRUE(english.Loaded());
  for (const auto& c : cases) {
    const CommandLine line = ReadCommandLine(c.arguments);
    EXPECT_EQ(line.exitCode, c.exitCode) << c.arguments.join(u' ').toStdString();
    // The output is searched for a substring, so the first case's empty text matches whatever the
    // program prints.
    EXPECT_TRUE(line.output.contains(QString::fromUtf8(c.says))) << line.output.toStdString();
  }
}

TEST(CommandLineTest, the_help_tells_every_option_key_and_the_stage_view_in_the_users_language) {
  const struct {
    bool chinese;
    std::vector<const char*> says;
  } languages[] = {
      {false,
       {"Usage: ", "--stage-port <port>", "  S  start", "  X  exit", "F  full screen",
        "B (presentation mode: black screen", "O (a point of information", "/api/state", "/api/poi", "Remote display"}},
      {true,
       {"用法：", "--stage-port <port>", "  S  开始", "  X  退出", "F  全屏", "B（演示模式：黑屏", "O（提问计时",
        "/api/state", "/api/poi", "远程显示"}},
  };
  for (const auto& l : languages) {
    // Left empty, the optional keeps the Chinese default; emplaced, it switches to English for
    // this iteration only, ending with the loop body's scope.
    std::optional<EnglishInterface> english;
    if (!l.chinese) english.emplace();
    const QString help = ReadCommandLine({QStringLiteral("jsq"), QStringLiteral("--help")}).output;
    for (const char* text : l.says) EXPECT_TRUE(help.contains(QString::fromUtf8(text))) << text;
    // The help must hold Chinese exactly in the Chinese case, which catches a help text that mixes
    // the two languages.
    EXPECT_EQ(HoldsChinese(help), l.chinese) << help.toStdString();
  }
  // A null text marks an accepted port: 80 lies in range and must leave no exit code, while 0 and
  // 65536 test the range's two edges.
  const struct {
    QStringList arguments;
    bool chinese;
    const char* says;
  } errors[] = {
      {{QStringLiteral("jsq"), QStringLiteral("--stage-port"), QStringLiteral("0")}, true, "1 到 65535"},
      {{QStringLiteral("jsq"), QStringLiteral("--stage-port"), QStringLiteral("80")}, true, nullptr},
      {{QStringLiteral("jsq"), QStringLiteral("--stage-port"), QStringLiteral("65536")}, false, "from 1 to 65535"},
      {{QStringLiteral("jsq"), QStringLiteral("--nope")}, true, "未知的选项：nope"},
  };
  for (const auto& e : errors) {
    std::optional<EnglishInterface> english;
    if (!e.chinese) english.emplace();
    const CommandLine line = ReadCommandLine(e.arguments);
    // The expected code follows from the row: a row with text to find expects 2, a row without
    // expects none.
    EXPECT_EQ(line.exitCode, e.says ? std::optional<int>(2) : std::nullopt) << e.arguments.join(u' ').toStdString();
    if (e.says) {
      EXPECT_TRUE(line.output.contains(QString::fromUtf8(e.says))) << line.output.toStdString();
    }
  }
}

TEST(CommandLineTest, each_command_for_the_running_program_is_read_and_only_one_at_a_time) {
  for (const RemoteCommandEntry& c : kRemoteCommands) {
    QStringList arguments{QStringLiteral("jsq"), QStringLiteral("--") + QString::fromLatin1(c.name)};
    // Commands that take an argument get a message text, so the line is complete and the command
    // is read rather than refused.
    if (c.argument) arguments << QStringLiteral("请结束发言");
    const CommandLine line = ReadCommandLine(arguments);
    EXPECT_FALSE(line.exitCode) << c.name;
    ASSERT_TRUE(line.command) << c.name;
    EXPECT_EQ(*line.command, c.command);
    // The same name must map to the same command through RemoteCommandNamed and must appear in the
    // help, so the table, the lookup and the help agree.
    EXPECT_EQ(RemoteCommandNamed(QString::fromLatin1(c.name)), c.command);
    EXPECT_TRUE(ReadCommandLine({QStringLiteral("jsq"), QStringLiteral("--help")})
                    .output.contains(QStringLiteral("--") + QString::fromLatin1(c.name)));
  }
  // Two commands on one line are refused with exit code 2.
  const CommandLine two = ReadCommandLine({QStringLiteral("jsq"), QStringLiteral("--start"), QStringLiteral("--stop")});
  EXPECT_EQ(two.exitCode, 2);
  EXPECT_TRUE(two.output.contains(QStringLiteral("一次只能给一个命令")));
  EXPECT_FALSE(RemoteCommandNamed(QStringLiteral("explode")));
}

TEST(CommandLineTest, a_message_goes_with_its_text_and_one_no_program_would_show_is_not_sent) {
  const CommandLine line =
      ReadCommandLine({QStringLiteral("jsq"), QStringLiteral("--message"), QStringLiteral("<b>请靠近话筒</b>")});
  ASSERT_EQ(line.command, RemoteCommand::Message);
  QString error;
  // The command's argument must read back through OperatorMessage::FromArgument with the markup
  // kept exactly as it was typed.
  const auto message = OperatorMessage::FromArgument(line.argument, error);
  ASSERT_TRUE(message) << error.toStdString();
  EXPECT_EQ(message->text, QStringLiteral("<b>请靠近话筒</b>"));
  // A round trip through ToLine and FromLine must leave the argument unchanged.
  EXPECT_EQ(CommandCall::FromLine(CommandCall{QStringLiteral("message"), line.argument}.ToLine()).argument,
            line.argument);

  // A text of 201 characters and a text with a line break are both refused with exit 2 and an
  // explanation.
  for (const QString& text : {QString(201, u'字'), QStringLiteral("a\nb")}) {
    const CommandLine bad = ReadCommandLine({QStringLiteral("jsq"), QStringLiteral("--message"), text});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_FALSE(bad.output.isEmpty());
  }
  // --message with no text after it is an error as well.
  EXPECT_EQ(ReadCommandLine({QStringLiteral("jsq"), QStringLiteral("--message")}).exitCode, 2);

  // --everyone after a message sets the audience to everyone; after a command that takes no text
  // it is refused.
  const CommandLine toAll = ReadCommandLine(
      {QStringLiteral("jsq"), QStringLiteral("--message"), QStringLiteral("请结束发言"), QStringLiteral("--everyone")});
  ASSERT_TRUE(OperatorMessage::FromArgument(toAll.argument, error));
  EXPECT_EQ(OperatorMessage::FromArgument(toAll.argument, error)->audience, OperatorMessage::Audience::Everyone);
  EXPECT_EQ(ReadCommandLine({QStringLiteral("jsq"), QStringLiteral("--start"), QStringLiteral("--everyone")}).exitCode,
            2);
}

// Each row gives the user's chosen platform, the session type and the Wayland display. "xcb" is
// expected whenever the session says wayland or a Wayland display is set, and only when the user
// chose nothing; an empty result forces no platform.
TEST(CommandLineTest, a_wayland_session_runs_through_xwayland_unless_the_user_chose) {
  const struct {
    const char *chosen, *session, *waylandDisplay, *result;
  } cases[] = {
      {"", "x11", "", ""},          {"", "wayland", "wayland-0", "xcb"},     {"", "", "wayland-0", "xcb"},
      {"", "wayland", "", "xcb"},   {"wayland", "wayland", "wayland-0", ""},  // the user's choice stands
      {"offscreen", "x11", "", ""},
  };
  // The three inputs are printed with separators so an empty value still shows where it stands.
  for (const auto& c : cases)
    EXPECT_EQ(ChosenPlatform(c.chosen, c.session, c.waylandDisplay), QByteArray(c.result))
        << c.chosen << "|" << c.session << "|" << c.waylandDisplay;
}

}  // namespace
