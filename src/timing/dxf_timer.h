#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "timing/clock_source.h"
#include "timing/dxf_panel.h"
#include "timing/second_ticker.h"

enum TdxfIncrementStyle { isForward = 0, isBack = 1 };
enum TdxfTimerStyle { tsText = 0, tsIndicator = 1, tsRevolvingDrum = 2, tsHourGlass = 3 };

// The interval-timer component: counts whole seconds of wall-clock time
// against an end time and shows the count, or the time left, as a read-out.
class TdxfTimer : public DxfPanel {
  Q_OBJECT

 public:
  using TOnTimeChange = std::function<void(TdxfTimer*)>;
  using TOnEndOfTime = std::function<void(TdxfTimer*)>;

  static constexpr int kSecondsPerDay = 86400;

  // A null clock or timer means the system's: local time and a tick just
  // after each second.
  explicit TdxfTimer(QWidget* owner = nullptr, const ClockSource* clock = nullptr,
                     std::unique_ptr<PeriodicTimer> timer = nullptr);

  void Start();
  void Stop();
  void Reset();
  void Tick();
  void Refresh();
  // A count taken up again where it was left.
  void SetElapsed(int seconds);

  struct HMS {
    int hours = 0, minutes = 0, seconds = 0;
    int Total() const { return hours * 3600 + minutes * 60 + seconds; }
  };
  HMS ElapsedAsTime() const;
  QString ReadoutText() const;

  uint32_t BorderColor() const { return FBorderColor; }
  void SetBorderColor(uint32_t color);
  QString DisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const QString& format);
  int EndHour() const { return FEndHour; }
  int EndMin() const { return FEndMin; }
  int EndSec() const { return FEndSec; }
  void SetEndHour(int v);
  void SetEndMin(int v);
  void SetEndSec(int v);
  // The parts keep the total in 0..86399, but each may be large on its own.
  int EndTotal() const { return static_cast<int>(TotalOf(FEndHour, FEndMin, FEndSec)); }
  TdxfTimerStyle DisplayStyle() const { return FDisplayStyle; }
  void SetDisplayStyle(TdxfTimerStyle style);
  TdxfIncrementStyle IncrementStyle() const { return FIncrementStyle; }
  void SetIncrementStyle(TdxfIncrementStyle style);

  void SetOnHourChange(TOnTimeChange handler) { FOnHourChange = std::move(handler); }
  void SetOnMinuteChange(TOnTimeChange handler) { FOnMinuteChange = std::move(handler); }
  void SetOnSecondChange(TOnTimeChange handler) { FOnSecondChange = std::move(handler); }
  void SetOnEndOfTime(TOnEndOfTime handler) { FOnEndOfTime = std::move(handler); }

  // Draws the whole control into WorkBitmap; a paint then copies it out.
  void Paint() override;
  static const QImage& WorkBitmap();

  // For a presentation: the read-out drawn in the largest size of its font
  // that fits the control, and `prefix` drawn before it (the overtime's
  // "+"); ReadoutText() and the stored font stay as they are.
  void SetFitToBox(bool fit);
  bool FitToBox() const { return FFitToBox; }
  void SetShownPrefix(const QString& prefix);
  // For a presentation: the hours left out while they are zero, so the
  // minutes and seconds take the whole box.
  void SetZeroHoursHidden(bool hidden);
  // The text drawn: the read-out as the two settings above show it.
  QString ShownText() const { return Shown(ReadoutText()); }

  bool Running() const { return FRunning; }
  // The clock it counts by: the system's or the one given.
  const ClockSource& Clock() const { return FClock; }
  int Elapsed() const { return FElapsed; }
  int DrumStep() const { return FDrumStep; }
  QString LastText() const { return FLastText; }

 protected:
  const QImage& Bitmap() const override;

 private:
  static int64_t TotalOf(int64_t h, int64_t m, int64_t s) { return h * 3600 + m * 60 + s; }
  void SetEndPart(int TdxfTimer::*part, int v);
  QString Shown(QString readout) const;
  // The font the text is drawn in.
  QFont DrawingFont(const QString& text) const;
  // Asks for a repaint of what changed since the last paint: only the
  // liquid-crystal cells whose character changed, where that is known.
  void UpdateChanged();
  void RefreshIfStopped();

  const ClockSource& FClock;
  std::unique_ptr<PeriodicTimer> FTimer;
  bool FRunning = false;
  int FElapsed = 0;
  ClockSample FLastSample;
  QString FLastText;
  int FDrumStep = 0;
  bool FFitToBox = false;
  QString FShownPrefix;
  bool FZeroHoursHidden = false;
  QString FPaintedText;  // what the last whole paint showed
  QSize FPaintedSize;

  uint32_t FBorderColor = 0xC0C0C0;
  QString FDisplayFormat = QStringLiteral("hh:nn:ss");
  int FEndHour = 0;
  int FEndMin = 0;
  int FEndSec = 0;
  TdxfTimerStyle FDisplayStyle = tsText;
  TdxfIncrementStyle FIncrementStyle = isForward;
  TOnTimeChange FOnHourChange;
  TOnTimeChange FOnMinuteChange;
  TOnTimeChange FOnSecondChange;
  TOnEndOfTime FOnEndOfTime;
};
