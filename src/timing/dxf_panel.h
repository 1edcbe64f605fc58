#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <optional>

// The panel both display components derive from: a client area with an
// outer and an inner bevel, a border, a background colour and a font colour.
// Colours are 0x00BBGGRR values.
class DxfPanel : public QWidget {
  Q_OBJECT

 public:
  enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
  enum TBorderStyle { bsNone, bsSingle };

  explicit DxfPanel(QWidget* parent = nullptr);

  TBevelCut BevelInner() const { return FBevelInner; }
  TBevelCut BevelOuter() const { return FBevelOuter; }
  int BevelWidth() const { return FBevelWidth; }
  int BorderWidth() const { return FBorderWidth; }
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  uint32_t Color() const { return FColor; }
  uint32_t FontColor() const { return FFontColor; }

  void SetBevelInner(TBevelCut v) {
    FBevelInner = v;
    update();
  }
  void SetBevelOuter(TBevelCut v) {
    FBevelOuter = v;
    update();
  }
  void SetBevelWidth(int v) {
    FBevelWidth = v < 1 ? 1 : v;
    update();
  }
  void SetBorderWidth(int v) {
    FBorderWidth = v < 0 ? 0 : v;
    update();
  }
  void SetBorderStyle(TBorderStyle v) {
    FBorderStyle = v;
    update();
  }
  void SetColor(uint32_t v) {
    FColor = v;
    update();
  }
  void SetFontColor(uint32_t v) {
    FFontColor = v;
    update();
  }

  // How far the frame reaches into the client area on every side.
  int FrameWidth() const;

  // Colours drawn in place of Color() and FontColor() while set (a phase's
  // colours for an audience); the component's own stay as they are.
  struct Colors {
    uint32_t color, fontColor;
  };
  void SetShownColors(std::optional<Colors> colors) {
    FShownColors = colors;
    update();
  }
  uint32_t ShownColor() const { return FShownColors ? FShownColors->color : FColor; }
  uint32_t ShownFontColor() const { return FShownColors ? FShownColors->fontColor : FFontColor; }
  bool ColorsOverridden() const { return FShownColors.has_value(); }

 protected:
  // The background is always painted whole by the component itself: Paint
  // draws it into the component's own work bitmap, which a paint copies out.
  void paintEvent(QPaintEvent* event) override;
  virtual void Paint() = 0;
  // The part of the control a paint in progress shows; empty outside a
  // paint, where Paint draws the whole control.
  const QRect& PaintRegion() const { return FPaintRegion; }
  virtual const QImage& Bitmap() const = 0;

  // `text` in the font colour, centred on the whole control, within `clip`
  // when one is given.
  void DrawCentredText(QPainter& p, const QString& text, const QRect& clip = QRect()) const;
  // The revolving drum: ten steps of its turn, each painted before the next
  // is set, when `turning`; else its last step alone.
  void TurnDrum(int& step, bool turning);

 private:
  TBevelCut FBevelInner = bvLowered;
  TBevelCut FBevelOuter = bvRaised;
  int FBevelWidth = 1;
  int FBorderWidth = 0;
  TBorderStyle FBorderStyle = bsNone;
  uint32_t FColor = 0xC0C0C0;
  uint32_t FFontColor = 0;
  std::optional<Colors> FShownColors;
  QRect FPaintRegion;
};
