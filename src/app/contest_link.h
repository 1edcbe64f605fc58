#pragma once

#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "contest/contest_library.h"
#include "contest/contest_record.h"
#include "contest/contest_run.h"
#include "timing/poi_clock.h"
#include "timing/turn_controller.h"
#include "timing/two_side_turn.h"

class ContestWindow;
class TFmain;
class TFsetup;
class TFtimer;

// Joins the contest under way (a contest::Run) to the turn and the windows:
// a chosen segment is loaded into the turn as the setup dialog would load
// options (the stored single-turn options are not touched, and come back
// when no 赛程 is in use), the segment's cues replace the single warning,
// and each run of a segment is one row of the record, written when its turn
// ends and updated while it goes on. Next and Previous are commands like the
// panel's; Previous right after a Next that left a turn takes that turn up
// again as it was. The run is saved at each change and each second counted,
// and taken up again when the program starts.
class ContestLink {
 public:
  ContestLink(TFmain& panel, TFtimer& timer, TFsetup& setup, TurnController& controller, TwoSideTurn& sides,
              QString settingsDir, std::function<void()> changed, QString language = QStringLiteral("zh"));
  ~ContestLink();

  // Reads the formats again: the shipped ones and the folder's. The
  // contest under way keeps its own copy of its format.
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

  // A preparation segment's pools, each with its seconds left now (the one
  // running less what its turn has counted); empty on any other segment.
  struct PoolLeft {
    QString name;  // the pool's key (contest::PoolName shows it)
    long long left = 0;
    bool running = false;
  };
  std::vector<PoolLeft> Pools() const;
  // What is left of `pool` now, less what the preparation on the clock has counted.
  long long PoolLeftNow(const QString& pool) const;
  // A point of information: starts the 15-second clock, or ends it; false
  // with why not when the speech has no points of information now.
  QString Poi();
  bool CanPoi() const;
  std::optional<long long> PoiLeft() const;
  // Whether the speech is in its protected time now; none for a segment
  // without protected time, or past its standard time.
  std::optional<bool> ProtectedNow() const;

  bool InUse() const { return run_.Active(); }
  const contest::Segment* Current() const { return run_.Current(); }
  const contest::Run& RunUnderWay() const { return run_; }
  const contest::Segment* Following() const { return run_.Following(); }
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
  // The current segment as it runs now: a preparation lasts what is left of its pool.
  contest::Segment Effective() const;
  // The current segment of the run into the turn.
  void LoadSegment();
  // The segment's times into the turn's options (its end).
  void ApplyTimes();
  // A preparation run's time back into its pool: it is taken up again.
  void GiveBackPrep(int segment, long long seconds);
  // The segment line (with the pools on a preparation) and the points of
  // information's line, each second.
  void ShowSegmentText();
  void ShowPoi();
  long long Elapsed() const;
  // The run as a program started now should take it up; a failure is told
  // once until a save succeeds again.
  void Save();
  // The run read at the start: its segment, and its turn paused as it was.
  void TakeUp(const contest::Run& run);
  // The edited format in use, now or at the segment's end, as asked.
  void Replace(const contest::Format& format, const QString& file);
  void ShowInWindow();
  // Whether the contest under way may end for format `index` (-1: none):
  // asked once a segment has counted, and no by default.
  bool MayLeave(int index);
  // A text of `format` in the interface's language, where the format gives it.
  QString Shown(const contest::Format& format, const QString& text) const;
  // A segment of the format in use with its texts so.
  contest::Segment ShownSegment(const contest::Segment& segment) const;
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
  QString language_;  // the code of the formats' language shown
  std::function<void()> changed_;
  contest::Library library_;
  contest::Record record_;
  contest::Run run_;
  QString runPath_;
  QTimer saveSoon_;  // a second counted: saved once all clocks have counted it
  bool saveFailed_ = false;
  bool holdSaves_ = false;
  // The prompt line under the line that says the run came back, until the
  // turn goes on.
  std::optional<std::pair<QString, bool>> underTakenUp_;
  // The turn's count when the record was last seen emptied: that run is not
  // written back unless it goes on.
  std::optional<long long> clearedAt_;
  int clears_ = 0;
  std::optional<Left> left_;
  std::unique_ptr<ContestWindow> window_;
  PoiClock poi_;
  bool prepCommitted_ = false;  // a preparation's run went into its pool: the end follows
};
