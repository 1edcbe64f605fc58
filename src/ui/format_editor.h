#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <optional>

#include "contest/contest_library.h"

// Edits a 赛程 in a form (the segments as a table, the chosen segment's
// cues as a table, a 自由辩论's sides) or as its file's text; switching the
// tab carries the edits across, and a text that does not read stays with
// its fault shown. OK only takes a format, and says where the fault is
// otherwise. 删除 removes the user's own file; a shipped format is only
// copied.
class FormatEditor : public QDialog {
  Q_OBJECT

 public:
  FormatEditor(const QByteArray& text, const QString& fileName, std::optional<contest::LoadedFormat> loaded = {},
               QWidget* parent = nullptr);
  // The format OK took.
  const std::optional<contest::Format>& Result() const { return result_; }
  // 删除 removed the file.
  bool Deleted() const { return deleted_; }

  QTabWidget* tabs;
  QLineEdit* name;
  QTableWidget *segments, *cues;
  QPushButton *addSegment, *removeSegment, *addCue, *removeCue, *deleteButton;
  QGroupBox* sides;  // checked: the segment is a 自由辩论
  QLineEdit *sideNames[2], *budgets[2], *cap;
  QComboBox* first;
  QPlainTextEdit* text;
  QLabel* fault;

  void accept() override;

  // The columns of the two tables.
  enum SegmentColumn { kName, kSpeaker, kStandard, kCountUp, kOvertime, kOvertimeLimit };
  enum CueColumn { kFrom, kTime, kText, kSound, kColour, kRepeat, kBells };

 private:
  void ShowForm();
  void ShowSegment(int index);
  // The form into `format_`; the first fault, or empty.
  QString TakeForm();
  QString TakeSegment(int index);
  void TabChanged(int index);
  void AddCueRow(const TurnCue& cue, long long standard, bool sides);

  QString fileName_;
  std::optional<contest::LoadedFormat> loaded_;
  contest::Format format_;
  int shown_ = -1;  // the segment whose cues and sides the form shows
  int tab_ = 0;
  std::optional<contest::Format> result_;
  bool deleted_ = false;
};
