#include "system/font_pages.h"

#include <sys/mman.h>

#include <QFile>

namespace font_pages {

bool IsFontFile(const QString& path) {
  for (const char* suffix : {".ttf", ".ttc", ".otf", ".otc", ".pfb", ".pcf", ".pcf.gz"})
    if (path.endsWith(QLatin1String(suffix), Qt::CaseInsensitive)) return true;
  return false;
}

int LetGo() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly | QIODevice::Text)) return 0;
  int released = 0;
  // "start-end perms offset device inode path", the path the first "/" on:
  // only read-only mappings, whose pages are the file's own and come back as
  // they were.
  for (const QByteArray& line : maps.readAll().split('\n')) {
    const qsizetype slash = line.indexOf('/');
    const QList<QByteArray> fields = line.left(slash).simplified().split(' ');
    if (slash < 0 || fields.size() < 2 || fields[1] != "r--p" || !IsFontFile(QFile::decodeName(line.mid(slash))))
      continue;
    const QList<QByteArray> range = fields[0].split('-');
    bool startOk = false, endOk = false;
    const quintptr start = range.value(0).toULongLong(&startOk, 16), end = range.value(1).toULongLong(&endOk, 16);
    if (!startOk || !endOk || end <= start) continue;
    if (madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED) == 0) ++released;
  }
  return released;
}

}  // namespace font_pages
