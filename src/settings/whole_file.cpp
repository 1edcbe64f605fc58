/*
 * Replaces a file by writing a temporary file beside it, flushing and fsyncing it, renaming it
 * over the target, then fsyncing the folder. `proceed` is asked after each step and can stop the
 * save there, leaving the temporary file on disk. Before the rename, a failure closes and removes
 * the temporary file and returns the error.
 */
#include "settings/whole_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

namespace whole_file {

Outcome Replace(const QString& target, const QByteArray& data, QFileDevice::Permissions permissions,
                const std::function<bool(Step)>& proceed) {
  // With no `proceed`, every step continues.
  auto step = [&proceed](Step s) { return !proceed || proceed(s); };
  QTemporaryFile temporary(target + QString::fromLatin1(kTemporaryInfix) + u"XXXXXX"_s);
  // Kept after close so that the rename can move it; abandon removes it explicitly.
  temporary.setAutoRemove(false);
  if (!temporary.open()) return {false, temporary.errorString()};
  const QString temporaryPath = temporary.fileName();
  auto abandon = [&](const QString& why) {
    temporary.close();
    QFile::remove(temporaryPath);
    return Outcome{false, why};
  };
  temporary.setPermissions(permissions);
  if (temporary.write(data) != data.size() || !temporary.flush()) return abandon(temporary.errorString());
  // A default Outcome means not done, with an empty error, and nothing is cleaned up.
  if (!step(Step::TemporaryWritten)) return {};
  // A full disk may only show here, when the data reaches it.
  if (::fsync(temporary.handle()) != 0) return abandon(QString::fromLocal8Bit(std::strerror(errno)));
  if (!step(Step::TemporarySynced)) return {};
  temporary.close();
  // The temporary file lives in the target's folder, so the rename stays within one file system
  // and replaces the target in one step.
  if (::rename(QFile::encodeName(temporaryPath).constData(), QFile::encodeName(target).constData()) != 0)
    return abandon(QString::fromLocal8Bit(std::strerror(errno)));
  if (!step(Step::Renamed)) return {};
  // The rename itself lasts through a power cut only once the folder is synced.
  if (const int dir = ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
      dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  // A folder that cannot be opened or synced does not fail the save.
  if (!step(Step::FolderSynced)) return {};
  return {true, {}};
}

}  // namespace whole_file
