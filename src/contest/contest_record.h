#pragma once

#include <QString>
#include <vector>

// 用时记录: each run segment's planned and actual time, kept in a CSV file
// that is saved whole after every entry, so a crash loses nothing recorded.
// The file is UTF-8 with a byte-order mark: a spreadsheet in a Chinese
// locale opens it right.
namespace contest {

struct RecordEntry {
  QString segment, speaker;
  long long planned = 0, actual = 0, overtime = 0;  // seconds
  bool timeUp = false;                              // the time-up was reached
  bool operator==(const RecordEntry&) const = default;
};

class Record {
 public:
  static const QStringList& Columns();

  explicit Record(QString path) : path_(std::move(path)) {}

  // What the file holds; a missing file is an empty record. False when it
  // cannot be read or is not such a record (Error() says why).
  bool Load();
  // Adds an entry and saves the file; false when the save fails (the entry
  // is kept in memory and the file stays as it was).
  bool Add(const RecordEntry& entry);
  bool Clear();
  const std::vector<RecordEntry>& Entries() const { return entries_; }
  const QString& Error() const { return error_; }
  const QString& Path() const { return path_; }

  // The whole record as the file holds it.
  QByteArray Csv() const;

 private:
  bool Save();

  QString path_;
  std::vector<RecordEntry> entries_;
  QString error_;
};

}  // namespace contest
