// Feeds arbitrary files to the INI reader and writer. Beyond crashes and
// sanitizer reports it checks that a write keeps every other line of the file
// and that the written value reads back.
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

#include "platform/ini_file.h"

namespace {

// The lines without their breaks; an unterminated last line keeps every byte.
QList<QByteArray> Lines(const QByteArray& data) {
  QList<QByteArray> lines = data.split('\n');
  for (qsizetype i = 0; i + 1 < lines.size(); ++i)
    if (lines[i].endsWith('\r')) lines[i].chop(1);
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.pop_back();
  return lines;
}

// The file after a write is the file before it with, at most, the key's line
// replaced where it stood, or the key's line (and its section) added.
bool OnlyTheKeyChanged(const QList<QByteArray>& before, const QList<QByteArray>& after, const QByteArray& key,
                       const QByteArray& entry, const QByteArray& header) {
  auto holdsKey = [&](const QByteArray& line) {
    const qsizetype eq = line.indexOf('=');
    QByteArray name = line.left(eq);
    while (name.startsWith(' ') || name.startsWith('\t')) name.remove(0, 1);
    while (name.endsWith(' ') || name.endsWith('\t')) name.chop(1);
    return eq >= 0 && name.compare(key, Qt::CaseInsensitive) == 0;
  };
  qsizetype i = 0, j = 0;
  int replaced = 0, added = 0;
  while (i < before.size() || j < after.size()) {
    if (i < before.size() && j < after.size() && before[i] == after[j]) {
      ++i, ++j;
      continue;
    }
    if (j == after.size()) return false;  // an old line is gone
    if (after[j] == entry && i < before.size() && holdsKey(before[i]) && replaced == 0 && added == 0) {
      ++replaced, ++i, ++j;
    } else if (after[j] == entry || after[j] == header) {
      ++added, ++j;
    } else {
      return false;
    }
  }
  return replaced + added <= 2;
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
  const QByteArray entry = key.toLatin1() + '=' + value.toLatin1();
  const QByteArray header = '[' + section.toLatin1() + ']';
  if (!OnlyTheKeyChanged(Lines(content), Lines(after), key.toLatin1(), entry, header)) abort();
  if (ini.ReadString(section, key, QString()) != value) abort();
  return 0;
}
