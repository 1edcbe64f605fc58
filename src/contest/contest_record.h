#pragma once

#include <QDateTime>
#include <QString>
#include <QTime>
#include <vector>

// 用时记录: each run segment's planned and actual time, kept in a CSV file
// that is saved whole after every entry, so a crash loses nothing recorded.
// A file holds one contest: heading rows (the format, the date, when it
// began) above the column row, so a spreadsheet and Python's csv module
// read it as it is. Durations are h:mm:ss, which a spreadsheet takes as a
// time, with the seconds in columns of their own. The file is UTF-8 with a
// byte-order mark: a spreadsheet in a Chinese locale opens it right. A name
// that a spreadsheet would take for a formula (=, +, -, @ first) is written
// behind a ' and read back without it. The single file of earlier versions
// (no heading, six columns) still reads, as a contest of its own, and so
// does one without the last columns (preparation used, qualification).
namespace contest {

struct Segment;

struct RecordEntry {
  QString segment, speaker;
  long long planned = 0, actual = 0, overtime = 0;  // seconds; the overtime counted after `actual`
  bool timeUp = false;                              // the time-up was reached
  int order = 0;                                    // the segment's place in the format, from 1
  QTime started{};                                  // the time of day the run began
  QString reached{};                                // the last cue, card, 时间到 or 超时结束 reached
  int speeches = -1;                                // a 自由辩论 side's number of speeches
  long long prep = -1;                              // a preparation segment's seconds used; -1 for none
  QString qualified{};                              // 合格 or 不合格 for a speech with a window; empty without
  QString reason{};                                 // why it did not qualify
  bool operator==(const RecordEntry&) const = default;
};

struct RecordHeading {
  QString format;   // the format's name; empty for a record of the earlier kind
  QDateTime began;  // when the contest began
  bool operator==(const RecordHeading&) const = default;
};

// The printed title: the contest's name and date.
QString RecordTitle(const RecordHeading& heading);
// `name` made fit for a file name: no separators, no control characters.
QString FileNameFor(const QString& name);
// A duration as a spreadsheet reads one: "h:mm:ss", "-" in front when negative.
QString DurationText(long long seconds);
// The last cue, card, 时间到 or 超时结束 a run of `segment` reached.
QString Reached(const Segment& segment, long long actual, long long overtime);
// The same for a 自由辩论 side that used `used` seconds.
QString SideReached(const Segment& segment, int side, long long used);

// Whether a speech of `used` seconds qualified in the segment's window:
// 合格, or 不合格 with the reason; empty for a segment without a window.
struct Qualification {
  QString verdict, reason;
  bool operator==(const Qualification&) const = default;
};
Qualification Qualify(const Segment& segment, long long used);

// A text the record stores in Chinese (a column's heading, 时间到, a card,
// 合格 or 不合格, the reason) as the interface shows and prints it; any
// other (a cue's own text) as it is. The file itself keeps the stored one.
QString ShownText(const QString& stored);

class Record {
 public:
  static const QStringList& Columns();

  // `path`: the file of the contest; `folder`: where Begin starts new ones
  // (by default 用时记录 beside `path`).
  explicit Record(QString path, QString folder = {});

  // What the file holds; a missing file is an empty record. False when it
  // cannot be read or is not such a record (Error() says why): nothing is
  // saved over it until it is kept aside.
  bool Load();
  // Renames the file Load could not read to a dated name beside it, so a
  // new record starts without wiping it; false when it cannot be renamed.
  bool KeepAside(QString& keptAs);
  // A new contest of `format` begun at `began`, in a file of its own in the
  // folder (written with its first entry); the earlier one stays there.
  void Begin(const QString& format, const QDateTime& began);
  // Goes on with the contest of file `path` begun as `heading` says: what
  // the file holds, or none yet. False as Load.
  bool Resume(const QString& path, const RecordHeading& heading);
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
  const RecordHeading& Heading() const { return heading_; }
  // How many times Clear emptied it.
  int Clears() const { return clears_; }
  const QString& Error() const { return error_; }
  const QString& Path() const { return path_; }
  const QString& Folder() const { return folder_; }
  // The single file of earlier versions, beside the folder.
  QString OlderPath() const;

  // The whole record as the file holds it.
  QByteArray Csv() const;

 private:
  bool Save();
  // A free name beside the file: its own with `note` and the time.
  QString DatedPath(const QString& note) const;

  QString path_, folder_;
  RecordHeading heading_;
  std::vector<RecordEntry> entries_;
  QString error_;
  bool unreadable_ = false;  // a file Load could not read, still in place
  bool unsaved_ = false;     // the last save failed: the file lags behind
  int clears_ = 0;
};

// A contest of the history: its file and heading.
struct PastContest {
  QString path;
  RecordHeading heading;
};
// The contests in `folder` and the earlier single file `older` (if there),
// newest first; files that are not records are left out.
std::vector<PastContest> RecordHistory(const QString& folder, const QString& older);

}  // namespace contest
