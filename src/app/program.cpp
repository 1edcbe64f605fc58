#include "app/program.h"

#include <QDate>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>

#include "platform/ini_file.h"
#include "ui/settings_schema.h"

using namespace Qt::StringLiterals;

Program::Program(const QString& programDir, const ClockSource* clock) : programDir_(programDir) {
  fmain_ = std::make_unique<TFmain>();
  ftimer_ = std::make_unique<TFtimer>(programDir, clock);
  ftimer_->show();
  fabout_ = std::make_unique<TFabout>();
  controller_ = std::make_unique<TurnController>(*ftimer_->dxfTimer1, *ftimer_->dxfTimer2, options_, *ftimer_,
                                                 ftimer_->MediaPlayer1);
  fmain_->Attach(ftimer_.get(), fabout_.get(), controller_.get());
  ftimer_->AttachControlPanel(fmain_.get());
  ftimer_->AttachController(controller_.get());
  QObject::connect(fmain_.get(), &TFmain::FormShow, [this] { FormShow(); });
}

void Program::Run() { fmain_->show(); }

void Program::FormShow() {
  // The options as stored, or their defaults.
  settings::ReadInfo(IniFile(QDir(programDir_).filePath(settings::kFileName)), options_);

  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    const QRect frame = fmain_->frameGeometry();
    fmain_->move(area.width() - frame.width(), area.height() - frame.height());
  }
  ftimer_->move(0, 0);

  TdxfTimer& main = *ftimer_->dxfTimer1;
  main.SetEndHour(options_.bzh);
  main.SetEndMin(options_.bzm);
  main.SetEndSec(options_.bzs);
  // The stored direction goes to the read-out once its end time is known.
  main.SetIncrementStyle(options_.jsfs == TimingOptions::Countdown ? isBack : isForward);
  const TdxfTimerStyle style = options_.timeformat == TimingOptions::LiquidCrystal ? tsIndicator : tsText;
  main.SetDisplayStyle(style);
  ftimer_->dxfTimer2->SetDisplayStyle(style);

  const QDate today = QDate::currentDate();
  ftimer_->cxlabel1->setText(u"%1年%2月%3日"_s.arg(today.year()).arg(today.month()).arg(today.day()));
  ftimer_->show();
  ftimer_->raise();
}
