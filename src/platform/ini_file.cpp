#include "platform/ini_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <limits>

#include "platform/gbk_codec.h"

using namespace Qt::StringLiterals;

namespace {

// One line of the file: its text runs from `start` to `end`; the line break,
// if any, from `end` to `next`.
struct Line {
  qsizetype start, end, next;
};

std::optional<Line> NextLine(const QByteArray& data, qsizetype from) {
  if (from >= data.size()) return std::nullopt;
  qsizetype nl = data.indexOf('\n', from);
  if (nl < 0) return Line{from, data.size(), data.size()};
  const qsizetype end = nl > from && data[nl - 1] == '\r' ? nl - 1 : nl;
  return Line{from, end, nl + 1};
}

QByteArray Trimmed(const QByteArray& text) {
  qsizetype b = 0, e = text.size();
  while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
  return text.mid(b, e - b);
}

// The section a line opens, if it is a section line.
std::optional<QByteArray> SectionName(const QByteArray& line) {
  const QByteArray t = Trimmed(line);
  if (!t.startsWith('[')) return std::nullopt;
  const qsizetype close = t.indexOf(']');
  return Trimmed(t.mid(1, close < 0 ? -1 : close - 1));
}

bool IsComment(const QByteArray& trimmed) { return trimmed.startsWith(';'); }

// Names are compared with ASCII letters folded; other bytes (GBK) as they are.
bool SameName(const QByteArray& a, const QByteArray& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

struct KeyLine {
  QByteArray key, value;
};
std::optional<KeyLine> SplitKey(const QByteArray& line) {
  const qsizetype eq = line.indexOf('=');
  if (eq < 0) return std::nullopt;
  return KeyLine{Trimmed(line.left(eq)), line.mid(eq + 1)};
}

QByteArray Encoded(const QString& text) { return gbk::Encode(text).value_or(QByteArray()); }

// A file or folder that nobody may write to is read-only even to the
// superuser, as the read-only attribute is on the system this format comes from.
bool MarkedReadOnly(const QFileInfo& info) {
  // The mode bits, not WriteUser, which asks the system and so says yes to root.
  const auto writable = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
  return !(info.permissions() & writable);
}

QByteArray LoadFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// The integer rules of the profile readers: decimal, "0x"/"0X" and "$"
// hexadecimal; nothing when the text is no 32-bit integer.
std::optional<int> ParseInteger(const QByteArray& text) {
  QByteArray digits = text;
  bool negative = false;
  if (digits.startsWith('-') || digits.startsWith('+')) {
    negative = digits.startsWith('-');
    digits = digits.mid(1);
  }
  int base = 10;
  if (digits.size() > 2 && (digits.startsWith("0x") || digits.startsWith("0X"))) {
    base = 16;
    digits = digits.mid(2);
  } else if (digits.startsWith('$')) {
    base = 16;
    digits = digits.mid(1);
  }
  if (digits.isEmpty() || digits.size() > 20) return std::nullopt;
  long long value = 0;
  for (char c : digits) {
    const int d = c >= '0' && c <= '9' ? c - '0'
                  : base == 16 && c >= 'a' && c <= 'f' ? c - 'a' + 10
                  : base == 16 && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                       : -1;
    if (d < 0) return std::nullopt;
    value = value * base + d;
    if (value > 0xFFFFFFFFLL) return std::nullopt;
  }
  // Hexadecimal spells the 32 bits: $FFFFFFFF is -1.
  if (base == 16) value = static_cast<int32_t>(static_cast<uint32_t>(value));
  if (negative) value = -value;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

IniFile::IniFile(QString path) : path_(QFileInfo(path).absoluteFilePath()) {}

std::optional<QByteArray> IniFile::ReadRaw(const QString& section, const QString& key) const {
  const QByteArray data = LoadFile(path_);
  const QByteArray wantSection = Encoded(section), wantKey = Encoded(key);
  bool inSection = false;
  for (auto line = NextLine(data, 0); line; line = NextLine(data, line->next)) {
    const QByteArray text = data.mid(line->start, line->end - line->start);
    if (const auto name = SectionName(text)) {
      inSection = SameName(*name, wantSection);
      continue;
    }
    if (!inSection || IsComment(Trimmed(text))) continue;
    const auto kv = SplitKey(text);
    if (!kv || !SameName(kv->key, wantKey)) continue;
    QByteArray value = Trimmed(kv->value);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      value = value.mid(1, value.size() - 2);
    return value.left(gbk::PrefixLength(value, kMaxValueBytes));
  }
  return std::nullopt;
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const {
  const auto raw = ReadRaw(section, key);
  return raw ? gbk::Decode(*raw) : defaultValue;
}

int IniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const {
  const auto raw = ReadRaw(section, key);
  if (!raw) return defaultValue;
  return ParseInteger(*raw).value_or(defaultValue);
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::Fail(const QString& why) {
  error_ = u"Unable to write to "_s + path_;
  if (!why.isEmpty()) error_ += u": "_s + why;
  return false;
}

bool IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
  // A line break in a value would start new lines, and so new keys or sections.
  QString oneLine = value;
  oneLine.replace(u"\r\n"_s, u" "_s).replace(u'\r', u' ').replace(u'\n', u' ');
  QString bad;
  const auto encodedValue = gbk::Encode(oneLine, &bad);
  if (!encodedValue) return Fail(u"\"%1\" has no form in code page 936"_s.arg(bad));
  const auto wantSection = gbk::Encode(section, &bad);
  const auto wantKey = wantSection ? gbk::Encode(key, &bad) : std::nullopt;
  if (!wantKey) return Fail(u"\"%1\" has no form in code page 936"_s.arg(bad));

  const QFileInfo info(path_);
  if (info.exists() && (!info.isWritable() || MarkedReadOnly(info))) return Fail();
  // The user's configuration folder is made on the first save.
  if (!QFileInfo::exists(info.absolutePath()) && !QDir().mkpath(info.absolutePath())) return Fail();
  if (MarkedReadOnly(QFileInfo(info.absolutePath()))) return Fail();
  QByteArray data;
  if (info.exists()) {
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) return Fail();
    data = file.readAll();
  }

  const QByteArray entry = *wantKey + '=' + *encodedValue;
  // Find the key in the first section of that name, or where to add it.
  bool inSection = false, sectionSeen = false, replaced = false;
  qsizetype insertAt = -1;
  for (auto line = NextLine(data, 0); line; line = NextLine(data, line->next)) {
    const QByteArray text = data.mid(line->start, line->end - line->start);
    if (const auto name = SectionName(text)) {
      if (sectionSeen) break;
      inSection = SameName(*name, *wantSection);
      sectionSeen = inSection;
      if (inSection) insertAt = line->next;
      continue;
    }
    if (!inSection) continue;
    const QByteArray trimmed = Trimmed(text);
    if (trimmed.isEmpty()) continue;
    insertAt = line->next;
    if (IsComment(trimmed)) continue;
    if (const auto kv = SplitKey(text); kv && SameName(kv->key, *wantKey)) {
      data.replace(line->start, line->end - line->start, entry);
      replaced = true;
      break;
    }
  }
  if (!replaced) {
    QByteArray addition = entry + "\r\n";
    if (!sectionSeen) {
      addition.prepend("[" + *wantSection + "]\r\n");
      insertAt = data.size();
    }
    // The line before the new one may be the file's last, without a break.
    if (insertAt > 0 && data[insertAt - 1] != '\n') addition.prepend("\r\n");
    data.insert(insertAt, addition);
  }

  QSaveFile file(path_);
  if (!file.open(QIODevice::WriteOnly)) return Fail();
  if (file.write(data) != data.size() || !BeforeReplace()) {
    file.cancelWriting();
    file.commit();
    return Fail();
  }
  if (!file.commit()) return Fail();
  return true;
}

bool IniFile::WriteInteger(const QString& section, const QString& key, int value) {
  return WriteString(section, key, QString::number(value));
}

bool IniFile::WriteBool(const QString& section, const QString& key, bool value) {
  return WriteString(section, key, value ? u"1"_s : u"0"_s);
}
