#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "contest/contest_library.h"
#include "contest/contest_record.h"

class ContestWindow;
class TFmain;
class TFsetup;
class TFtimer;
class TurnController;
class TwoSideTurn;

// Joins a 赛程 to the turn: a chosen segment is loaded into the turn as the
// setup dialog would load options (the stored single-turn options are not
// touched, and come back when no 赛程 is in use), the segment's cues replace
// the single warning, and each segment that ran goes into the record as it
// is left. Next and Previous are commands like the panel's.
class ContestLink {
 public:
  ContestLink(TFmain& panel, TFtimer& timer, TFsetup& setup, TurnController& controller, TwoSideTurn& sides,
              QString settingsDir, std::function<void()> changed);
  ~ContestLink();

  // Reads the formats again: the shipped ones and the folder's.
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
  // The turn changed: the sides' clocks follow it.
  void TurnChanged();

  bool InUse() const { return format_ >= 0; }
  const contest::Segment* Current() const;
  const contest::Segment* Following() const;
  contest::Record& Record() { return record_; }
  QString FormatsFolder() const;

  // The 赛程 window, made when first opened.
  void OpenWindow();
  ContestWindow* Window() const { return window_.get(); }

 private:
  void RecordLeaving();
  void ShowInWindow();
  void ShowSides();
  void Edit(bool fresh);
  void Import();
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
  std::unique_ptr<ContestWindow> window_;
};
