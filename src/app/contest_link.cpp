#include "app/contest_link.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "contest/contest_format.h"
#include "desktop/frame_placement.h"
#include "settings/ini_file.h"
#include "settings/settings_schema.h"
#include "timing/turn_controller.h"
#include "timing/two_side_turn.h"
#include "ui/contest_window.h"
#include "ui/control_panel.h"
#include "ui/error_box.h"
#include "ui/format_editor.h"
#include "ui/record_dialog.h"
#include "ui/setup_dialog.h"
#include "ui/timer_window.h"

using namespace Qt::StringLiterals;

namespace {

const QString kRecordFile = u"用时记录.csv"_s;

// A new format to start from.
contest::Format Template() {
  contest::Segment segment;
  segment.name = u"第一个环节"_s;
  segment.standard = 180;
  segment.cues = {{150, u"还剩三十秒"_s, {}, false, u"amber"_s}};
  return {u"新赛程"_s, {segment}};
}

}  // namespace

ContestLink::ContestLink(TFmain& panel, TFtimer& timer, TFsetup& setup, TurnController& controller, TwoSideTurn& sides,
                         QString settingsDir, std::function<void()> changed)
    : panel_(panel),
      timer_(timer),
      setup_(setup),
      controller_(controller),
      sides_(sides),
      settingsDir_(std::move(settingsDir)),
      changed_(std::move(changed)),
      record_(QDir(settingsDir_).filePath(kRecordFile)) {
  // The latest contest goes on; the earlier single file is one of the history.
  const auto history = contest::RecordHistory(record_.Folder(), record_.Path());
  if (!history.empty()) record_ = contest::Record(history.front().path, record_.Folder());
  Reload();
  // Told once the windows are up, without a box to close first.
  QStringList problems = library_.errors;
  if (!record_.Load()) {
    // Kept aside, so the next entry does not start a file over it.
    const QString unread = record_.Error();
    QString keptAs;
    problems << (record_.KeepAside(keptAs)
                     ? u"%1。它已改名保留为 %2，新的记录从空白开始。"_s.arg(unread, keptAs)
                     : u"%1。%2；在它被移走之前，新的记录不会保存。"_s.arg(unread, record_.Error()));
  }
  if (!problems.isEmpty())
    QTimer::singleShot(0, &timer_, [text = problems.join(u'\n')] { error_box::ShowModeless(nullptr, text); });
  sides_.SetOnChange([this] {
    ShowSides();
    if (changed_) changed_();
  });
  controller_.SetOnResetting([this] {
    RecordRun();
    row_.reset();
    clearedAt_.reset();
  });
}

ContestLink::~ContestLink() {
  sides_.SetOnChange({});
  controller_.SetOnResetting({});
}

void ContestLink::ShowSides() {
  if (sides_.Active())
    timer_.ShowSides(sides_.Sides()->names, sides_.Current());
  else
    timer_.HideSides();
}

bool ContestLink::Switch() { return sides_.Switch(); }

void ContestLink::TurnChanged() {
  using Phase = TurnController::Phase;
  const Phase phase = controller_.CurrentPhase();
  const int counted = timer_.dxfTimer1->Elapsed();
  if (counted > 0) left_.reset();  // the segment moved to has run: no going back
  if (counted == 0 && (phase == Phase::Running || phase == Phase::Warning)) started_ = Now().time();
  if (sides_.Active()) {
    if (phase == Phase::Idle && counted == 0) return sides_.Reset();
    sides_.TurnRuns(phase == Phase::Running || phase == Phase::Warning, counted);
  }
  // Stop, the time-up and the overtime's end end the turn.
  if (phase == Phase::Idle || phase == Phase::TimeUp || phase == Phase::Overtime || phase == Phase::OvertimeEnd)
    RecordRun();
}

QString ContestLink::FormatsFolder() const { return QDir(settingsDir_).filePath(u"formats"_s); }

void ContestLink::Reload() {
  // The run on the clock is recorded under its own format first: the list
  // is sorted by file, and the same place may name another format after.
  RecordRun();
  const QString file = format_ >= 0 && static_cast<size_t>(format_) < library_.formats.size()
                           ? library_.formats[static_cast<size_t>(format_)].file
                           : QString();
  library_ = contest::LoadLibrary(FormatsFolder());
  if (window_) window_->ShowErrors(library_.errors);
  int found = -1;
  for (size_t i = 0; i < library_.formats.size(); ++i)
    if (!file.isEmpty() && library_.formats[i].file == file) found = static_cast<int>(i);
  const bool wasInUse = format_ >= 0;
  format_ = found;
  if (wasInUse && found < 0) Use(-1);
  ShowInWindow();
}

const contest::Segment* ContestLink::Current() const {
  // After a reload the format in use may be gone, or shorter.
  if (format_ < 0 || segment_ < 0 || static_cast<size_t>(format_) >= library_.formats.size()) return nullptr;
  const auto& segments = library_.formats[static_cast<size_t>(format_)].format.segments;
  return static_cast<size_t>(segment_) < segments.size() ? &segments[static_cast<size_t>(segment_)] : nullptr;
}

const contest::Segment* ContestLink::Following() const {
  if (!Current()) return nullptr;
  const auto& segments = library_.formats[static_cast<size_t>(format_)].format.segments;
  return static_cast<size_t>(segment_ + 1) < segments.size() ? &segments[static_cast<size_t>(segment_ + 1)] : nullptr;
}

void ContestLink::Use(int index) {
  RecordRun();
  row_.reset();
  left_.reset();
  used_.clear();
  if (index < 0 || index >= static_cast<int>(library_.formats.size())) {
    format_ = segment_ = -1;
    setup_.SetContest({});
    controller_.ResetTurn();
    controller_.SetCues({});
    sides_.Load(std::nullopt);
    ShowSides();
    // The single turn's options as stored, as the start-up reads them.
    TimingOptions stored = setup_.Options();
    settings::ReadInfo(IniFile(setup_.SettingsPath()), stored);
    setup_.Apply(stored);
    setup_.LoadEndTime();
    timer_.SetSegmentText({});
    ShowInWindow();
    if (changed_) changed_();
    return;
  }
  format_ = index;
  segment_ = -1;
  record_.Begin(library_.formats[static_cast<size_t>(index)].format.name, Now());
  setup_.SetContest(library_.formats[static_cast<size_t>(index)].format.name);
  Choose(0);
}

void ContestLink::Choose(int index) {
  if (format_ < 0) return;
  const auto& segments = library_.formats[static_cast<size_t>(format_)].format.segments;
  if (index < 0 || index >= static_cast<int>(segments.size())) return;
  left_.reset();
  controller_.ResetTurn();  // records the segment being left
  segment_ = index;
  const contest::Segment& segment = segments[static_cast<size_t>(index)];
  TimingOptions options = setup_.Options();
  contest::ApplyToOptions(segment, options);
  setup_.Apply(options);
  setup_.LoadEndTime();
  controller_.SetCues(segment.cues);
  sides_.Load(segment.sides);
  ShowSides();
  timer_.SetSegmentText(segment.speaker.isEmpty() ? segment.name : u"%1 · %2"_s.arg(segment.name, segment.speaker));
  ShowInWindow();
  if (changed_) changed_();
}

bool ContestLink::Next() {
  if (!Following()) return false;
  std::optional<Left> left;
  if (timer_.dxfTimer1->Elapsed() > 0) {
    RecordRun();
    left = Left{segment_, row_, controller_.Save(), sides_.Save()};
  }
  Choose(segment_ + 1);
  left_ = left;
  if (window_ && window_->startAtOnce->isChecked()) panel_.Press(PanelButtons::Bstart);
  return true;
}

bool ContestLink::HasPrevious() const { return Current() && segment_ > 0; }

bool ContestLink::Previous() {
  if (!HasPrevious()) return false;
  // Only right after the Next, before the segment it came to has counted.
  std::optional<Left> left = left_;
  if (!left || left->segment != segment_ - 1 || timer_.dxfTimer1->Elapsed() > 0) left.reset();
  Choose(segment_ - 1);
  if (left) {
    row_ = left->row;
    sides_.Restore(left->sides);
    controller_.Restore(left->turn);
  }
  return true;
}

std::vector<contest::RecordEntry> ContestLink::RunEntries(const contest::Segment& segment) const {
  // A row written before keeps its start (a run taken up again by 上一环节).
  const bool written = row_ && *row_ < record_.Entries().size();
  const QTime started = written              ? record_.Entries()[*row_].started
                        : started_.isValid() ? started_
                                             : Now().time().addSecs(-timer_.dxfTimer1->Elapsed());
  if (sides_.Active()) {
    // Each side's time and its number of speeches.
    std::vector<contest::RecordEntry> entries;
    for (int side : {0, 1}) {
      const long long budget = sides_.Sides()->budgets[side], used = sides_.Used(side);
      entries.push_back({segment.name, sides_.Sides()->names[side], budget, used, 0, used >= budget, segment_ + 1,
                         started, contest::SideReached(segment, side, used), sides_.Speeches(side)});
    }
    return entries;
  }
  const long long actual = timer_.dxfTimer1->ElapsedAsTime().Total();
  const long long overtime = timer_.dxfTimer2->ElapsedAsTime().Total();
  return {{segment.name, segment.speaker, segment.standard, actual, overtime,
           segment.standard > 0 && actual >= segment.standard, segment_ + 1, started,
           contest::Reached(segment, actual, overtime)}};
}

QDateTime ContestLink::Now() const {
  const ClockSample now = timer_.dxfTimer1->Clock().Now();
  return {QDate(now.date.year, now.date.month, now.date.day), QTime(now.wall.hour, now.wall.minute, now.wall.second)};
}

void ContestLink::RecordRun() {
  const contest::Segment* segment = Current();
  if (!segment || timer_.dxfTimer1->Elapsed() == 0) return;
  if (record_.Clears() != clears_) {
    // The run on the clock went with the rest: written again only if it goes on.
    clears_ = record_.Clears();
    clearedAt_ = timer_.dxfTimer1->Elapsed();
    row_.reset();
    left_.reset();
    used_.clear();
    ShowInWindow();
  }
  if (clearedAt_ == timer_.dxfTimer1->Elapsed()) return;
  const std::vector<contest::RecordEntry> entries = RunEntries(*segment);
  const size_t first = std::min(row_.value_or(record_.Entries().size()), record_.Entries().size());
  row_ = first;
  // The list's mark: the time, each side's in a 自由辩论.
  QStringList used;
  for (size_t i = 0; i < entries.size(); ++i) {
    const contest::RecordEntry& e = entries[i];
    const QString time = contest::TimeText(e.actual);
    used << (sides_.Active()  ? u"%1 %2"_s.arg(sides_.Sides()->names[i], time)
             : e.overtime > 0 ? u"%1 +%2"_s.arg(time, contest::TimeText(e.overtime))
                              : time);
  }
  used_[segment_] = used.join(u" · "_s);
  ShowInWindow();
  // Told without stopping the turn for it; a box still open says it again.
  if (!record_.Put(first, entries)) error_box::ShowModeless(window_.get(), record_.Error());
}

void ContestLink::ShowInWindow() {
  if (!window_) return;
  window_->switchButton->setEnabled(sides_.Active());
  QStringList formats;
  for (const contest::LoadedFormat& f : library_.formats) formats << f.format.name;
  window_->ShowFormats(formats, format_);
  if (format_ < 0) return;
  QStringList segments, used;
  for (const contest::Segment& s : library_.formats[static_cast<size_t>(format_)].format.segments) {
    segments << (s.speaker.isEmpty() ? s.name : u"%1（%2）"_s.arg(s.name, s.speaker)) + u"  "_s +
                    contest::TimeText(s.standard);
    const auto done = used_.find(static_cast<int>(used.size()));
    used << (done != used_.end() ? done->second : QString());
  }
  window_->ShowSegments(segments, used, segment_);
}

void ContestLink::OpenWindow() {
  if (!window_) {
    window_ = std::make_unique<ContestWindow>();
    ContestWindow& w = *window_;
    QObject::connect(w.formats, &QComboBox::currentIndexChanged, &w, [this](int i) { Use(i - 1); });
    QObject::connect(w.segments, &QListWidget::itemActivated, &w,
                     [this](QListWidgetItem* item) { Choose(window_->segments->row(item)); });
    QObject::connect(w.previousButton, &QPushButton::clicked, &w, [this] { Previous(); });
    QObject::connect(w.nextButton, &QPushButton::clicked, &w, [this] { Next(); });
    QObject::connect(w.switchButton, &QPushButton::clicked, &w, [this] { Switch(); });
    QObject::connect(w.editButton, &QPushButton::clicked, &w, [this] { Edit(false); });
    QObject::connect(w.newButton, &QPushButton::clicked, &w, [this] { Edit(true); });
    QObject::connect(w.importButton, &QPushButton::clicked, &w, [this] { Import(); });
    QObject::connect(w.exportButton, &QPushButton::clicked, &w, [this] { Export(); });
    QObject::connect(w.recordButton, &QPushButton::clicked, &w, [this] {
      RecordDialog dialog(record_, window_.get());
      panel_.ShowModal(dialog);
    });
    window_->ShowErrors(library_.errors);
    ShowInWindow();
    // In the middle of the screen, clear of the timer window in its corner
    // (without a window manager a new window would open over it).
    frame_placement::Place(*window_, frame_placement::CentredIn(QGuiApplication::primaryScreen()->availableGeometry()));
  }
  window_->show();
  window_->raise();
  window_->activateWindow();
}

void ContestLink::Edit(bool fresh) {
  const contest::LoadedFormat* loaded =
      fresh || format_ < 0 ? nullptr : &library_.formats[static_cast<size_t>(format_)];
  const contest::Format format = loaded ? loaded->format : Template();
  // A shipped format is edited into a copy of the user's own.
  const QString path = loaded && !loaded->shipped ? loaded->file : QString();
  FormatEditor editor(contest::WriteFormat(format), path.isEmpty() ? format.name : QFileInfo(path).fileName(),
                      loaded ? std::optional<contest::LoadedFormat>(*loaded) : std::nullopt, window_.get());
  panel_.ShowModal(editor);
  if (editor.Deleted()) return Reload();
  if (editor.result() != QDialog::Accepted || !editor.Result()) return;
  const QString target = path.isEmpty() ? contest::NewFormatPath(FormatsFolder(), editor.Result()->name) : path;
  QString error;
  if (!contest::SaveFormatFile(target, *editor.Result(), error)) return error_box::Show(window_.get(), error);
  Reload();
  const int keep = format_;
  for (size_t i = 0; i < library_.formats.size(); ++i)
    if (library_.formats[i].file == target) return Use(static_cast<int>(i));
  if (keep >= 0) Use(keep);
}

void ContestLink::Import() {
  const QString source = QFileDialog::getOpenFileName(window_.get(), u"导入赛程"_s, QString(), u"赛程文件 (*.json)"_s);
  if (source.isEmpty()) return;
  QString path, error;
  // Added to the list; the contest on the clock goes on.
  if (!contest::ImportFormatFile(source, FormatsFolder(), path, error, library_.formats))
    return error_box::Show(window_.get(), error);
  Reload();
}

void ContestLink::Export() {
  if (format_ < 0) return;
  const contest::LoadedFormat& loaded = library_.formats[static_cast<size_t>(format_)];
  const QString path = QFileDialog::getSaveFileName(window_.get(), u"导出赛程"_s, QFileInfo(loaded.file).fileName(),
                                                    u"赛程文件 (*.json)"_s);
  if (path.isEmpty()) return;
  QString error;
  if (!contest::SaveFormatFile(path, loaded.format, error)) error_box::Show(window_.get(), error);
}
