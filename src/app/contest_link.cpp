#include "app/contest_link.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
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

// A new format to start from, in the interface's language: the user's own from then on.
contest::Format Template() {
  contest::Segment segment;
  segment.name = QCoreApplication::translate("ContestLink", "第一个环节");
  segment.standard = 180;
  segment.cues = {{150, QCoreApplication::translate("ContestLink", "还剩三十秒"), {}, false, u"amber"_s}};
  // The end's texts as the turn would say them.
  return {QCoreApplication::translate("ContestLink", "新赛程"), {contest::InLanguage({}, segment, {})}};
}

}  // namespace

ContestLink::ContestLink(TFmain& panel, TFtimer& timer, TFsetup& setup, TurnController& controller, TwoSideTurn& sides,
                         QString settingsDir, std::function<void()> changed, QString language)
    : panel_(panel),
      timer_(timer),
      setup_(setup),
      controller_(controller),
      sides_(sides),
      settingsDir_(std::move(settingsDir)),
      language_(std::move(language)),
      changed_(std::move(changed)),
      record_(QDir(settingsDir_).filePath(kRecordFile)),
      runPath_(QDir(settingsDir_).filePath(QString::fromUtf16(contest::kRunFileName))) {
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
                     ? QCoreApplication::translate("ContestLink", "%1。它已改名保留为 %2，新的记录从空白开始。")
                           .arg(unread, keptAs)
                     : QCoreApplication::translate("ContestLink", "%1。%2；在它被移走之前，新的记录不会保存。")
                           .arg(unread, record_.Error()));
  }
  IniFile::RemoveLeftovers(runPath_);
  const contest::LoadedRun loaded = contest::ReadRunFile(runPath_);
  if (!loaded.error.isEmpty()) {
    QString keptAs;
    problems
        << (contest::KeepRunFileAside(runPath_, keptAs)
                ? QCoreApplication::translate("ContestLink", "%1。它已改名保留为 %2，赛程没有恢复。")
                      .arg(loaded.error, keptAs)
                : QCoreApplication::translate("ContestLink", "%1。无法将它改名保留，赛程没有恢复。").arg(loaded.error));
  }
  if (!problems.isEmpty())
    QTimer::singleShot(0, &timer_, [text = problems.join(u'\n')] { error_box::ShowModeless(nullptr, text); });
  sides_.SetOnChange([this] {
    ShowSides();
    if (changed_) changed_();
    Save();
  });
  controller_.SetOnResetting([this] {
    RecordRun();
    run_.SetRow({});
    clearedAt_.reset();
    poi_.Stop();
    // The preparation used stays used: the next run of the pool continues from what is left.
    if (const contest::Segment* segment = Current(); segment && !segment->prep.isEmpty() && Elapsed() > 0) {
      run_.UsePrep(segment->prep, Elapsed());
      prepCommitted_ = true;
    }
  });
  saveSoon_.setSingleShot(true);
  saveSoon_.setInterval(0);
  QObject::connect(&saveSoon_, &QTimer::timeout, [this] { Save(); });
  timer_.SetOnSecond([this] {
    // A point of information's time is up: a soft cue, not the speech's bell.
    if (poi_.Second(Elapsed())) controller_.Sounds().Play(u"sound/close.wav"_s, std::nullopt);
    ShowPoi();
    ShowSegmentText();
    saveSoon_.start();
  });
  if (loaded.run.Active()) TakeUp(loaded.run);
}

ContestLink::~ContestLink() {
  timer_.SetOnSecond({});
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
  if (underTakenUp_ && phase != Phase::Paused) {
    // The turn goes on: the line saying it came back gives way.
    const auto [text, visible] = *underTakenUp_;
    underTakenUp_.reset();
    if (visible)
      controller_.ShowPrompt(text);
    else
      controller_.HidePrompt();
  }
  if (counted == 0 && (phase == Phase::Running || phase == Phase::Warning)) run_.SetStarted(Now().time());
  if (prepCommitted_ && phase == Phase::Idle && counted == 0 && run_.Active()) {
    // Reset on its preparation: the turn now lasts what is left.
    prepCommitted_ = false;
    ApplyTimes();
  }
  ShowPoi();
  ShowSegmentText();
  // The list's rows of a preparation's pool show what is left as it stops and pauses.
  if (const contest::Segment* segment = Current(); segment && !segment->prep.isEmpty()) ShowInWindow();
  if (sides_.Active()) {
    if (phase == Phase::Idle && counted == 0) return sides_.Reset();
    sides_.TurnRuns(phase == Phase::Running || phase == Phase::Warning, counted);
  }
  // Stop, the time-up and the overtime's end end the turn.
  if (phase == Phase::Idle || phase == Phase::TimeUp || phase == Phase::Overtime || phase == Phase::OvertimeEnd)
    RecordRun();
  Save();
}

QString ContestLink::FormatsFolder() const { return QDir(settingsDir_).filePath(u"formats"_s); }

void ContestLink::Reload() {
  library_ = contest::LoadLibrary(FormatsFolder());
  if (window_) window_->ShowErrors(library_.errors);
  ShowInWindow();
}

void ContestLink::Save() {
  if (holdSaves_ || (!run_.Active() && !QFileInfo::exists(runPath_))) return;
  contest::Run::Turn turn{controller_.Save(), sides_.Save()};
  if (underTakenUp_) std::tie(turn.turn.promptText, turn.turn.promptVisible) = *underTakenUp_;
  run_.SetTurn(turn);
  QString error;
  const bool saved = contest::SaveRunFile(runPath_, run_, error);
  // Told once, not at every second, until a save succeeds again.
  if (!saved && !saveFailed_) error_box::ShowModeless(window_.get(), error);
  saveFailed_ = !saved;
}

void ContestLink::Use(int index) {
  left_.reset();
  underTakenUp_.reset();
  controller_.ResetTurn();  // records the segment being left
  if (index < 0 || index >= static_cast<int>(library_.formats.size())) {
    run_ = {};
    setup_.SetContest({});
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
    Save();
    if (changed_) changed_();
    return;
  }
  const contest::LoadedFormat& loaded = library_.formats[static_cast<size_t>(index)];
  run_ = contest::Run(loaded.format, loaded.file);
  // The record is titled as the interface names the contest.
  record_.Begin(Shown(loaded.format, loaded.format.name), Now());
  run_.SetRecordAt({record_.Path(), record_.Heading()});
  setup_.SetContest(Shown(loaded.format, loaded.format.name));
  LoadSegment();
  Save();
}

void ContestLink::Choose(int index) {
  if (!run_.CanChoose(index)) return;
  left_.reset();
  controller_.ResetTurn();  // records the segment being left
  run_.Choose(index);
  LoadSegment();
  Save();
}

contest::Segment ContestLink::Effective() const {
  contest::Segment segment = contest::InLanguage(run_.InUse(), *run_.Current(), language_);
  if (!segment.prep.isEmpty()) segment.standard = run_.PrepLeft(segment.prep);
  return segment;
}

void ContestLink::ApplyTimes() {
  TimingOptions options = setup_.Options();
  contest::ApplyToOptions(Effective(), options);
  setup_.Apply(options);
  setup_.LoadEndTime();
}

void ContestLink::LoadSegment() {
  // The turn shows and says the format's texts in the interface's language.
  const contest::Segment segment = contest::InLanguage(run_.InUse(), *run_.Current(), language_);
  prepCommitted_ = false;
  ApplyTimes();
  controller_.SetCues(segment.cues);
  sides_.Load(segment.sides);
  ShowSides();
  ShowSegmentText();
  ShowPoi();
  ShowInWindow();
  if (changed_) changed_();
}

long long ContestLink::Elapsed() const { return timer_.dxfTimer1->Elapsed(); }

void ContestLink::GiveBackPrep(int segment, long long seconds) {
  if (segment < 0 || static_cast<size_t>(segment) >= run_.InUse().segments.size()) return;
  const QString& pool = run_.InUse().segments[static_cast<size_t>(segment)].prep;
  if (!pool.isEmpty()) run_.UsePrep(pool, -seconds);
}

std::vector<ContestLink::PoolLeft> ContestLink::Pools() const {
  const contest::Segment* segment = Current();
  if (!segment || segment->prep.isEmpty()) return {};
  std::vector<PoolLeft> pools;
  for (const auto& [name, whole] : run_.InUse().pools)
    pools.push_back({name, PoolLeftNow(name), name == segment->prep});
  return pools;
}

long long ContestLink::PoolLeftNow(const QString& pool) const {
  // The preparation on the clock goes into its pool only at its reset.
  const contest::Segment* segment = Current();
  const bool running = segment && segment->prep == pool;
  return std::max(0LL, run_.PrepLeft(pool) - (running ? Elapsed() : 0));
}

void ContestLink::ShowSegmentText() {
  const contest::Segment* segment = Current();
  if (!segment) return timer_.SetSegmentText({});
  const contest::Format& format = run_.InUse();
  const QString name = Shown(format, segment->name), speaker = Shown(format, segment->speaker);
  QString text = speaker.isEmpty() ? name : u"%1 · %2"_s.arg(name, speaker);
  QStringList pools;
  for (const PoolLeft& pool : Pools())
    pools << u"%1 %2"_s.arg(Shown(format, contest::PoolName(format, pool.name)), contest::TimeText(pool.left));
  if (!pools.isEmpty())
    text += QCoreApplication::translate("ContestLink", " · 准备时间剩余：%1")
                .arg(pools.join(QCoreApplication::translate("ContestLink", "，")));
  timer_.SetSegmentText(text);
}

std::optional<bool> ContestLink::ProtectedNow() const {
  const contest::Segment* segment = Current();
  if (!segment || segment->protectedSpans.empty() || sides_.Active()) return std::nullopt;
  using Phase = TurnController::Phase;
  const Phase phase = controller_.CurrentPhase();
  if (phase == Phase::TimeUp || phase == Phase::Overtime || phase == Phase::OvertimeEnd ||
      Elapsed() >= segment->standard)
    return std::nullopt;
  return contest::Protected(*segment, Elapsed());
}

std::optional<long long> ContestLink::PoiLeft() const { return poi_.Left(Elapsed()); }

bool ContestLink::CanPoi() const {
  using Phase = TurnController::Phase;
  const Phase phase = controller_.CurrentPhase();
  const bool speaking = phase == Phase::Running || phase == Phase::Warning || phase == Phase::Paused;
  return PoiLeft() || (speaking && ProtectedNow() == false);
}

QString ContestLink::Poi() {
  if (!CanPoi())
    return ProtectedNow() == true
               ? QCoreApplication::translate("ContestLink", "现在是受保护时间，不能提问。")
               : QCoreApplication::translate("ContestLink", "现在不能提问：没有正在进行、可以提问的发言。");
  poi_.Toggle(Elapsed());
  ShowPoi();
  if (changed_) changed_();
  return {};
}

void ContestLink::ShowPoi() {
  // Words and a mark, never a colour alone.
  const std::optional<bool> closed = ProtectedNow();
  QStringList parts;
  if (closed)
    parts << (*closed ? QCoreApplication::translate("ContestLink", "■ 受保护")
                      : QCoreApplication::translate("ContestLink", "□ 可以提问"));
  if (const std::optional<long long> left = PoiLeft())
    parts << QCoreApplication::translate("ContestLink", "提问 %1").arg(contest::TimeText(*left));
  timer_.SetPoiWords(parts.join(u"  "_s));
}

void ContestLink::TakeUp(const contest::Run& run) {
  run_ = run;
  // The contest's own record, not the latest on file: it may have no row yet.
  if (const contest::Run::RecordPlace& at = run_.RecordAt(); !at.path.isEmpty() && !record_.Resume(at.path, at.heading))
    error_box::ShowModeless(nullptr, record_.Error());
  setup_.SetContest(Shown(run_.InUse(), run_.InUse().name));
  const contest::Run::Turn turn = run_.TurnState();
  using Phase = TurnController::Phase;
  const bool counted = turn.turn.phase != Phase::Idle || turn.turn.elapsed > 0;
  // The file keeps the turn as it was until the turn is so again.
  holdSaves_ = true;
  LoadSegment();
  if (counted) {
    controller_.Restore(turn.turn);
    sides_.Restore(turn.sides);
    // At the start the turn's changes are not yet followed: the words for
    // points of information are shown here, past the protected span or not.
    ShowPoi();
  }
  holdSaves_ = false;
  if (!counted) return;
  const Phase phase = controller_.CurrentPhase();
  const QString state = phase == Phase::Paused ? QCoreApplication::translate("ContestLink", "已暂停，按继续接着计时")
                        : phase == Phase::Overtime ? QCoreApplication::translate("ContestLink", "超时 %1，超时计时继续")
                                                         .arg(contest::TimeText(turn.turn.overtime))
                                                   : QCoreApplication::translate("ContestLink", "已结束");
  underTakenUp_ = {turn.turn.promptText, turn.turn.promptVisible};
  controller_.ShowPrompt(
      QCoreApplication::translate("ContestLink", "已恢复：第%1环节「%2」，已用 %3，%4")
          .arg(run_.Segment() + 1)
          .arg(Shown(run_.InUse(), run_.Current()->name), contest::TimeText(turn.turn.elapsed), state));
  timer_.ShowTurnState();
  Save();
  if (changed_) changed_();
}

bool ContestLink::Next() {
  if (!Following()) return false;
  std::optional<Left> left;
  if (timer_.dxfTimer1->Elapsed() > 0) {
    RecordRun();
    left = Left{run_.Segment(), run_.Row(), controller_.Save(), sides_.Save()};
  }
  Choose(run_.Segment() + 1);
  left_ = left;
  if (window_ && window_->startAtOnce->isChecked()) panel_.Press(PanelButtons::Bstart);
  return true;
}

bool ContestLink::HasPrevious() const { return run_.CanChoose(run_.Segment() - 1); }

bool ContestLink::Previous() {
  if (!HasPrevious()) return false;
  // Only right after the Next, before the segment it came to has counted.
  std::optional<Left> left = left_;
  if (!left || left->segment != run_.Segment() - 1 || timer_.dxfTimer1->Elapsed() > 0) left.reset();
  // The preparation it used goes back to its pool: the run goes on from there.
  if (left) GiveBackPrep(left->segment, left->turn.elapsed);
  Choose(run_.Segment() - 1);
  if (left) {
    run_.SetRow(left->row);
    controller_.Restore(left->turn);
    sides_.Restore(left->sides);
  }
  return true;
}

std::vector<contest::RecordEntry> ContestLink::RunEntries(const contest::Segment& segment) const {
  // A row written before keeps its start (a run taken up again by 上一环节).
  const std::optional<size_t>& row = run_.Row();
  const bool written = row && *row < record_.Entries().size();
  const QTime started = written                    ? record_.Entries()[*row].started
                        : run_.Started().isValid() ? run_.Started()
                                                   : Now().time().addSecs(-timer_.dxfTimer1->Elapsed());
  if (sides_.Active()) {
    // Each side's time and its number of speeches.
    std::vector<contest::RecordEntry> entries;
    for (int side : {0, 1}) {
      const long long budget = sides_.Sides()->budgets[side], used = sides_.Used(side);
      entries.push_back({segment.name, segment.sides->names[side], budget, used, 0, used >= budget, run_.Segment() + 1,
                         started, contest::SideReached(segment, side, used), sides_.Speeches(side)});
    }
    return entries;
  }
  const long long actual = timer_.dxfTimer1->ElapsedAsTime().Total();
  const long long overtime = timer_.dxfTimer2->ElapsedAsTime().Total();
  // A preparation was planned as what was left of its pool when it began.
  const long long planned = segment.prep.isEmpty() ? segment.standard : run_.PrepLeft(segment.prep);
  const contest::Qualification qualification = contest::Qualify(segment, actual + overtime);
  contest::Segment asRun = segment;
  asRun.standard = planned;
  return {{segment.name, segment.speaker, planned, actual, overtime, planned > 0 && actual >= planned,
           run_.Segment() + 1, started, contest::Reached(asRun, actual, overtime), -1,
           segment.prep.isEmpty() ? -1 : actual, qualification.verdict, qualification.reason}};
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
    run_.SetRow({});
    left_.reset();
    run_.ClearMarks();
    ShowInWindow();
  }
  if (clearedAt_ == timer_.dxfTimer1->Elapsed()) return;
  // New rows name the segment and its cue as the interface showed them.
  const std::vector<contest::RecordEntry> entries = RunEntries(ShownSegment(*segment));
  const size_t first = std::min(run_.Row().value_or(record_.Entries().size()), record_.Entries().size());
  run_.SetRow(first);
  // The list's mark: the time, each side's in a 自由辩论.
  QStringList used;
  for (size_t i = 0; i < entries.size(); ++i) {
    const contest::RecordEntry& e = entries[i];
    const QString time = contest::TimeText(e.actual);
    used << (sides_.Active()  ? u"%1 %2"_s.arg(sides_.Sides()->names[i], time)
             : e.overtime > 0 ? u"%1 +%2"_s.arg(time, contest::TimeText(e.overtime))
                              : time);
  }
  run_.Mark(run_.Segment(), used.join(u" · "_s));
  ShowInWindow();
  // Told without stopping the turn for it; a box still open says it again.
  if (!record_.Put(first, entries)) error_box::ShowModeless(window_.get(), record_.Error());
}

QString ContestLink::Shown(const contest::Format& format, const QString& text) const {
  return contest::InLanguage(format, text, language_);
}

contest::Segment ContestLink::ShownSegment(const contest::Segment& segment) const {
  return contest::InLanguage(run_.InUse(), segment, language_);
}

void ContestLink::ShowInWindow() {
  if (!window_) return;
  window_->switchButton->setEnabled(sides_.Active());
  QStringList formats;
  int current = -1;
  for (const contest::LoadedFormat& f : library_.formats) {
    if (run_.Active() && f.file == run_.File()) current = static_cast<int>(formats.size());
    formats << Shown(f.format, f.format.name);
  }
  // Its file gone from the folder, the format in use is still the contest's.
  if (run_.Active() && current < 0) {
    current = static_cast<int>(formats.size());
    formats << QCoreApplication::translate("ContestLink", "%1（使用中）").arg(Shown(run_.InUse(), run_.InUse().name));
  }
  window_->ShowFormats(formats, current);
  if (!run_.Active()) return;
  QStringList segments, used;
  for (const contest::Segment& s : run_.InUse().segments) {
    // A preparation shows what is left of its pool.
    const QString name = Shown(run_.InUse(), s.name), speaker = Shown(run_.InUse(), s.speaker);
    segments << (speaker.isEmpty() ? name : QCoreApplication::translate("ContestLink", "%1（%2）").arg(name, speaker)) +
                    u"  "_s + contest::TimeText(s.prep.isEmpty() ? s.standard : PoolLeftNow(s.prep));
    const auto done = run_.Marks().find(static_cast<int>(used.size()));
    used << (done != run_.Marks().end() ? done->second : QString());
  }
  window_->ShowSegments(segments, used, run_.Segment());
}

void ContestLink::OpenWindow() {
  if (!window_) {
    window_ = std::make_unique<ContestWindow>();
    ContestWindow& w = *window_;
    QObject::connect(w.formats, &QComboBox::currentIndexChanged, &w, [this](int i) {
      // The format in use, its file gone, is not chosen again.
      if (i > static_cast<int>(library_.formats.size())) return;
      if (!MayLeave(i - 1)) return ShowInWindow();  // the list goes back to the format in use
      Use(i - 1);
    });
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

bool ContestLink::MayLeave(int index) {
  // Nothing is lost before a segment has counted.
  if (!run_.Active() || (Elapsed() == 0 && run_.Marks().empty())) return true;
  const QString other = index >= 0 ? Shown(library_.formats[static_cast<size_t>(index)].format,
                                           library_.formats[static_cast<size_t>(index)].format.name)
                                   : QCoreApplication::translate("ContestLink", "不用赛程");
  QMessageBox ask(QMessageBox::Question, QCoreApplication::translate("ContestLink", "赛程"),
                  QCoreApplication::translate("ContestLink", "结束当前赛程「%1」并改用「%2」？")
                      .arg(Shown(run_.InUse(), run_.InUse().name), other),
                  QMessageBox::Yes | QMessageBox::Cancel, window_.get());
  ask.button(QMessageBox::Yes)->setText(QCoreApplication::translate("ContestLink", "改用(&U)"));
  ask.button(QMessageBox::Cancel)->setText(QCoreApplication::translate("ContestLink", "取消"));
  ask.setDefaultButton(QMessageBox::Cancel);
  ask.setEscapeButton(QMessageBox::Cancel);
  panel_.ShowModal(ask);
  return ask.result() == QMessageBox::Yes;
}

void ContestLink::Edit(bool fresh) {
  const bool inUse = !fresh && run_.Active();
  // The format in use as it will go on: the version waiting, if any.
  const contest::Format format = !inUse ? Template() : run_.Waiting() ? *run_.Waiting() : run_.InUse();
  // A shipped format is edited into a copy of the user's own.
  const bool shipped = inUse && run_.File().startsWith(u":/"_s);
  const QString path = inUse && !shipped ? run_.File() : QString();
  FormatEditor editor(contest::WriteFormat(format), path.isEmpty() ? format.name : QFileInfo(path).fileName(),
                      inUse ? std::optional<contest::LoadedFormat>({run_.File(), format, shipped}) : std::nullopt,
                      window_.get());
  panel_.ShowModal(editor);
  if (editor.Deleted()) return Reload();
  if (editor.result() != QDialog::Accepted || !editor.Result()) return;
  const QString target = path.isEmpty() ? contest::NewFormatPath(FormatsFolder(), editor.Result()->name) : path;
  QString error;
  if (!contest::SaveFormatFile(target, *editor.Result(), error)) return error_box::Show(window_.get(), error);
  Reload();
  if (inUse) return Replace(*editor.Result(), target);
  // A new format is taken up only when no contest is under way.
  if (run_.Active()) return;
  for (size_t i = 0; i < library_.formats.size(); ++i)
    if (library_.formats[i].file == target) return Use(static_cast<int>(i));
}

void ContestLink::Replace(const contest::Format& format, const QString& file) {
  QMessageBox ask(QMessageBox::Question, QCoreApplication::translate("ContestLink", "赛程"),
                  QCoreApplication::translate("ContestLink", "「%1」正在使用中。修改什么时候生效？")
                      .arg(Shown(format, format.name)),
                  QMessageBox::Yes | QMessageBox::No, window_.get());
  ask.setInformativeText(QCoreApplication::translate(
      "ContestLink",
      "现在应用：当前环节按新的设定进行，已用的时间保留（正在计时的会暂停，按继续接着计时）。\n"
      "本环节结束后应用：当前环节照旧进行，到另一个环节时生效。"));
  ask.button(QMessageBox::Yes)->setText(QCoreApplication::translate("ContestLink", "现在应用"));
  ask.button(QMessageBox::No)->setText(QCoreApplication::translate("ContestLink", "本环节结束后应用"));
  ask.setDefaultButton(QMessageBox::No);
  ask.setEscapeButton(QMessageBox::No);
  panel_.ShowModal(ask);
  if (ask.result() != QMessageBox::Yes) {
    run_.Replace(format, file, contest::Run::Apply::AfterSegment);
    ShowInWindow();
    Save();
    if (changed_) changed_();
    return;
  }
  contest::Run replaced = run_;
  replaced.Replace(format, file, contest::Run::Apply::Now);
  if (replaced.Segment() == run_.Segment() && *replaced.Current() == *run_.Current()) {
    // The segment under way is as it was: its turn goes on untouched.
    run_ = replaced;
    ShowInWindow();
    Save();
    if (changed_) changed_();
    return;
  }
  // The turn so far, taken up again under the segment's new settings.
  const std::optional<size_t> row = run_.Row();
  const bool counted = timer_.dxfTimer1->Elapsed() > 0;
  const contest::Run::Turn turn{controller_.Save(), sides_.Save()};
  left_.reset();
  controller_.ResetTurn();  // records the run so far under the segment's old name
  run_ = replaced;          // as before the reset: the preparation so far is the turn's, taken up again
  LoadSegment();
  if (counted) {
    run_.SetRow(row);
    controller_.Restore(turn.turn);
    sides_.Restore(turn.sides);
  }
  Save();
}

void ContestLink::Import() {
  const QString source =
      QFileDialog::getOpenFileName(window_.get(), QCoreApplication::translate("ContestLink", "导入赛程"), QString(),
                                   QCoreApplication::translate("ContestLink", "赛程文件 (*.json)"));
  if (source.isEmpty()) return;
  QString path, error;
  // Added to the list; the contest on the clock goes on.
  if (!contest::ImportFormatFile(source, FormatsFolder(), path, error, library_.formats))
    return error_box::Show(window_.get(), error);
  Reload();
  // Added to the formats; taken up only when no contest is under way.
  if (run_.Active()) return;
  for (size_t i = 0; i < library_.formats.size(); ++i)
    if (library_.formats[i].file == path) return Use(static_cast<int>(i));
}

void ContestLink::Export() {
  if (!run_.Active()) return;
  const QString path = QFileDialog::getSaveFileName(
      window_.get(), QCoreApplication::translate("ContestLink", "导出赛程"), QFileInfo(run_.File()).fileName(),
      QCoreApplication::translate("ContestLink", "赛程文件 (*.json)"));
  if (path.isEmpty()) return;
  QString error;
  if (!contest::SaveFormatFile(path, run_.InUse(), error)) error_box::Show(window_.get(), error);
}
