// Feeds arbitrary files to the INI reader and writer, in memory. Beyond
// crashes and sanitizer reports it checks that a write keeps every other line
// of the file and that the written value reads back.
#include <QByteArray>
#include <QList>
#include <cstdint>
#include <cstdlib>

#include "settings/ini_file.h"

namespace {

// The lines without their breaks (CR LF, LF or a lone CR).
QList<QByteArray> Lines(const QByteArray& data) {
  QList<QByteArray> lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < data.size(); ++i) {
    if (data[i] != '\n' && data[i] != '\r') continue;
    lines.push_back(data.mid(start, i - start));
    if (data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < data.size()) lines.push_back(data.mid(start));
  return lines;
}

// The file after a write is the file before it with, at most, the key's line
// replaced where it stood, or the key's line (and its section) added.
bool OnlyTheKeyChanged(const QList<QByteArray>& before, const QList<QByteArray>& after, const QByteArray& key,
                       const QByteArray& entry, const QByteArray& header) {
  // A line holds the key when its name (before "=", or the whole line) is
  // the key's; the file's spelling of the name is kept.
  auto holdsKey = [&](const QByteArray& line) {
    const qsizetype eq = line.indexOf('=');
    QByteArray name = eq < 0 ? line : line.left(eq);
    while (name.startsWith(' ') || name.startsWith('\t')) name.remove(0, 1);
    while (name.endsWith(' ') || name.endsWith('\t')) name.chop(1);
    return name.compare(key, Qt::CaseInsensitive) == 0;
  };
  const QByteArray value = entry.mid(entry.indexOf('=') + 1);
  auto isEntry = [&](const QByteArray& line) { return holdsKey(line) && line.endsWith(QByteArray('=' + value)); };
  qsizetype i = 0, j = 0;
  int replaced = 0, added = 0;
  while (i < before.size() || j < after.size()) {
    if (i < before.size() && j < after.size() && before[i] == after[j]) {
      ++i, ++j;
      continue;
    }
    if (j == after.size()) return false;  // an old line is gone
    if (isEntry(after[j]) && i < before.size() && holdsKey(before[i]) && replaced == 0 && added == 0) {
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
  if (size < 1) return 0;
  const QByteArray content(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1));
  static const char* const sections[] = {"info", "INFO", "form", "x y"};
  static const char* const keys[] = {"a", "bjtsz", "Key", "k=v"};
  const QString section = QString::fromLatin1(sections[data[0] & 3]);
  const QString key = QString::fromLatin1(keys[(data[0] >> 2) & 3]);
  const QString value = QStringLiteral("v%1").arg(data[0]);

  IniFile ini(QStringLiteral("fuzz.ini"), content);
  (void)ini.ReadString(section, key, QString());
  (void)ini.ReadInteger(section, key, 0);
  if (key.contains(u'=')) return 0;  // such a key cannot be stored, only looked for
  if (!ini.WriteString(section, key, value)) abort();

  const QByteArray after = ini.Content();
  const QByteArray entry = key.toLatin1() + '=' + value.toLatin1();
  const QByteArray header = '[' + section.toLatin1() + ']';
  if (!OnlyTheKeyChanged(Lines(content), Lines(after), key.toLatin1(), entry, header)) abort();
  if (ini.ReadString(section, key, QString()) != value) abort();
  return 0;
}
