/*
 * Checks where settings are kept and where sounds are looked for, with XDG_CONFIG_HOME pointed at
 * a temporary folder and both it and HOME put back after each test. A program folder that can be
 * written keeps the settings beside the program. A read-only folder, or any usr/bin folder, sends
 * them to the configuration folder, and an installed program also searches usr/share for its
 * sounds.
 */
#include "settings/app_paths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class AppPathsTest : public testing::Test {
 protected:
  AppPathsTest() {
    oldConfig = qgetenv("XDG_CONFIG_HOME");
    oldHome = qgetenv("HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  }
  ~AppPathsTest() override {
    qputenv("XDG_CONFIG_HOME", oldConfig);
    qputenv("HOME", oldHome);
  }
  QString Configured() const { return config.filePath(QStringLiteral("lantuo-jsq")); }

  QTemporaryDir root, config;
  QByteArray oldConfig, oldHome;
};

TEST_F(AppPathsTest, settings_stay_beside_a_portable_program_that_can_write_its_folder) {
  EXPECT_EQ(app_paths::SettingsFolder(root.path()), root.path());

  // Without the owner's write bit the folder can no longer be written, so the settings move to the
  // configured folder; the bits are restored afterwards so the temporary folder can be deleted.
  QFile::setPermissions(root.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  EXPECT_EQ(app_paths::SettingsFolder(root.path()), Configured());
  QFile::setPermissions(root.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(AppPathsTest, an_installed_program_keeps_settings_in_the_users_folder_and_finds_its_sounds) {
  QDir(root.path()).mkpath(QStringLiteral("usr/bin"));
  QDir(root.path()).mkpath(QStringLiteral("usr/share/lantuo-jsq/sound"));
  const QString bin = root.filePath(QStringLiteral("usr/bin"));
  EXPECT_EQ(app_paths::SettingsFolder(bin), Configured());  // even where it could write
  // The sound folders are the bin folder itself and then the matching share folder, in that order.
  EXPECT_EQ(app_paths::SoundFolders(bin), (QStringList{bin, root.filePath(QStringLiteral("usr/share/lantuo-jsq"))}));

  const struct {
    const char* xdgConfigHome;
    QString expected;
  } homes[] = {
      {"", root.filePath(QStringLiteral("home/.config/lantuo-jsq"))},
      {"relative/config", root.filePath(QStringLiteral("home/.config/lantuo-jsq"))},  // not absolute: ignored
  };
  // HOME points at a home folder under root, so an empty or relative XDG_CONFIG_HOME falls back to
  // home/.config in both cases.
  qputenv("HOME", root.filePath(QStringLiteral("home")).toLocal8Bit());
  for (const auto& h : homes) {
    qputenv("XDG_CONFIG_HOME", h.xdgConfigHome);
    EXPECT_EQ(app_paths::SettingsFolder(bin), h.expected) << h.xdgConfigHome;
  }
}

}  // namespace
