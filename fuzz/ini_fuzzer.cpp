// Feeds arbitrary files to the INI reader and writer. Beyond crashes and
// sanitizer reports it checks that a write keeps every other line of the file
// and that the written value reads back.
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

#include "platform/ini_file.h"

namespace {

QList<QByteArray> Lines(const QByteArray& data) {
  QList<QByteArray> lines = data.split('\n');
  for (QByteArray& line : lines)
    if (line.endsWith('\r')) line.chop(1);
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.pop_back();
  return lines;
}

// Every old line is still there, in order, but for at most one replaced line.
bool KeepsOtherLines(const QList<QByteArray>& before, const QList<QByteArray>& after) {
  int missing = 0;
  qsizetype j = 0;
  for (const QByteArray& line : before) {
    qsizetype k = j;
    while (k < after.size() && after[k] != line) ++k;
    if (k == after.size()) {
      if (++missing > 1) return false;
    } else {
      j = k + 1;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QTemporaryDir dir;
  if (size < 1) return 0;
  const QString path = dir.filePath(QStringLiteral("fuzz.ini"));
  const QByteArray content(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1));
  {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) abort();
    f.write(content);
  }
  static const char* const sections[] = {"info", "INFO", "form", "x y"};
  static const char* const keys[] = {"a", "bjtsz", "Key", "k=v"};
  const QString section = QString::fromLatin1(sections[data[0] & 3]);
  const QString key = QString::fromLatin1(keys[(data[0] >> 2) & 3]);
  const QString value = QStringLiteral("v%1").arg(data[0]);

  IniFile ini(path);
  (void)ini.ReadString(section, key, QString());
  (void)ini.ReadInteger(section, key, 0);
  if (key.contains(u'=')) return 0;  // such a key cannot be stored, only looked for
  if (!ini.WriteString(section, key, value)) abort();

  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) abort();
  const QByteArray after = f.readAll();
  if (!KeepsOtherLines(Lines(content), Lines(after))) abort();
  if (ini.ReadString(section, key, QString()) != value) abort();
  return 0;
}
