/*
 * Chooses where settings are kept and where sounds are looked for, from the program's folder: a
 * writable copy that is not an installed layout keeps settings beside itself, any other uses the
 * XDG configuration folder.
 */
#include "settings/app_paths.h"

#include <unistd.h>

#include <QDir>
#include <QFileInfo>

#include "settings/read_only.h"

namespace app_paths {

namespace {

bool Installed(const QString& programDir) { return QDir(programDir).exists(QString::fromLatin1(kInstalledData)); }

// The mode bits are checked too: access() alone says yes to root even on a folder nobody may write
// to.
bool Writable(const QString& folder) {
  const QFileInfo info(folder);
  return info.isDir() && !MarkedReadOnly(info) && ::access(QFile::encodeName(folder).constData(), W_OK) == 0;
}

QString ConfigHome() {
  const QString given = qEnvironmentVariable("XDG_CONFIG_HOME");
  // XDG's rule: a relative path is to be ignored.
  if (!given.isEmpty() && QDir::isAbsolutePath(given)) return given;
  return QDir::homePath() + QStringLiteral("/.config");
}

}  // namespace

QString SettingsFolder(const QString& programDir) {
  // An installed copy goes to the configuration folder even when its program folder can be
  // written.
  if (!Installed(programDir) && Writable(programDir)) return programDir;
  return QDir(ConfigHome()).filePath(QString::fromLatin1(kConfigFolderName));
}

QStringList SoundFolders(const QString& programDir) {
  return {programDir, QDir::cleanPath(QDir(programDir).filePath(QString::fromLatin1(kInstalledData)))};
}

}  // namespace app_paths
