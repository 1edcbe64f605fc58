#include "app/command_line.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace {

TEST(CommandLineTest, help_and_version_end_the_program_and_anything_else_unknown_is_an_error) {
  QCoreApplication::setApplicationVersion(QStringLiteral("1.3.0"));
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
  for (const auto& c : cases) {
    const CommandLine line = ReadCommandLine(c.arguments);
    EXPECT_EQ(line.exitCode, c.exitCode) << c.arguments.join(u' ').toStdString();
    EXPECT_TRUE(line.output.contains(QString::fromUtf8(c.says))) << line.output.toStdString();
  }
}

TEST(CommandLineTest, a_wayland_session_runs_through_xwayland_unless_the_user_chose) {
  const struct {
    const char *chosen, *session, *waylandDisplay, *result;
  } cases[] = {
      {"", "x11", "", ""},
      {"", "wayland", "wayland-0", "xcb"},
      {"", "", "wayland-0", "xcb"},
      {"", "wayland", "", "xcb"},
      {"wayland", "wayland", "wayland-0", ""},  // the user's choice stands
      {"offscreen", "x11", "", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ChosenPlatform(c.chosen, c.session, c.waylandDisplay), QByteArray(c.result))
        << c.chosen << "|" << c.session << "|" << c.waylandDisplay;
}

}  // namespace
