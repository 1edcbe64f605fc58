#include "contest/contest_record.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

#include "contest/contest_format.h"
#include "settings/whole_file.h"

using namespace Qt::StringLiterals;

namespace contest {

namespace {

const QByteArray kByteOrderMark("\xEF\xBB\xBF");

// A field a spreadsheet would run as a formula, or one that only the ' in
// front of such a field made look otherwise.
bool LooksLikeFormula(const QString& field) {
  static const QRegularExpression formula(u"^'*[=+\\-@]"_s);
  return formula.match(field).hasMatch();
}

QString Quoted(const QString& field) {
  const QString escaped = QString(field).replace(u"\""_s, u"\"\""_s);
  if (LooksLikeFormula(field)) return u"\"'"_s + escaped + u'"';
  if (!field.contains(u',') && !field.contains(u'"') && !field.contains(u'\n') && !field.contains(u'\r')) return field;
  return u'"' + escaped + u'"';
}

QString Unquoted(const QString& field) {
  return field.startsWith(u'\'') && LooksLikeFormula(field) ? field.mid(1) : field;
}

// The fields of each row of `text`, quotes as spreadsheets write them.
std::vector<QStringList> Rows(const QString& text) {
  std::vector<QStringList> rows;
  QStringList row;
  QString field;
  bool quoted = false;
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
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      row << field;
      field.clear();
      rows.push_back(row);
      row.clear();
    } else {
      field += c;
    }
  }
  if (!field.isEmpty() || !row.isEmpty()) {
    row << field;
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

const QStringList& Record::Columns() {
  static const QStringList columns = {u"环节"_s, u"发言人"_s, u"计划用时"_s, u"实际用时"_s, u"超时"_s, u"到时"_s};
  return columns;
}

QByteArray Record::Csv() const {
  QString text = Columns().join(u',') + u"\r\n"_s;
  for (const RecordEntry& e : entries_)
    text += QStringList{Quoted(e.segment),  Quoted(e.speaker),    TimeText(e.planned),
                        TimeText(e.actual), TimeText(e.overtime), e.timeUp ? u"是"_s : u"否"_s}
                .join(u',') +
            u"\r\n"_s;
  return kByteOrderMark + text.toUtf8();
}

bool Record::Load() {
  entries_.clear();
  unreadable_ = false;
  QFile file(path_);
  if (!file.exists()) return true;
  unreadable_ = true;
  // A record has a line a segment: a file far larger is not ours.
  if (file.size() > 16 * 1024 * 1024 || !file.open(QIODevice::ReadOnly)) {
    error_ = u"无法读取用时记录 %1"_s.arg(path_);
    return false;
  }
  QByteArray bytes = file.readAll();
  if (bytes.startsWith(kByteOrderMark)) bytes.remove(0, kByteOrderMark.size());
  const std::vector<QStringList> rows = Rows(QString::fromUtf8(bytes));
  if (rows.empty() || rows.front() != Columns()) {
    error_ = u"%1 不是用时记录"_s.arg(path_);
    return false;
  }
  for (size_t i = 1; i < rows.size(); ++i) {
    const QStringList& r = rows[i];
    const auto planned = r.size() == 6 ? ParseTime(r[2]) : std::nullopt;
    const auto actual = r.size() == 6 ? ParseTime(r[3]) : std::nullopt;
    const auto overtime = r.size() == 6 ? ParseTime(r[4]) : std::nullopt;
    if (!planned || !actual || !overtime) {
      error_ = u"用时记录 %1 第 %2 行已损坏"_s.arg(path_).arg(i + 1);
      entries_.clear();
      return false;
    }
    entries_.push_back({Unquoted(r[0]), Unquoted(r[1]), *planned, *actual, *overtime, r[5] == u"是"_s});
  }
  unreadable_ = false;
  return true;
}

QString Record::DatedPath(const QString& note) const {
  const QFileInfo info(path_);
  const QString base =
      u"%1-%2-%3"_s.arg(info.completeBaseName(), note, QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmss"_s));
  QString path = info.dir().filePath(base + u".csv"_s);
  for (int n = 2; QFileInfo::exists(path); ++n) path = info.dir().filePath(u"%1-%2.csv"_s.arg(base).arg(n));
  return path;
}

bool Record::KeepAside(QString& keptAs) {
  keptAs = DatedPath(u"无法读取"_s);
  if (!QFile::rename(path_, keptAs)) {
    error_ = u"无法将用时记录 %1 改名保留为 %2"_s.arg(path_, keptAs);
    return false;
  }
  unreadable_ = false;
  return true;
}

bool Record::Add(const RecordEntry& entry) {
  entries_.push_back(entry);
  return Save();
}

bool Record::Put(size_t first, const std::vector<RecordEntry>& entries) {
  first = std::min(first, entries_.size());
  const auto at = entries_.begin() + static_cast<std::ptrdiff_t>(first);
  // Unchanged and on disk: nothing to do. A save that failed is tried again.
  if (!unsaved_ && entries_.size() - first >= entries.size() && std::equal(entries.begin(), entries.end(), at))
    return true;
  if (entries_.size() < first + entries.size()) entries_.resize(first + entries.size());
  std::copy(entries.begin(), entries.end(), entries_.begin() + static_cast<std::ptrdiff_t>(first));
  return Save();
}

bool Record::Clear(QString& keptAs) {
  keptAs.clear();
  if (QFileInfo::exists(path_) && !unreadable_) {
    const QString backup = DatedPath(u"清空前"_s);
    if (!QFile::copy(path_, backup)) {
      error_ = u"无法将用时记录 %1 另存为 %2，没有清空"_s.arg(path_, backup);
      return false;
    }
    keptAs = backup;
  }
  entries_.clear();
  ++clears_;
  return Save();
}

bool Record::Save() {
  if (unreadable_) {
    unsaved_ = true;
    error_ = u"用时记录 %1 无法读取，也未能改名保留：新的记录没有保存到它上面"_s.arg(path_);
    return false;
  }
  QDir().mkpath(QFileInfo(path_).absolutePath());
  const QFileInfo info(path_);
  const whole_file::Outcome saved =
      whole_file::Replace(path_, Csv(),
                          info.exists() ? info.permissions()
                                        : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                              QFileDevice::ReadOther);
  unsaved_ = !saved.done;
  if (!saved.done) {
    error_ = u"无法保存用时记录 %1：%2"_s.arg(path_, saved.error);
    return false;
  }
  return true;
}

}  // namespace contest
