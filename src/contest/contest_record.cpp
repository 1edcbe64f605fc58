/*
 * Reads and writes the timing record of one contest as a CSV file. Record holds the heading and
 * the entries in memory. Add, Put and Clear change them and then call Save, which writes all of
 * Csv() through whole_file::Replace. Load splits the text with Rows, finds the heading and the
 * column row with ReadLayout, and parses each row with Entry (or OlderEntry for the six-column
 * file); one bad row fails the whole load. While a file Load could not read is still in place,
 * unreadable_ makes Save refuse, until KeepAside renames that file. The free functions work out
 * the cue reached, the qualification and the shown text for an entry.
 */
#include "contest/contest_record.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <optional>

#include "contest/contest_format.h"
#include "settings/whole_file.h"

using namespace Qt::StringLiterals;

namespace contest {

namespace {

// The UTF-8 byte-order mark: Csv writes it first, and Load strips it before decoding.
const QByteArray kByteOrderMark("\xEF\xBB\xBF");
// The columns before preparation and qualification were recorded: such a
// file still reads, its rows without them.
constexpr qsizetype kEarlierColumns = 13;

// A field a spreadsheet would run as a formula, or one that only the ' in
// front of such a field made look otherwise.
bool LooksLikeFormula(const QString& field) {
  // Any run of apostrophes followed by =, + , - or @. So "=SUM(A1)", "'=SUM(A1)" and "''-3" all
  // match, while "'abc" does not.
  static const QRegularExpression formula(u"^'*[=+\\-@]"_s);
  return formula.match(field).hasMatch();
}

// A formula-like field always gets quotes and a ' inside them. Embedded quotes are doubled. Other
// fields are quoted only when they hold a comma, a quote, CR or LF. A field that already starts
// with ' before a formula gets one more, e.g. '=x becomes "''=x", and Unquoted gives back '=x.
QString Quoted(const QString& field) {
  const QString escaped = QString(field).replace(u"\""_s, u"\"\""_s);
  if (LooksLikeFormula(field)) return u"\"'"_s + escaped + u'"';
  if (!field.contains(u',') && !field.contains(u'"') && !field.contains(u'\n') && !field.contains(u'\r')) return field;
  return u'"' + escaped + u'"';
}

// Drops exactly one leading ' and only while the rest still looks like a formula: "'=x" gives
// "=x", "''=x" gives "'=x", and "'abc" is kept whole.
QString Unquoted(const QString& field) {
  return field.startsWith(u'\'') && LooksLikeFormula(field) ? field.mid(1) : field;
}

// The fields of each row of `text`, quotes as spreadsheets write them.
std::vector<QStringList> Rows(const QString& text) {
  std::vector<QStringList> rows;
  QStringList row;
  QString field;
  bool quoted = false;
  // A quote toggles quoted mode wherever it appears in a field, so text on both sides of a quoted
  // part joins into one field. Inside quotes, commas and line breaks are kept as text.
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (quoted) {
      if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
        field += u'"';
        ++i;
      } else if (c == u'"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == u'"') {
      quoted = true;
    } else if (c == u',') {
      row << field;
      field.clear();
    } else if (c == u'\n' || c == u'\r') {
      // CRLF ends the row once; a lone CR or LF ends it too. A blank line therefore becomes a row
      // of one empty field.
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      row << field;
      field.clear();
      rows.push_back(row);
      row.clear();
    } else {
      field += c;
    }
  }
  // Keeps a last row that has no line break after it. Text ending in a line break adds no empty
  // row, and empty text gives no rows at all.
  if (!field.isEmpty() || !row.isEmpty()) {
    row << field;
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

namespace {

// The columns of the earlier single file.
const QStringList& OlderColumns() {
  // The whole header row of the six-column file; ReadLayout compares the first row to it field for
  // field.
  static const QStringList columns = {u"环节"_s, u"发言人"_s, u"计划用时"_s, u"实际用时"_s, u"超时"_s, u"到时"_s};
  return columns;
}

// The first fields of the three heading rows Csv writes above the column row.
const QString kFormatRow = u"赛程"_s, kDateRow = u"日期"_s, kBeganRow = u"开始"_s;

// Card colours map to their stored names. Any other value comes back as it is, so an empty colour
// stays empty and LastCue skips that cue.
QString ColourName(const QString& colour) {
  if (colour == u"green"_s) return u"绿牌"_s;
  if (colour == u"amber"_s) return u"黄牌"_s;
  if (colour == u"red"_s) return u"红牌"_s;
  return colour;
}

// The latest cue at or before `t` seconds that says something.
QString LastCue(const std::vector<TurnCue>& cues, long long t, long long& at) {
  // The cues are scanned all through, without relying on their order. On equal times the later one
  // in the list wins, because of the >=. For example, a green card at 60 and a text cue at 120
  // with t = 100 give the green card, with at = 60. With none, at stays -1.
  QString said;
  at = -1;
  for (const TurnCue& c : cues) {
    const QString text = c.text.isEmpty() ? ColourName(c.colour) : c.text;
    if (c.at <= t && c.at >= at && !text.isEmpty()) {
      said = text;
      at = c.at;
    }
  }
  return said;
}

// The heading and where the column row is; none when it is no record.
struct Layout {
  // The heading rows' values; left empty for the six-column file.
  RecordHeading heading;
  // Index of the column row. The entries start on the row after it.
  size_t columnRow = 0;
  // True when the first row is the six-column header; columnRow then stays 0.
  bool older = false;
};
std::optional<Layout> ReadLayout(const std::vector<QStringList>& rows) {
  Layout layout;
  if (!rows.empty() && rows.front() == OlderColumns()) {
    layout.older = true;
    return layout;
  }
  QDate date;
  QTime began;
  // At most four rows are looked at: up to three heading rows, then the column row. Either the
  // full columns or only the first 13 are accepted.
  for (size_t i = 0; i < rows.size() && i < 4; ++i) {
    const QStringList& r = rows[i];
    if (r == Record::Columns() || r == Record::Columns().mid(0, kEarlierColumns)) {
      layout.columnRow = i;
      // A missing or unreadable 开始 row leaves the time at 00:00. A missing 日期 row leaves the date
      // invalid, and with it began.
      layout.heading.began = QDateTime(date, began.isValid() ? began : QTime(0, 0));
      return layout;
    }
    // A heading row needs a label and a value; any label other than the three makes the file no
    // record. A repeated label keeps its last value.
    if (r.size() < 2) return std::nullopt;
    if (r[0] == kFormatRow)
      layout.heading.format = Unquoted(r[1]);
    else if (r[0] == kDateRow)
      date = QDate::fromString(r[1], Qt::ISODate);
    else if (r[0] == kBeganRow)
      began = QTime::fromString(r[1], u"HH:mm:ss"_s);
    else
      return std::nullopt;
  }
  return std::nullopt;
}

// The 用时记录 folder in the directory that holds `path`.
QString DefaultFolder(const QString& path) { return QFileInfo(path).dir().filePath(u"用时记录"_s); }

}  // namespace

QString ShownText(const QString& stored) {
  // Every text the record writes of its own: the columns, the words a run
  // reached, the verdicts.
  static constexpr const char* kStored[] = {
      QT_TRANSLATE_NOOP("contest", "序号"),     QT_TRANSLATE_NOOP("contest", "环节"),
      QT_TRANSLATE_NOOP("contest", "发言人"),   QT_TRANSLATE_NOOP("contest", "开始时刻"),
      QT_TRANSLATE_NOOP("contest", "计划用时"), QT_TRANSLATE_NOOP("contest", "实际用时"),
      QT_TRANSLATE_NOOP("contest", "其中超时"), QT_TRANSLATE_NOOP("contest", "超出(-为不足)"),
      QT_TRANSLATE_NOOP("contest", "到达提示"), QT_TRANSLATE_NOOP("contest", "发言次数"),
      QT_TRANSLATE_NOOP("contest", "准备用时"), QT_TRANSLATE_NOOP("contest", "资格"),
      QT_TRANSLATE_NOOP("contest", "时间到"),   QT_TRANSLATE_NOOP("contest", "超时结束"),
      QT_TRANSLATE_NOOP("contest", "绿牌"),     QT_TRANSLATE_NOOP("contest", "黄牌"),
      QT_TRANSLATE_NOOP("contest", "红牌"),     QT_TRANSLATE_NOOP("contest", "合格"),
      QT_TRANSLATE_NOOP("contest", "不合格")};
  // QT_TRANSLATE_NOOP only marks the texts for translation. The stored text is matched here, and
  // translate looks up its translation at run time.
  for (const char* text : kStored)
    if (stored == QString::fromUtf8(text)) return QCoreApplication::translate("contest", text);
  // The reasons Qualify gives, with their times.
  static const QRegularExpression shortOf(u"^不足 (\\S+)（差 (\\S+)）$"_s), over(u"^超过 (\\S+)（多 (\\S+)）$"_s);
  // The times captured from a stored reason go into the translated template, so the numbers
  // survive translation.
  if (const QRegularExpressionMatch m = shortOf.match(stored); m.hasMatch())
    return QCoreApplication::translate("contest", "不足 %1（差 %2）").arg(m.captured(1), m.captured(2));
  if (const QRegularExpressionMatch m = over.match(stored); m.hasMatch())
    return QCoreApplication::translate("contest", "超过 %1（多 %2）").arg(m.captured(1), m.captured(2));
  return stored;
}

QString RecordTitle(const RecordHeading& heading) {
  // Without a format name, such as for the six-column file, the title is the generic one.
  // Otherwise it is the name followed by the contest's date as yyyy-MM-dd.
  if (heading.format.isEmpty()) return QCoreApplication::translate("contest", "用时记录");
  return u"%1 %2"_s.arg(heading.format, heading.began.date().toString(u"yyyy-MM-dd"_s));
}

QString FileNameFor(const QString& name) {
  QString out;
  for (const QChar c : name) out += c.category() == QChar::Other_Control || u"/\\:*?\"<>|"_s.contains(c) ? u'_' : c;
  out = out.trimmed();
  while (out.startsWith(u'.')) out.remove(0, 1);
  return out.isEmpty() ? u"赛程"_s : out.left(120);
}

QString DurationText(long long seconds) {
  // The sign is written apart and the hours are not wrapped. So -3725 gives "-1:02:05", and 90000
  // gives "25:00:00".
  const long long a = seconds < 0 ? -seconds : seconds;
  return u"%1%2:%3:%4"_s.arg(seconds < 0 ? u"-"_s : QString())
      .arg(a / 3600)
      .arg(a / 60 % 60, 2, 10, QChar(u'0'))
      .arg(a % 60, 2, 10, QChar(u'0'));
}

QString Reached(const Segment& segment, long long actual, long long overtime) {
  long long at = -1;
  QString said = LastCue(segment.cues, actual + overtime, at);
  // 时间到 replaces the last cue only when the standard time was reached and no cue at or after it
  // was reached. With standard 180, a green card at 150 and actual 185, this gives 时间到. 超时结束 then
  // outranks both once the overtime limit is reached.
  if (segment.standard > 0 && actual >= segment.standard && at < segment.standard) said = u"时间到"_s;
  if (segment.overtimeLimit > 0 && overtime >= segment.overtimeLimit) said = u"超时结束"_s;
  return said;
}

QString SideReached(const Segment& segment, int side, long long used) {
  if (!segment.sides) return {};
  const long long budget = segment.sides->budgets[static_cast<size_t>(side)];
  // The budget is indexed by `side` as given.
  if (used >= budget) return u"时间到"_s;
  // The sides' cues are at time left of the budget.
  QString said;
  long long left = budget;
  for (const TurnCue& c : segment.sides->cues) {
    const QString text = c.text.isEmpty() ? ColourName(c.colour) : c.text;
    // Keeps the cue with the smallest time left that is still at or above what is left now. With
    // budget 240, cues at 60 and 30 and used 200, 40 is left: the cue at 60 is kept, and the cue
    // at 30 is not yet reached.
    if (budget - used <= c.at && c.at <= left && !text.isEmpty()) {
      said = text;
      left = c.at;
    }
  }
  return said;
}

Qualification Qualify(const Segment& segment, long long used) {
  if (!segment.qualify) return {};
  const auto [from, to] = *segment.qualify;
  // The window is inclusive at both ends. With a window of 120 to 180 and used 100, the verdict is
  // 不合格, and the reason gives 120 and the 20 seconds short, through TimeText.
  if (used < from) return {u"不合格"_s, u"不足 %1（差 %2）"_s.arg(TimeText(from), TimeText(from - used))};
  if (used > to) return {u"不合格"_s, u"超过 %1（多 %2）"_s.arg(TimeText(to), TimeText(used - to))};
  return {u"合格"_s, {}};
}

const QStringList& Record::Columns() {
  // The order here is the file's column order, and Entry reads the fields by these indexes. The
  // first 13 columns, through 超出秒数, are the layout without preparation and qualification.
  static const QStringList columns = {u"序号"_s,     u"环节"_s,     u"发言人"_s,   u"开始时刻"_s,
                                      u"计划用时"_s, u"实际用时"_s, u"其中超时"_s, u"超出(-为不足)"_s,
                                      u"到达提示"_s, u"发言次数"_s, u"计划秒数"_s, u"实际秒数"_s,
                                      u"超出秒数"_s, u"准备用时"_s, u"资格"_s,     u"资格说明"_s};
  return columns;
}

// path_ is declared before folder_, so it is already set when the default folder is derived from
// it.
Record::Record(QString path, QString folder)
    : path_(std::move(path)), folder_(folder.isEmpty() ? DefaultFolder(path_) : std::move(folder)) {}

// 用时记录.csv in the parent directory of folder_.
QString Record::OlderPath() const { return QFileInfo(folder_).dir().filePath(u"用时记录.csv"_s); }

QByteArray Record::Csv() const {
  QString text;
  // Heading rows are written only for a record with a format name or a begin time. A record read
  // from the six-column file therefore gets only the column row.
  if (!heading_.format.isEmpty() || heading_.began.isValid())
    text += QStringList{kFormatRow, Quoted(heading_.format)}.join(u',') + u"\r\n"_s + kDateRow + u',' +
            heading_.began.date().toString(Qt::ISODate) + u"\r\n"_s + kBeganRow + u',' +
            heading_.began.time().toString(u"HH:mm:ss"_s) + u"\r\n"_s;
  text += Columns().join(u',') + u"\r\n"_s;
  for (const RecordEntry& e : entries_) {
    // The stored "actual" time includes the overtime. With actual 180, overtime 15 and planned
    // 180, the row shows 0:03:15 used, 0:00:15 over, and 195 and 15 seconds. Entry splits these
    // back.
    const long long used = e.actual + e.overtime;
    text += QStringList{QString::number(e.order),
                        Quoted(e.segment),
                        Quoted(e.speaker),
                        e.started.isValid() ? e.started.toString(u"HH:mm:ss"_s) : QString(),
                        DurationText(e.planned),
                        DurationText(used),
                        DurationText(e.overtime),
                        DurationText(used - e.planned),
                        Quoted(e.reached),
                        e.speeches >= 0 ? QString::number(e.speeches) : QString(),
                        QString::number(e.planned),
                        QString::number(used),
                        QString::number(used - e.planned),
                        e.prep >= 0 ? DurationText(e.prep) : QString(),
                        e.qualified,
                        Quoted(e.reason)}
                .join(u',') +
            u"\r\n"_s;
  }
  return kByteOrderMark + text.toUtf8();
}

namespace {

std::optional<RecordEntry> OlderEntry(const QStringList& r) {
  // Only a row of exactly six fields is parsed. The first two are the segment and the speaker, and
  // 是 in the last one marks time-up; order stays 0.
  const auto planned = r.size() == 6 ? ParseTime(r[2]) : std::nullopt;
  const auto actual = r.size() == 6 ? ParseTime(r[3]) : std::nullopt;
  const auto overtime = r.size() == 6 ? ParseTime(r[4]) : std::nullopt;
  if (!planned || !actual || !overtime) return std::nullopt;
  return RecordEntry{Unquoted(r[0]), Unquoted(r[1]), *planned, *actual, *overtime, r[5] == u"是"_s};
}

std::optional<RecordEntry> Entry(const QStringList& r) {
  // The row has 16 fields or the earlier 13. Entry takes the times from the seconds columns 10 and
  // 11 and from the overtime column 6; columns 4, 5, 7 and 12 are not read back.
  if (r.size() != Record::Columns().size() && r.size() != kEarlierColumns) return std::nullopt;
  bool ok[4] = {};
  RecordEntry e;
  e.order = r[0].toInt(&ok[0]);
  e.segment = Unquoted(r[1]);
  e.speaker = Unquoted(r[2]);
  e.started = QTime::fromString(r[3], u"HH:mm:ss"_s);
  e.planned = r[10].toLongLong(&ok[1]);
  const long long used = r[11].toLongLong(&ok[2]);
  const auto overtime = ParseTime(r[6]);
  e.reached = Unquoted(r[8]);
  // An empty speech count stands for -1 and counts as valid.
  e.speeches = r[9].isEmpty() ? -1 : r[9].toInt(&ok[3]);
  if (r[9].isEmpty()) ok[3] = true;
  // Rejects the row when a number does not parse, when a start time is given but unreadable, when
  // planned is negative, or when the overtime exceeds the whole time used.
  if (!ok[0] || !ok[1] || !ok[2] || !ok[3] || !overtime || (!r[3].isEmpty() && !e.started.isValid()) || e.planned < 0 ||
      *overtime > used)
    return std::nullopt;
  e.overtime = *overtime;
  e.actual = used - e.overtime;
  // Only 16-field rows carry the preparation and qualification. An empty preparation becomes -1,
  // and the verdict must be 合格, 不合格 or empty.
  if (r.size() > kEarlierColumns) {
    const auto prep = r[13].isEmpty() ? std::optional<long long>(-1) : ParseTime(r[13]);
    if (!prep || (r[14] != u"合格"_s && r[14] != u"不合格"_s && !r[14].isEmpty())) return std::nullopt;
    e.prep = *prep;
    e.qualified = r[14];
    e.reason = Unquoted(r[15]);
  }
  // timeUp is not stored in the file; it is worked out again from planned and actual.
  e.timeUp = e.planned > 0 && e.actual >= e.planned;
  return e;
}

}  // namespace

bool Record::Load() {
  entries_.clear();
  heading_ = {};
  // A missing file is an empty record and a success.
  unreadable_ = false;
  QFile file(path_);
  if (!file.exists()) return true;
  // Set before reading, so every failure below leaves it set and Save refuses to write over the
  // file.
  unreadable_ = true;
  // A record has a line a segment: a file far larger is not ours.
  if (file.size() > 16 * 1024 * 1024 || !file.open(QIODevice::ReadOnly)) {
    error_ = QCoreApplication::translate("contest", "无法读取用时记录 %1").arg(path_);
    return false;
  }
  QByteArray bytes = file.readAll();
  if (bytes.startsWith(kByteOrderMark)) bytes.remove(0, kByteOrderMark.size());
  const std::vector<QStringList> rows = Rows(QString::fromUtf8(bytes));
  const std::optional<Layout> layout = ReadLayout(rows);
  if (!layout) {
    error_ = QCoreApplication::translate("contest", "%1 不是用时记录").arg(path_);
    return false;
  }
  for (size_t i = layout->columnRow + 1; i < rows.size(); ++i) {
    const std::optional<RecordEntry> entry = layout->older ? OlderEntry(rows[i]) : Entry(rows[i]);
    if (!entry) {
      // i + 1 is the row's number counted from 1. The entries read so far are dropped, so a failed
      // load leaves nothing half-read.
      error_ = QCoreApplication::translate("contest", "用时记录 %1 第 %2 行已损坏").arg(path_).arg(i + 1);
      entries_.clear();
      return false;
    }
    entries_.push_back(*entry);
  }
  // The heading changes only when the whole file has read.
  heading_ = layout->heading;
  unreadable_ = false;
  return true;
}

void Record::Begin(const QString& format, const QDateTime& began) {
  // Names the file "<date> <format name> <HH-mm>.csv". If that is taken, -2, -3 and so on are
  // added.
  const QString base =
      u"%1 %2 %3"_s.arg(began.date().toString(u"yyyy-MM-dd"_s), FileNameFor(format), began.time().toString(u"HH-mm"_s));
  const QDir dir(folder_);
  path_ = dir.filePath(base + u".csv"_s);
  for (int n = 2; QFileInfo::exists(path_); ++n) path_ = dir.filePath(u"%1-%2.csv"_s.arg(base).arg(n));
  // Milliseconds are dropped, so the heading equals what the file's HH:mm:ss reads back. Nothing
  // is written here: the first Save creates the file.
  heading_ = {format,
              QDateTime(began.date(), QTime(began.time().hour(), began.time().minute(), began.time().second()))};
  entries_.clear();
  unreadable_ = unsaved_ = false;
}

bool Record::Resume(const QString& path, const RecordHeading& heading) {
  path_ = path;
  // An existing file wins over the given heading: Load takes the heading from the file.
  if (QFileInfo::exists(path_)) return Load();
  heading_ = heading;
  entries_.clear();
  unreadable_ = unsaved_ = false;
  return true;
}

std::vector<PastContest> RecordHistory(const QString& folder, const QString& older) {
  std::vector<PastContest> history;
  for (const QFileInfo& info : QDir(folder).entryInfoList({u"*.csv"_s}, QDir::Files)) {
    Record record(info.filePath());
    // Each CSV file that loads as a record is listed; any other is skipped.
    if (record.Load()) history.push_back({info.filePath(), record.Heading()});
  }
  // Newest first by began. The stable sort keeps the directory order on equal times.
  std::stable_sort(history.begin(), history.end(),
                   [](const PastContest& a, const PastContest& b) { return a.heading.began > b.heading.began; });
  // The single file of earlier versions came before them all.
  if (Record record(older); !older.isEmpty() && QFileInfo::exists(older) && record.Load())
    history.push_back({older, record.Heading()});
  return history;
}

QString Record::DatedPath(const QString& note) const {
  const QFileInfo info(path_);
  // The file's own base name, then `note`, then the current time as yyyyMMdd-HHmmss, in the same
  // folder; -2, -3 and so on are added while the name is taken.
  const QString base =
      u"%1-%2-%3"_s.arg(info.completeBaseName(), note, QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmss"_s));
  QString path = info.dir().filePath(base + u".csv"_s);
  for (int n = 2; QFileInfo::exists(path); ++n) path = info.dir().filePath(u"%1-%2.csv"_s.arg(base).arg(n));
  return path;
}

bool Record::KeepAside(QString& keptAs) {
  keptAs = DatedPath(u"无法读取"_s);
  if (!QFile::rename(path_, keptAs)) {
    error_ = QCoreApplication::translate("contest", "无法将用时记录 %1 改名保留为 %2").arg(path_, keptAs);
    return false;
  }
  // Only after a successful rename may saves go ahead. path_ is unchanged, so the next Save starts
  // a new file there.
  unreadable_ = false;
  return true;
}

bool Record::Add(const RecordEntry& entry) {
  // The entry stays in memory even when Save fails; unsaved_ then records that the file lags
  // behind.
  entries_.push_back(entry);
  return Save();
}

bool Record::Put(size_t first, const std::vector<RecordEntry>& entries) {
  // A start beyond the end is moved to the end, so Put(9, {x}) on five rows appends x as row 6.
  // `at` is used only before the resize, which can move the storage.
  first = std::min(first, entries_.size());
  const auto at = entries_.begin() + static_cast<std::ptrdiff_t>(first);
  // Unchanged and on disk: nothing to do. A save that failed is tried again.
  if (!unsaved_ && entries_.size() - first >= entries.size() && std::equal(entries.begin(), entries.end(), at))
    return true;
  // With 5 rows, Put(3, {a, b, c}) grows the rows to 6 and overwrites rows 3 to 5.
  if (entries_.size() < first + entries.size()) entries_.resize(first + entries.size());
  std::copy(entries.begin(), entries.end(), entries_.begin() + static_cast<std::ptrdiff_t>(first));
  return Save();
}

bool Record::Clear(QString& keptAs) {
  keptAs.clear();
  // An unreadable file is not copied: it is still in place and Save would refuse anyway. If the
  // copy fails, nothing is cleared.
  if (QFileInfo::exists(path_) && !unreadable_) {
    const QString backup = DatedPath(u"清空前"_s);
    if (!QFile::copy(path_, backup)) {
      error_ = QCoreApplication::translate("contest", "无法将用时记录 %1 另存为 %2，没有清空").arg(path_, backup);
      return false;
    }
    keptAs = backup;
  }
  entries_.clear();
  // Counted before the save, so a clear whose save failed still counts.
  ++clears_;
  return Save();
}

bool Record::Save() {
  // Refuses while an unreadable file is still at path_, and marks the record unsaved so a later
  // Put writes again.
  if (unreadable_) {
    unsaved_ = true;
    error_ = QCoreApplication::translate("contest", "用时记录 %1 无法读取，也未能改名保留：新的记录没有保存到它上面")
                 .arg(path_);
    return false;
  }
  // Creates the folder, which Begin does not do.
  QDir().mkpath(QFileInfo(path_).absolutePath());
  const QFileInfo info(path_);
  const whole_file::Outcome saved =
      whole_file::Replace(path_, Csv(),
                          info.exists() ? info.permissions()
                                        : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                              QFileDevice::ReadOther);
  unsaved_ = !saved.done;
  if (!saved.done) {
    error_ = QCoreApplication::translate("contest", "无法保存用时记录 %1：%2").arg(path_, saved.error);
    return false;
  }
  return true;
}

}  // namespace contest
