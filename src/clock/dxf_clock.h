#pragma once

#include <QFont>
#include <QImage>
#include <QRegion>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "clock/dxf_hand_options.h"
#include "timing/clock_source.h"
#include "timing/dxf_panel.h"
#include "timing/second_ticker.h"

enum TdxfClockStyle { csText = 0, csIndicator = 1, csAnalog = 2, csRevolvingDrum = 3 };
enum TdxfHoursDisplayStyle { dsPoints = 0, dsDecimalNumbers = 1, dsRomanNumbers = 2 };

// The clock component: the time of day, shifted by an optional offset, as an
// analog dial, text, liquid-crystal digits or a revolving drum. The program's
// second ticker wakes it just after each second; it repaints only when the
// second changed.
class TdxfClock : public DxfPanel {
  Q_OBJECT

 public:
  // Old and new time shown; only hours, minutes and seconds are meaningful.
  using TOnTimeChange = std::function<void(TdxfClock*, TimeOfDay oldTime, TimeOfDay newTime)>;

  explicit TdxfClock(QWidget* owner = nullptr, const ClockSource* clock = nullptr,
                     std::unique_ptr<PeriodicTimer> timer = nullptr);

  TimeOfDay CurrentTime() const;
  void Tick();
  void Refresh();
  // Draws the whole control into ClockWorkBitmap; a paint copies it out.
  void Paint() override;
  static const QImage& ClockWorkBitmap();

  QString DisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const QString& v);
  TdxfClockStyle ClockStyle() const { return FClockStyle; }
  void SetClockStyle(TdxfClockStyle v);
  uint32_t BorderColor() const { return FBorderColor; }
  void SetBorderColor(uint32_t v);
  TdxfHandOptions& HandOptions() { return FHandOptions; }
  void SetHandOptions(const TdxfHandOptions& v) { FHandOptions.Assign(v); }
  bool DrawMask() const { return FDrawMask; }
  void SetDrawMask(bool v);
  const QImage& ClockFace() const { return FClockFace; }
  void SetClockFace(const QImage& picture);
  int OffsetHour() const { return FOffsetHour; }
  int OffsetMin() const { return FOffsetMin; }
  int OffsetSec() const { return FOffsetSec; }
  void SetOffsetHour(int v) { FOffsetHour = v; }
  void SetOffsetMin(int v) { FOffsetMin = v; }
  void SetOffsetSec(int v) { FOffsetSec = v; }
  TdxfHoursDisplayStyle HoursDisplayStyle() const { return FHoursDisplayStyle; }
  void SetHoursDisplayStyle(TdxfHoursDisplayStyle v);
  bool Active() const { return FActive; }
  void SetActive(bool v);
  void SetOnHourChange(TOnTimeChange h) { FOnHourChange = std::move(h); }
  void SetOnMinuteChange(TOnTimeChange h) { FOnMinuteChange = std::move(h); }
  void SetOnSecondChange(TOnTimeChange h) { FOnSecondChange = std::move(h); }

  TimeOfDay ClockTime() const { return FClockTime; }
  int DrumStep() const { return FDrumStep; }
  // The dial radius of the analog look at the control's size and font.
  int DialRadius() const;

 protected:
  const QImage& Bitmap() const override;

 private:
  void RefreshIfInactive();
  // The dial's marks and figures; the hands and their centre.
  void DrawDial(QPainter& p);
  void DrawHands(QPainter& p);
  // The hands at `time`: each from its tail to its tip, with its colour and width.
  struct Hand {
    QPoint tail, tip;
    uint32_t color;
    int width;
  };
  std::vector<Hand> Hands(TimeOfDay time) const;
  // What changes from `from` to `to`: the centre, and where the hands that
  // moved were and are, with room for their pens.
  QRegion HandsArea(TimeOfDay from, TimeOfDay to) const;
  // What the dial's picture depends on: it is drawn again only when this
  // changes. Compared each second, so plain values, no text.
  struct DialState {
    QSize size;
    qreal pixelRatio = 1;
    QFont font;
    uint32_t border = 0, color = 0, fontColor = 0;
    qint64 face = 0;
    bool mask = true;
    int hoursStyle = 0, bevelInner = 0, bevelOuter = 0, bevelWidth = 0, borderWidth = 0, borderStyle = 0;
    bool operator==(const DialState&) const = default;
  };
  DialState DialKey() const;
  QString FormattedTime() const;

  const ClockSource& FSource;
  std::unique_ptr<PeriodicTimer> FTimer;
  TimeOfDay FClockTime;
  QString FLastText;
  int FDrumStep = 10;

  QString FDisplayFormat = QStringLiteral("hh:mm:ss");
  TdxfClockStyle FClockStyle = csText;
  uint32_t FBorderColor = 0xC0C0C0;
  TdxfHandOptions FHandOptions{this};
  bool FDrawMask = true;
  QImage FClockFace;
  // The analog look's background, face and dial, drawn once: each second
  // only the hands and the frame are drawn over a copy of it.
  QImage FDial;
  DialState FDialKey;
  // The dial's radius measures the figures' text: kept for the size and font it was measured for.
  struct RadiusMemo {
    QSize size;
    QFont font;
    int style = -1, frame = -1, radius = 0;
  };
  mutable RadiusMemo FRadius;
  int FOffsetHour = 0, FOffsetMin = 0, FOffsetSec = 0;
  TdxfHoursDisplayStyle FHoursDisplayStyle = dsPoints;
  bool FActive = false;
  TOnTimeChange FOnHourChange, FOnMinuteChange, FOnSecondChange;
};
