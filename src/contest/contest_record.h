#pragma once

#include <QString>
#include <vector>

// 用时记录: each run segment's planned and actual time, kept in a CSV file
// that is saved whole after every entry, so a crash loses nothing recorded.
// The file is UTF-8 with a byte-order mark: a spreadsheet in a Chinese
// locale opens it right. A name that a spreadsheet would take for a formula
// (=, +, -, @ first) is written behind a ' and read back without it.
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
  // cannot be read or is not such a record (Error() says why): nothing is
  // saved over it until it is kept aside.
  bool Load();
  // Renames the file Load could not read to a dated name beside it, so a
  // new record starts without wiping it; false when it cannot be renamed.
  bool KeepAside(QString& keptAs);
  // Adds an entry and saves the file; false when the save fails (the entry
  // is kept in memory and the file stays as it was).
  bool Add(const RecordEntry& entry);
  // Writes `entries` as the rows from `first` on (at most the number of
  // rows: then they are added) and saves the file if they changed.
  bool Put(size_t first, const std::vector<RecordEntry>& entries);
  // Empties the record, the file first copied to a dated name beside it
  // (`keptAs`; empty when there was no file).
  bool Clear(QString& keptAs);
  const std::vector<RecordEntry>& Entries() const { return entries_; }
  // How many times Clear emptied it.
  int Clears() const { return clears_; }
  const QString& Error() const { return error_; }
  const QString& Path() const { return path_; }

  // The whole record as the file holds it.
  QByteArray Csv() const;

 private:
  bool Save();
  // A free name beside the file: its own with `note` and the time.
  QString DatedPath(const QString& note) const;

  QString path_;
  std::vector<RecordEntry> entries_;
  QString error_;
  bool unreadable_ = false;  // a file Load could not read, still in place
  bool unsaved_ = false;     // the last save failed: the file lags behind
  int clears_ = 0;
};

}  // namespace contest
