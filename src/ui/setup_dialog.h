#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <optional>
#include <vector>

#include "settings/interface_settings.h"
#include "settings/timing_options.h"
#include "timing/sound_channel.h"
#include "ui/spin_field.h"

class TFtimer;

// The setup dialog. Its controls are the live options: every change reaches
// Options() at once, and some act at once on the timer window and the main
// timer, so a running turn picks them up.
class TFsetup : public QDialog {
  Q_OBJECT

 public:
  // The client area as designed, on a screen that has room for it.
  static constexpr QSize kClientSize{524, 513};

  // OK reloads the warning sound on `sound`.
  TFsetup(TFtimer& timerWindow, SoundChannel& sound, QString settingsPath);

  const TimingOptions& Options() const { return options_; }
  const QString& SettingsPath() const { return settingsPath_; }

  // Sets every control from the given values, in the order of the start-up,
  // through the controls: only a control whose value changes runs its handler.
  void Apply(const TimingOptions& values);

  // Gives the main timer the standard time the fields show, counting the way
  // the direction choice shows (its handler may have run before the time).
  void LoadEndTime();

  // Makes the dialog fit `available` (a screen's work area): when its frame
  // does not, the options scroll and OK, Cancel and the keep-layout box stay
  // in a strip below them. Where it fits nothing changes. Run at each showing.
  void FitInto(const QRect& available);
  bool Scrolls() const { return scroll_ != nullptr; }

  // A 赛程 in use sets some of the options (contest::CopySegmentOptions): the
  // dialog says so in place of its help text, and OK stores the single turn's
  // own values of those, never the segment's. Empty: no 赛程.
  void SetContest(const QString& formatName);
  bool ContestInUse() const { return !contest_.isEmpty(); }

  // What Cancel runs before it closes: the start-up sequence.
  void SetOnCancel(std::function<void()> startUp) { startUp_ = std::move(startUp); }

  void button1Click();      // OK
  void FlatButton1Click();  // Cancel: undoes the whole visit, then the start-up

  SpinField *bzh, *bzm, *bzs, *bjh, *bjm, *bjs, *bjjsh, *bjjsf, *bjjsm, *tmd;
  QRadioButton *FlatRadioButton5, *FlatRadioButton6;  // liquid-crystal / plain text
  QRadioButton *FlatRadioButton1, *FlatRadioButton2;  // countdown / count-up
  QRadioButton *FlatRadioButton3, *FlatRadioButton4;  // warning every second / once
  QRadioButton *FlatRadioButton7, *FlatRadioButton8;  // with / without frame
  QCheckBox *cs, *csxz, *bcbj;
  QLineEdit *FlatEdit1, *FlatEdit2, *FlatEdit3;
  QLineEdit *bjtsz, *sjdtsz, *csjsz;
  QLabel *Label1, *Label6, *Label7, *Label8;
  QLabel* AAText1;  // the help text, or what a 赛程 in use sets
  QPushButton *button1, *FlatButton1;
  // 界面语言: the stored choice, which the next start reads.
  QComboBox* jmyy;
  QLabel *jmyyLabel, *jmyyNote;
  settings::LanguageChoice LanguageChoice() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // An option and the control that holds it: read into the options, or
  // set through the control, so its handler runs when its value changes.
  struct OptionControl {
    std::function<void(TimingOptions&)> read;
    std::function<void(const TimingOptions&)> apply;
  };
  std::vector<OptionControl> OptionControls();

  void Build();
  void NameControls();  // for screen readers
  // The read-out counts the way the direction choice shows, whenever the
  // main timer has a positive end time.
  void FollowDirection();
  void Connect();
  void ReadControls();
  // A choice set by the program runs its handler only when newly selected.
  static void Select(QRadioButton* choice);
  QFileDialog* SoundPicker();
  void PickSoundInto(QLineEdit* field);
  void csClick();
  void csxzClick();

  TFtimer& Ftimer;
  SoundChannel& sound_;
  QString settingsPath_;
  TimingOptions options_;
  std::vector<OptionControl> controls_;
  std::function<void()> startUp_;
  QString contest_;
  QString helpText_;
  std::optional<TimingOptions> shownWith_;  // the options when the dialog was last shown
  QFileDialog* OpenDialog1 = nullptr;
  QWidget* scroll_ = nullptr;  // the scrolled options, on a screen too small
};
