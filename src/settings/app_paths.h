#pragma once

#include <QString>
#include <QStringList>

// Where the program's files are. A portable copy keeps its settings beside
// itself; an installed one (its data in <prefix>/share/lantuo-jsq, beside
// <prefix>/bin) and one in a folder it cannot write keep them in the user's
// configuration folder.
namespace app_paths {

// The installed data folder, relative to the program's folder.
inline constexpr const char* kInstalledData = "../share/lantuo-jsq";
inline constexpr const char* kConfigFolderName = "lantuo-jsq";

// The folder of vantorel.ini and postini.ini for a program in `programDir`.
// The configuration folder is $XDG_CONFIG_HOME/lantuo-jsq, by default
// ~/.config/lantuo-jsq; it is made on the first save, not here.
QString SettingsFolder(const QString& programDir);

// The folders a relative sound path is looked for in, in order: the
// program's own, then the installed data folder.
QStringList SoundFolders(const QString& programDir);

}  // namespace app_paths
