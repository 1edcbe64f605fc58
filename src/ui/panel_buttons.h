#pragma once

#include <QToolButton>
#include <array>

#include "timing/turn_view.h"
#include "ui/office_look.h"

// The group of nine large buttons of the control panel. The timer window
// carries a copy of it for full-screen mode; both are made here.
class PanelButtons : public office_look::GroupBox {
  Q_OBJECT

 public:
  enum Id { Bstart, Bpause, Bstop, Breset, Brefresh, Bsetup, Babout, qp, Bexit, kCount };
  enum class Kind { ControlPanel, TimerWindowCopy };

  PanelButtons(Kind kind, QWidget* parent);

  QToolButton* Button(Id id) const { return buttons_[id]; }
  // The button of each of the turn's commands.
  static constexpr Id TurnButton(TurnView::Button button) {
    constexpr Id ids[] = {Bstart, Bpause, Bstop, Breset};
    static_assert(std::size(ids) == static_cast<size_t>(TurnView::Button::Reset) + 1);
    return ids[static_cast<int>(button)];
  }

  // Presses the enabled button whose caption marks `letter` with "&", as a
  // dialog does for a plain letter key. Returns whether one was pressed.
  bool PressAccelerator(QChar letter);

  // The captions and the frame in these colours while set, on a ground
  // of another colour than the light look's.
  void SetInk(std::optional<office_look::Ink> ink);

 protected:
  // The pictures come from the icon theme, which loads the image plugins,
  // and a title is measured, which reads the font database: both are taken
  // when the buttons are first shown, not while the first window is awaited
  // (the timer window's copy shows only in full screen).
  void showEvent(QShowEvent* event) override;

 private:
  std::array<QToolButton*, kCount> buttons_{};
  bool shown_ = false;
};
