// The start-up sequence and the shutdown save of the program.
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QStringList>
#include <QTimer>

#include "app/program.h"
#include "contest/contest_format.h"
#include "desktop/frame_placement.h"
#include "settings/ini_file.h"
#include "settings/settings_schema.h"
#include "settings/window_limits.h"
#include "ui/error_box.h"
#include "ui/presentation.h"

using namespace Qt::StringLiterals;

namespace {

// The display elements whose fonts the settings keep, in their order there.
std::array<QWidget*, settings::kFontElementCount> FontElements(const TFtimer& t) {
  std::array<QWidget*, settings::kFontElementCount> elements{};
  for (size_t i = 0; i < elements.size(); ++i)
    elements[i] = t.findChild<QWidget*>(QString::fromUtf16(settings::kFontElements[i].objectName));
  return elements;
}

// A damaged settings file must not put a window where no screen can show it
// or give it a size the window system refuses: such values give the default.
int Sane(int value, int fallback, int low = -kCoordinateLimit, int high = kCoordinateLimit) {
  return value < low || value > high ? fallback : value;
}

// A stored place is restored as stored, except that we never put a title
// bar above the screen, where it could not be dragged back.
QPoint Reachable(int left, int top) { return {left, std::max(top, 0)}; }

// "未读取 …：它不是普通文件" and what follows from it, as one sentence.
QString AndThen(const QString& error, const QString& consequence) {
  const bool ended = !error.isEmpty() && QStringView(u"。，！？.,!?").contains(error.back());
  return error + (ended ? QString() : QCoreApplication::translate("Program", "，")) + consequence;
}

}  // namespace

void Program::PlaceTimerWindow(const IniFile& ini) {
  if (!ini.ReadBool(settings::kInfo, u"bcbj"_s, false))
    return frame_placement::Place(*ftimer_, frame_placement::At({0, 0}));
  const settings::FormSettings form = settings::ReadForm(ini);
  frame_placement::Place(*ftimer_,
                         frame_placement::On(QRect(Reachable(Sane(form.ftimer_l, 0), Sane(form.ftimer_t, 0)),
                                                   QSize(Sane(form.ftimer_w, 173, 1), Sane(form.ftimer_h, 373, 1)))));
}

void Program::FormShow() {
  ftimer_->dxfDesigner1->SetIniFile(QDir(settingsDir_).filePath(kLayoutFileName));
  std::optional<IniFile> reread;
  const IniFile& ini = startRead_ ? *startRead_ : reread.emplace(SettingsPath());
  QStringList problems;
  if (!ini.ReadError().isEmpty())
    problems << AndThen(ini.ReadError(), QCoreApplication::translate("Program", "将使用默认值。"));
  const bool keepLayout = ini.ReadBool(settings::kInfo, u"bcbj"_s, false);
  fsetup_->bcbj->setChecked(keepLayout);

  // Positions and sizes are those of the windows' frames: the default places
  // are worked out from the frame once the window manager has put it on.
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // Each coordinate stored, or the default one: panel bottom-right, dialog centred.
  auto place = [screen](std::optional<int> left, std::optional<int> top, bool centred) {
    return [=](QSize outer) {
      const QPoint fallback =
          (centred ? frame_placement::CentredIn(screen) : frame_placement::BottomRightOf(screen))(outer).topLeft();
      return QRect(
          Reachable(Sane(left.value_or(fallback.x()), fallback.x()), Sane(top.value_or(fallback.y()), fallback.y())),
          outer);
    };
  };
  if (keepLayout) {
    const settings::FormSettings form = settings::ReadForm(ini);
    frame_placement::Place(*fmain_, place(form.fmain_l, form.fmain_t, false));
    frame_placement::Place(*fsetup_, place(form.fsetup_l, form.fsetup_t, true));
    PlaceTimerWindow(ini);
    ftimer_->SetPresenting(form.ftimer_present == 1);
    if (form.ftimer_max == 1 && !fmain_->FullScreen()) {
      // 演示模式 covers the monitor from the place stored, which 恢复 returns to.
      if (!ftimer_->Presenting()) ftimer_->SetMaximized(true);
      fmain_->qpClick();
    }
    // The files hold the elements' own layout and fonts, unscaled.
    const IniFile layout(ftimer_->dxfDesigner1->IniFile());
    ftimer_->WithDesignedLayout([&] {
      const auto elements = FontElements(*ftimer_);
      for (size_t i = 0; i < elements.size(); ++i) {
        QFont f = elements[i]->font();
        f.setFamily(form.fonts[i].face);
        f.setPointSize(Sane(form.fonts[i].size, 9, 1, 1000));
        elements[i]->setFont(f);
      }
      if (!ftimer_->dxfDesigner1->LoadLayout(layout))
        problems << AndThen(ftimer_->dxfDesigner1->Error(), QCoreApplication::translate("Program", "将使用默认布局。"));
    });
    ftimer_->SetPresentationPlaces(presentation::ReadPlaces(layout));
    ftimer_->SetSafeColours(layout.ReadInteger(presentation::kSection, presentation::kSafeColoursKey, 0) == 1);
  } else {
    frame_placement::Place(*fmain_, place({}, {}, false));
    frame_placement::Place(*fsetup_, place({}, {}, true));
    PlaceTimerWindow(ini);
  }

  // The options go through the dialog's controls, whose handlers pass them on.
  TimingOptions stored = fsetup_->Options();
  settings::ReadInfo(ini, stored);
  // A 赛程's segment stays loaded: Cancel runs this mid-contest too.
  if (fsetup_->ContestInUse()) contest::CopySegmentOptions(fsetup_->Options(), stored);
  fsetup_->Apply(stored);

  // The read-out counts the way the dialog shows, now that the end time is
  // known (the choice's own handler ran before it, or not at all).
  fsetup_->LoadEndTime();

  const CalendarDate today = clock_.Now().date;
  // As the interface's language writes a date: "2026年12月31日" in Chinese.
  // The stage view shows this date too.
  ftimer_->cxlabel1->setText(QLocale().toString(QDate(today.year, today.month, today.day),
                                                QCoreApplication::translate("Program", "yyyy年M月d日")));
  ftimer_->show();
  ftimer_->raise();

  if (!stageApplied_) {
    stageApplied_ = true;
    QString error;
    const settings::RemoteSettings remote = ForThisRun(settings::ReadRemote(ini));
    if (!stage_->Apply(remote, error)) problems << error;
    Announce(remote);
  }

  // Said once, after the windows are up: a file that could not be read, a
  // port that could not be had.
  if (!problems.isEmpty() && !problemsReported_) {
    problemsReported_ = true;
    QTimer::singleShot(0, fmain_.get(), [this, text = problems.join(u'\n')] { error_box::Show(fmain_.get(), text); });
  }
}

bool Program::FormClose() {
  if (!fsetup_->bcbj->isChecked()) return true;
  IniFile ini(SettingsPath());
  settings::FormSettings form;
  // Covering the screen, the window keeps the place 恢复 returns it to.
  const QRect timer = ftimer_->CoversScreen() ? ftimer_->NormalPlace() : frame_placement::OuterGeometry(*ftimer_);
  form.ftimer_h = timer.height();
  form.ftimer_w = timer.width();
  form.ftimer_l = timer.left();  // written as 0 when negative
  form.ftimer_t = timer.top();
  // In full screen the panel is off the screen, or minimised where a window
  // manager keeps it on: either way its place is the off-screen one.
  const QPoint panel = fmain_->FullScreen() ? TFmain::OffScreen() : frame_placement::OuterGeometry(*fmain_).topLeft();
  form.fmain_l = panel.x();
  form.fmain_t = panel.y();
  const QPoint setup = frame_placement::OuterGeometry(*fsetup_).topLeft();
  form.fsetup_l = setup.x();
  form.fsetup_t = setup.y();
  form.ftimer_max = ftimer_->isMaximized() || ftimer_->isFullScreen() ? 1 : 0;
  form.ftimer_present = ftimer_->Presenting() ? 1 : 0;

  // What the files keep is designed and unscaled, whatever 演示模式 shows.
  QString error;
  ftimer_->WithDesignedLayout([&] {
    const auto elements = FontElements(*ftimer_);
    for (size_t i = 0; i < elements.size(); ++i)
      form.fonts[i] = {elements[i]->font().family(), elements[i]->font().pointSize()};
    if (!settings::WriteForm(ini, form)) return void(error = ini.Error());
    if (!ftimer_->dxfDesigner1->SaveLayout()) error = ftimer_->dxfDesigner1->Error();
  });
  if (error.isEmpty()) return true;
  error_box::Show(fmain_.get(), error);
  return false;
}
