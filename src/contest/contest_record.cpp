#include "contest/contest_record.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "contest/contest_format.h"

using namespace Qt::StringLiterals;

namespace contest {

namespace {

const QByteArray kByteOrderMark("\xEF\xBB\xBF");

QString Quoted(const QString& field) {
  if (!field.contains(u',') && !field.contains(u'"') && !field.contains(u'\n') && !field.contains(u'\r')) return field;
  return u'"' + QString(field).replace(u"\""_s, u"\"\""_s) + u'"';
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
  QFile file(path_);
  if (!file.exists()) return true;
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
    entries_.push_back({r[0], r[1], *planned, *actual, *overtime, r[5] == u"是"_s});
  }
  return true;
}

bool Record::Add(const RecordEntry& entry) {
  entries_.push_back(entry);
  return Save();
}

bool Record::Clear() {
  entries_.clear();
  return Save();
}

bool Record::Save() {
  QDir().mkpath(QFileInfo(path_).absolutePath());
  QSaveFile file(path_);
  if (!file.open(QIODevice::WriteOnly) || file.write(Csv()) < 0 || !file.commit()) {
    error_ = u"无法保存用时记录 %1：%2"_s.arg(path_, file.errorString());
    return false;
  }
  return true;
}

}  // namespace contest
