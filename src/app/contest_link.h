#pragma once

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "contest/contest_library.h"
#include "contest/contest_record.h"
#include "timing/turn_controller.h"
#include "timing/two_side_turn.h"

class ContestWindow;
class TFmain;
class TFsetup;
class TFtimer;

// Joins a 赛程 to the turn: a chosen segment is loaded into the turn as the
// setup dialog would load options (the stored single-turn options are not
// touched, and come back when no 赛程 is in use), the segment's cues replace
// the single warning, and each run of a segment is one row of the record,
// written when its turn ends and updated while it goes on. Next and
// Previous are commands like the panel's; Previous right after a Next that
// left a turn takes that turn up again as it was.
class ContestLink {
 public:
  ContestLink(TFmain& panel, TFtimer& timer, TFsetup& setup, TurnController& controller, TwoSideTurn& sides,
              QString settingsDir, std::function<void()> changed);
  ~ContestLink();

  // Reads the formats again: the shipped ones and the folder's; the one in
  // use is found again by its file (none when it has gone).
  void Reload();
  const contest::Library& Library() const { return library_; }
  // Uses format `index` of the library from its first segment, or none (-1).
  void Use(int index);
  // Loads segment `index` of the format in use, ready to start.
  void Choose(int index);
  // The next or previous segment; false when there is none (or no 赛程).
  bool Next();
  bool Previous();
  bool HasPrevious() const;
  // A 自由辩论 segment: the clock passes to the other side; false when refused.
  bool Switch();
  const TwoSideTurn& Sides() const { return sides_; }
  // The turn changed: the sides' clocks follow it, and an ended turn is
  // recorded.
  void TurnChanged();
  // The run of the segment so far into the record: its row (a row for each
  // side of a 自由辩论) written, or updated if written already. At the
  // turn's end, before a reset, on leaving the segment and at exit.
  void RecordRun();

  bool InUse() const { return format_ >= 0; }
  const contest::Segment* Current() const;
  const contest::Segment* Following() const;
  contest::Record& Record() { return record_; }
  QString FormatsFolder() const;

  // The 赛程 window, made when first opened.
  void OpenWindow();
  ContestWindow* Window() const { return window_.get(); }

 private:
  // A turn left by 下一环节, to be taken up again by 上一环节 at once.
  struct Left {
    int segment = -1;
    std::optional<size_t> row;
    TurnController::Snapshot turn;
    TwoSideTurn::Snapshot sides;
  };
  std::vector<contest::RecordEntry> RunEntries(const contest::Segment& segment) const;
  void ShowInWindow();
  void ShowSides();
  void Edit(bool fresh);
  void Import();
  QDateTime Now() const;
  void Export();

  TFmain& panel_;
  TFtimer& timer_;
  TFsetup& setup_;
  TurnController& controller_;
  TwoSideTurn& sides_;
  QString settingsDir_;
  std::function<void()> changed_;
  contest::Library library_;
  contest::Record record_;
  int format_ = -1, segment_ = -1;
  std::optional<size_t> row_;  // the record's row of the run in the turn
  QTime started_;              // the time of day the turn last started from nothing
  // The turn's count when the record was last seen emptied: that run is not
  // written back unless it goes on.
  std::optional<long long> clearedAt_;
  int clears_ = 0;
  std::optional<Left> left_;
  std::map<int, QString> used_;  // the time of each finished segment of the format in use
  std::unique_ptr<ContestWindow> window_;
};
