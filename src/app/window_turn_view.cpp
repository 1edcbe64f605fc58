/*
 * Implements the turn view over the two windows. Each call is routed to a widget of the control
 * panel or of the timer window. Buttons are found through the group that the chosen button set
 * names. The prompt label and the overtime read-out live only in the timer window.
 */
#include "app/window_turn_view.h"

#include <QToolButton>

#include "timing/turn_controller.h"
#include "ui/control_panel.h"
#include "ui/error_box.h"
#include "ui/timer_window.h"

QToolButton* WindowTurnView::ButtonOf(ButtonSet set, Button button) const {
  // The panel set uses the control panel's group; the other set uses the copy inside the timer
  // window.
  const PanelButtons* buttons = set == ButtonSet::Panel ? panel_.cxGroupBox1 : timer_.cxGroupBox1;
  return buttons->Button(PanelButtons::TurnButton(button));
}

void WindowTurnView::SetButtonEnabled(ButtonSet set, Button button, bool enabled) {
  ButtonOf(set, button)->setEnabled(enabled);
}

void WindowTurnView::SetPauseCaption(ButtonSet set, const QString& caption) {
  ButtonOf(set, Button::Pause)->setText(caption);
}

// Reads the caption from the panel's set only; the timer window's copy is assumed to match.
QString WindowTurnView::PanelPauseCaption() const { return ButtonOf(ButtonSet::Panel, Button::Pause)->text(); }

void WindowTurnView::SetPromptText(const QString& text) { timer_.AALabel1->setText(text); }
void WindowTurnView::ShowPrompt() { timer_.AALabel1->show(); }
void WindowTurnView::HidePrompt() { timer_.AALabel1->hide(); }
void WindowTurnView::ShowOvertime() { timer_.dxfTimer2->show(); }
void WindowTurnView::HideOvertime() { timer_.dxfTimer2->hide(); }
void WindowTurnView::LeaveDesignMode() { timer_.LeaveDesignMode(); }

// The box has no parent widget and is modeless, so neither window is blocked.
void WindowTurnView::ReportError(const QString& text) { error_box::ShowModeless(nullptr, text); }
