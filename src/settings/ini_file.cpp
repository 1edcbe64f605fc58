#include "settings/ini_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <limits>
#include <vector>

#include "settings/gbk_codec.h"
#include "settings/read_only.h"

using namespace Qt::StringLiterals;

namespace {

using Line = IniFile::Line;

std::function<void(const QString&)>& SaveObserver() {
  static std::function<void(const QString&)> observer;
  return observer;
}

std::function<void(const QString&)>& ReadObserver() {
  static std::function<void(const QString&)> observer;
  return observer;
}

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// Every line of the file, found with memchr: a layout file is read and
// written a hundred keys at a time.
std::vector<Line> IndexLines(const QByteArray& data) {
  std::vector<Line> lines;
  const char* p = data.constData();
  const qsizetype n = data.size();
  // A byte-order mark before the first line is skipped, and kept.
  qsizetype from = data.startsWith(kByteOrderMark) ? 3 : 0;
  while (from < n) {
    const auto* lf = static_cast<const char*>(std::memchr(p + from, '\n', static_cast<size_t>(n - from)));
    const qsizetype nl = lf ? lf - p : n;
    // Lone CRs before it end lines too.
    for (;;) {
      const auto* cr = static_cast<const char*>(std::memchr(p + from, '\r', static_cast<size_t>(nl - from)));
      if (!cr || cr - p + 1 == nl) break;
      lines.push_back({from, cr - p, cr - p + 1});
      from = cr - p + 1;
    }
    if (from == n) break;
    const qsizetype end = nl > from && p[nl - 1] == '\r' ? nl - 1 : nl;
    lines.push_back({from, end, nl < n ? nl + 1 : n});
    from = nl + 1;
  }
  return lines;
}

// Lines are looked at in place, without copies: a layout file has a hundred
// keys, each read and written with a scan of the file.
QByteArrayView Trimmed(QByteArrayView text) {
  qsizetype b = 0, e = text.size();
  while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
  return text.sliced(b, e - b);
}

QByteArrayView TextOf(const QByteArray& data, const Line& line) {
  return QByteArrayView(data).sliced(line.start, line.end - line.start);
}

// Code page 936 spells a character in one byte, or in two starting with a
// lead byte; a second byte may look like ASCII ("]", letters).
bool IsLeadByte(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 0x81 && u <= 0xFE;
}
qsizetype CharLength(QByteArrayView text, qsizetype at) { return IsLeadByte(text[at]) && at + 1 < text.size() ? 2 : 1; }

// The section a line opens: "[" then the name up to the first "]" that is a
// character of its own. Without one the line opens nothing.
std::optional<QByteArrayView> SectionName(QByteArrayView line) {
  const QByteArrayView t = Trimmed(line);
  if (!t.startsWith('[')) return std::nullopt;
  for (qsizetype i = 1; i < t.size(); i += CharLength(t, i))
    if (t[i] == ']') return Trimmed(t.sliced(1, i - 1));
  return std::nullopt;
}

bool IsComment(QByteArrayView trimmed) { return trimmed.startsWith(';'); }

// ASCII letters compare without regard to case, every other byte exactly,
// character by character.
bool SameName(QByteArrayView a, QByteArrayView b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size();) {
    const qsizetype n = CharLength(a, i);
    if (n == 2) {
      if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
    } else if (QChar::toLower(static_cast<char32_t>(static_cast<unsigned char>(a[i]))) !=
                   QChar::toLower(static_cast<char32_t>(static_cast<unsigned char>(b[i]))) ||
               (static_cast<unsigned char>(a[i]) >= 0x80 && a[i] != b[i])) {
      return false;
    }
    i += n;
  }
  return true;
}

// A key line: the name before the first "=", or the whole line without one.
struct KeyLine {
  QByteArrayView key, value;
};
std::optional<KeyLine> SplitKey(QByteArrayView line) {
  const QByteArrayView trimmed = Trimmed(line);
  if (trimmed.isEmpty() || IsComment(trimmed)) return std::nullopt;
  const qsizetype eq = line.indexOf('=');
  if (eq < 0) return KeyLine{trimmed, QByteArrayView()};
  return KeyLine{Trimmed(line.first(eq)), line.sliced(eq + 1)};
}

QByteArray Encoded(const QString& text) { return gbk::Encode(text).value_or(QByteArray()); }

// Where the lines of the first section of a name lie: from the line after
// its header to the start of the next section (or the end).
struct SectionSpan {
  size_t body, end;  // line indexes
};
std::optional<SectionSpan> FindSection(const QByteArray& data, const std::vector<Line>& lines, QByteArrayView name) {
  std::optional<SectionSpan> found;
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto header = SectionName(TextOf(data, lines[i]));
    if (!header) continue;
    if (found) {
      found->end = i;
      return found;
    }
    if (SameName(*header, name)) found = SectionSpan{i + 1, lines.size()};
  }
  return found;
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
  if (digits.isEmpty()) return std::nullopt;  // leading zeros are as many as they like
  long long value = 0;
  for (char c : digits) {
    const int d = c >= '0' && c <= '9'                 ? c - '0'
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

IniFile::IniFile(QString path) : path_(QFileInfo(path).absoluteFilePath()) { Load(); }

IniFile::IniFile(QString path, QByteArray content)
    : path_(QFileInfo(path).absoluteFilePath()), data_(std::move(content)) {}

void IniFile::Load() {
  const QFileInfo info(path_);
  if (!info.exists()) return;
  auto refuse = [this](const QString& why) {
    readError_ = QCoreApplication::translate("Settings", "未读取 %1：%2").arg(path_, why);
  };
  // A device or a pipe could be read for ever.
  if (!info.isFile()) return refuse(QCoreApplication::translate("Settings", "它不是普通文件"));
  if (info.size() > kMaxFileBytes)
    return refuse(QCoreApplication::translate("Settings", "它大于 %1 MiB").arg(kMaxFileBytes >> 20));
  QFile file(path_);
  if (!file.open(QIODevice::ReadOnly)) return refuse(file.errorString());
  if (ReadObserver()) ReadObserver()(path_);
  // As much as the file holds, the rest only if it has grown: a read of the
  // bound itself takes 8 MiB for every file.
  data_ = file.read(info.size() + 1);
  if (data_.size() > info.size()) data_ += file.read(kMaxFileBytes + 1 - data_.size());
  if (data_.size() > kMaxFileBytes) {
    data_.clear();
    refuse(QCoreApplication::translate("Settings", "它大于 %1 MiB").arg(kMaxFileBytes >> 20));
  }
}

std::optional<QByteArray> IniFile::ReadRaw(const QString& section, const QString& key) const {
  const QByteArray wantKey = Encoded(key);
  const std::vector<Line>& lines = Lines();
  const auto span = FindSection(data_, lines, Encoded(section));
  if (!span) return std::nullopt;
  for (size_t i = span->body; i < span->end; ++i) {
    const auto kv = SplitKey(TextOf(data_, lines[i]));
    if (!kv || !SameName(kv->key, wantKey)) continue;
    QByteArray value = Trimmed(kv->value).toByteArray();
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

const std::vector<IniFile::Line>& IniFile::Lines() const {
  if (!indexed_) {
    lines_ = IndexLines(data_);
    indexed_ = true;
  }
  return lines_;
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

  dirty_ = true;
  const std::vector<Line> lines = Lines();
  indexed_ = false;  // the lines move
  const auto span = FindSection(data_, lines, *wantSection);
  if (!span) {
    QByteArray addition = '[' + *wantSection + "]\r\n" + *wantKey + '=' + *encodedValue + "\r\n";
    if (!data_.isEmpty() && !data_.endsWith('\n') && !data_.endsWith('\r')) addition.prepend("\r\n");
    data_ += addition;
    return true;
  }
  // The key's line is written again whole, as the file spells the key, with
  // CR LF; a new key goes after the section's last line that is not blank.
  qsizetype insertAt = span->body > 0 ? lines[span->body - 1].next : 0;
  for (size_t i = span->body; i < span->end; ++i) {
    const Line* line = &lines[i];
    const QByteArrayView text = TextOf(data_, *line);
    if (Trimmed(text).isEmpty()) continue;
    insertAt = line->next;
    const auto kv = SplitKey(text);
    if (kv && SameName(kv->key, *wantKey)) {
      const QByteArray written = kv->key.toByteArray() + '=' + *encodedValue + "\r\n";
      data_.replace(line->start, line->next - line->start, written);
      return true;
    }
  }
  QByteArray addition = *wantKey + '=' + *encodedValue + "\r\n";
  // The line before the new one may be the file's last, without a break.
  if (insertAt > 0 && data_[insertAt - 1] != '\n' && data_[insertAt - 1] != '\r') addition.prepend("\r\n");
  data_.insert(insertAt, addition);
  return true;
}

bool IniFile::Save() {
  if (!dirty_) return true;
  const QFileInfo info(path_);
  if (info.exists() && (!info.isWritable() || MarkedReadOnly(info))) return Fail();
  // The user's configuration folder is made on the first save.
  const QString folder = info.absolutePath();
  if (!QFileInfo::exists(folder) && !QDir().mkpath(folder)) return Fail();
  if (MarkedReadOnly(QFileInfo(folder))) return Fail();
  // A link to the file is kept: the file it names, through every link, is
  // replaced, and only when it is a regular file. Renamed over a device, a
  // pipe or a folder, the save would destroy something that is not ours.
  const QString target = SaveTarget(path_);
  if (info.exists() && !QFileInfo(target).isFile())
    return Fail(QCoreApplication::translate("Settings", "它不是普通文件"));

  const whole_file::Outcome outcome =
      whole_file::Replace(target, data_,
                          info.exists() ? info.permissions()
                                        : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                              QFileDevice::ReadOther,
                          [this](Step step) {
                            if (step == Step::Renamed && SaveObserver()) SaveObserver()(path_);
                            return Continue(step);
                          });
  if (!outcome.done) return Fail(outcome.error);
  dirty_ = false;
  return true;
}

void IniFile::ObserveSaves(std::function<void(const QString&)> observer) { SaveObserver() = std::move(observer); }

void IniFile::ObserveReads(std::function<void(const QString&)> observer) { ReadObserver() = std::move(observer); }

QString IniFile::SaveTarget(const QString& path) {
  const QFileInfo info(path);
  // A dangling link is replaced itself, never followed out of our folder.
  return info.isSymLink() && info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
}

void IniFile::RemoveLeftovers(const QString& path) {
  // The temporary files lie beside the file a save replaces.
  const QFileInfo info(SaveTarget(path));
  const QString prefix = info.fileName() + QString::fromLatin1(kTemporaryInfix);
  QDir folder = info.absoluteDir();
  for (const QString& name : folder.entryList({prefix + u'*'}, QDir::Files | QDir::Hidden | QDir::System))
    if (name.size() == prefix.size() + 6) folder.remove(name);
}

bool IniFile::WriteInteger(const QString& section, const QString& key, int value) {
  return WriteString(section, key, QString::number(value));
}

bool IniFile::WriteBool(const QString& section, const QString& key, bool value) {
  return WriteString(section, key, value ? u"1"_s : u"0"_s);
}
