#pragma once

#include <sys/mount.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// A folder on a small file system of its own (a tmpfs: root only), filled on
// demand as a full disk is. Mounted() is false where the machine refuses.
class FullDisk {
 public:
  FullDisk() {
    mounted_ =
        dir_.isValid() && ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0, "size=64k") == 0;
  }
  ~FullDisk() {
    if (mounted_) ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  bool Mounted() const { return mounted_; }
  QString FilePath(const QString& name) const { return dir_.filePath(name); }
  // Gives the blocks Fill took back.
  void Free() { QFile::remove(dir_.filePath(QStringLiteral("filler"))); }
  // Takes every free block.
  void Fill() {
    QFile filler(dir_.filePath(QStringLiteral("filler")));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return;
    const QByteArray block(1024, 'x');
    for (int i = 0; i < 1024 && filler.write(block) == block.size(); ++i) {
    }
  }

 private:
  QTemporaryDir dir_;
  bool mounted_ = false;
};
