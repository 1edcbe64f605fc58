#pragma once

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QString>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "timing/clock_source.h"
#include "timing/second_ticker.h"
#include "timing/sound_channel.h"
#include "timing/speaker.h"
#include "timing/turn_view.h"

// A clock the test moves by hand. Advance moves the wall and the steady clock
// together, as time does; StepWall moves only the wall clock, as a user or a
// time service setting the clock does.
class FakeClock final : public ClockSource {
 public:
  static constexpr int64_t kDayMs = 86400LL * 1000;

  ClockSample Now() const override {
    const int64_t ms = ((wallMs_ % kDayMs) + kDayMs) % kDayMs;
    ClockSample s;
    s.wall = {static_cast<int>(ms / 3600000), static_cast<int>(ms / 60000 % 60), static_cast<int>(ms / 1000 % 60),
              static_cast<int>(ms % 1000)};
    s.steadyMs = steadyMs_;
    s.date = date_;
    return s;
  }
  void Set(int h, int m, int s, int ms = 0) { wallMs_ = ((h * 60LL + m) * 60 + s) * 1000 + ms; }
  void Advance(int64_t ms) {
    wallMs_ += ms;
    steadyMs_ += ms;
  }
  void StepWall(int64_t ms) { wallMs_ += ms; }
  void SetDate(int year, int month, int day) { date_ = {year, month, day}; }

 private:
  CalendarDate date_{2026, 12, 13};
  int64_t wallMs_ = 0;
  int64_t steadyMs_ = 1'000'000;
};

// A periodic timer that never fires by itself: the test calls Tick.
class FakePeriodicTimer final : public PeriodicTimer {
 public:
  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  bool Enabled() const override { return enabled_; }
  void SetCallback(std::function<void()> callback) override { callback_ = std::move(callback); }
  void Fire() {
    if (enabled_ && callback_) callback_();
  }

 private:
  bool enabled_ = false;
  std::function<void()> callback_;
};

// Records what the controller does to the windows.
class RecordingView final : public TurnView {
 public:
  struct Buttons {
    std::map<Button, bool> enabled{
        {Button::Start, true}, {Button::Pause, false}, {Button::Stop, false}, {Button::Reset, false}};
    QString pauseCaption = QStringLiteral("暂停(&P)");
  };

  void SetButtonEnabled(ButtonSet set, Button button, bool enabled) override {
    sets[set].enabled[button] = enabled;
    if (set == ButtonSet::Copy && sets[ButtonSet::Panel].enabled[button] != enabled) copyBeforePanel = true;
  }
  void SetPauseCaption(ButtonSet set, const QString& caption) override { sets[set].pauseCaption = caption; }
  QString PanelPauseCaption() const override { return sets.at(ButtonSet::Panel).pauseCaption; }
  void SetPromptText(const QString& text) override {
    promptText = text;
    log.push_back("text:" + text.toStdString());
  }
  void ShowPrompt() override { promptVisible = true; }
  void HidePrompt() override { promptVisible = false; }
  void ShowOvertime() override { overtimeVisible = true; }
  void HideOvertime() override { overtimeVisible = false; }
  void LeaveDesignMode() override {
    if (designMode) log.push_back("leave-design");
    designMode = false;
  }
  void ReportError(const QString& text) override { errors.push_back(text.toStdString()); }

  bool Enabled(Button b, ButtonSet set = ButtonSet::Panel) { return sets[set].enabled[b]; }

  std::map<ButtonSet, Buttons> sets{{ButtonSet::Panel, {}}, {ButtonSet::Copy, {}}};
  bool copyBeforePanel = false;
  QString promptText;
  bool promptVisible = false;
  bool overtimeVisible = false;
  bool designMode = false;
  std::vector<std::string> errors;
  std::vector<std::string> log;
};

// A sound channel that records its calls into a shared log, the device's
// hold and release only when they change it; paths listed in `broken` cannot
// be opened, and with `deviceFails` no sound can be played.
class RecordingSound final : public SoundChannel {
 public:
  explicit RecordingSound(std::vector<std::string>& log) : log_(log) {}
  void Close() override {
    if (!open.isEmpty()) log_.push_back("close");
    open.clear();
  }
  bool Open(const QString& path, QString& error) override {
    Close();
    if (broken.count(path.toStdString()) || path.isEmpty()) {
      error = QStringLiteral("Couldn't open '%1'").arg(path);
      return false;
    }
    open = path;
    log_.push_back("open:" + path.toStdString());
    return true;
  }
  bool Play(QString& error) override {
    if (open.isEmpty()) return true;
    if (deviceFails) {
      error = QStringLiteral("no sound device");
      return false;
    }
    log_.push_back("play:" + open.toStdString());
    return true;
  }
  void Hold() override {
    if (!held) log_.push_back("hold");
    held = true;
  }
  void Release() override {
    if (held) log_.push_back("release");
    held = false;
  }

  QString open;
  std::set<std::string> broken;
  bool deviceFails = false;
  bool held = false;

 private:
  std::vector<std::string>& log_;
};

// Records the region of each paint of the widgets it watches: tests of
// partial repaints piece the screen together from exactly these.
// A voice that records what it is given to say into a shared log.
class RecordingSpeaker final : public Speaker {
 public:
  explicit RecordingSpeaker(std::vector<std::string>& log) : log_(log) {}
  void Say(const QString& text) override { log_.push_back("say:" + text.toStdString()); }
  void Tune(double rate, double volume) override {
    log_.push_back("tune:" + QString::number(rate).toStdString() + "," + QString::number(volume).toStdString());
  }

 private:
  std::vector<std::string>& log_;
};

class PaintRegions : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) regions.push_back(static_cast<QPaintEvent*>(event)->region());
    return false;
  }
  std::vector<QRegion> regions;
};
