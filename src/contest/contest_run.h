#pragma once

#include <QByteArray>
#include <QString>
#include <map>
#include <optional>

#include "contest/contest_format.h"
#include "contest/contest_record.h"
#include "timing/turn_controller.h"
#include "timing/two_side_turn.h"

// A contest under way: its own copy of the format in use (with the file it
// came from), the current segment, where the segment's turn and its two
// sides stand, and what of it the record holds. The formats can be read
// again, edited or added to without touching it: it changes only by what is
// done in the contest. Kept as a JSON file saved whole at each change, so a
// program started again takes the contest up where it was.
namespace contest {

class Run {
 public:
  // A changed format in use takes effect at once, or when the current
  // segment is left.
  enum class Apply { Now, AfterSegment };

  // Where the segment's turn stands.
  struct Turn {
    TurnController::Snapshot turn;
    TwoSideTurn::Snapshot sides;
    bool operator==(const Turn&) const = default;
  };

  Run() = default;  // no contest
  // `format` from its first segment; one without segments is no contest.
  Run(Format format, QString file);

  bool Active() const { return segment_ >= 0; }
  const Format& InUse() const { return format_; }
  const QString& File() const { return file_; }
  int Segment() const { return segment_; }
  const contest::Segment* Current() const;
  // The segment after the current one, of the format waiting if there is one.
  const contest::Segment* Following() const;

  // Whether segment `index` can be chosen, and choosing it: the format
  // waiting for the segment's end is taken first, and the new segment's
  // turn starts afresh. False, nothing changed, when there is no such one.
  bool CanChoose(int index) const;
  bool Choose(int index);

  // A new version of the format in use, kept now in `file`. Taken now, the
  // current segment is the one at its place (the last if there are fewer),
  // its turn kept; a format without segments ends the contest.
  void Replace(Format format, QString file, Apply when);
  const std::optional<Format>& Waiting() const { return waiting_; }

  const Turn& TurnState() const { return turn_; }
  void SetTurn(const Turn& turn) { turn_ = turn; }

  // The record's row of the segment's run (the first of two for a 自由辩论),
  // once written.
  const std::optional<size_t>& Row() const { return row_; }
  void SetRow(std::optional<size_t> row) { row_ = row; }
  // The contest's record: its file and heading, so a run taken up again
  // writes on in it, even when no row of it was on file yet.
  struct RecordPlace {
    QString path;
    RecordHeading heading;
    bool operator==(const RecordPlace&) const = default;
  };
  const RecordPlace& RecordAt() const { return record_; }
  void SetRecordAt(RecordPlace record) { record_ = std::move(record); }
  // The time of day the segment's turn last started from nothing.
  const QTime& Started() const { return started_; }
  void SetStarted(QTime started) { started_ = started; }
  // The time used in each finished segment, as the 赛程 window marks it.
  const std::map<int, QString>& Marks() const { return marks_; }
  void Mark(int segment, const QString& used) { marks_[segment] = used; }
  void ClearMarks() { marks_.clear(); }

  // Preparation time: what the runs of each pool's segments used, those
  // taken into it (a run counts once its turn is reset or left).
  long long PrepUsed(const QString& pool) const;
  // What is left of `pool`: its whole time less what was used, never below 0.
  long long PrepLeft(const QString& pool) const;
  // `seconds` more used from `pool`; negative to give back a run taken up again.
  void UsePrep(const QString& pool, long long seconds);

  QByteArray ToJson() const;
  // The run `bytes` hold, or why not.
  static std::optional<Run> FromJson(const QByteArray& bytes, QString& error);

  bool operator==(const Run&) const = default;

 private:
  const Format& Next() const { return waiting_ ? *waiting_ : format_; }

  Format format_;
  QString file_;
  std::optional<Format> waiting_;
  int segment_ = -1;
  Turn turn_;
  std::optional<size_t> row_;
  RecordPlace record_;
  QTime started_;
  std::map<int, QString> marks_;
  std::map<QString, long long> prepUsed_;
};

// The run's file in the settings folder.
inline constexpr const char16_t* kRunFileName = u"赛程进度.json";

// The run `path` holds: none when there is no file; an error when it
// cannot be read or is no run.
struct LoadedRun {
  Run run;
  QString error;
};
LoadedRun ReadRunFile(const QString& path);
// Saves the run whole; no contest removes the file.
bool SaveRunFile(const QString& path, const Run& run, QString& error);
// Renames a file that could not be read to a dated name beside it.
bool KeepRunFileAside(const QString& path, QString& keptAs);

}  // namespace contest
