#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "program_fixture.h"
#include "ui/setup_dialog.h"

namespace {

// The whole program installed: OK makes the configuration folder and writes there.
class InstalledProgramTest : public ProgramFixture {};

TEST_F(InstalledProgramTest, ok_writes_the_settings_into_a_new_configuration_folder) {
  QTemporaryDir config;
  const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  // <root>/usr/bin/jsq with its sounds in <root>/usr/share/lantuo-jsq/sound.
  QDir(dir.path()).mkpath(QStringLiteral("usr/bin"));
  QDir(dir.path()).mkpath(QStringLiteral("usr/share/lantuo-jsq"));
  QDir(dir.path()).rename(QStringLiteral("sound"), QStringLiteral("usr/share/lantuo-jsq/sound"));
  program = std::make_unique<Program>(dir.filePath(QStringLiteral("usr/bin")), &clock);
  program->Run();
  setup().button1Click();
  qputenv("XDG_CONFIG_HOME", oldConfig);

  EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0]);
  EXPECT_TRUE(QFile::exists(config.filePath(QStringLiteral("lantuo-jsq/vantorel.ini"))));
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("usr/bin/vantorel.ini"))));
  EXPECT_TRUE(timer().MediaPlayer1.IsOpen());  // the default sound found in the installed folder
}

}  // namespace
