#include "ui/control_panel.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <array>

#include "designer/alignment.h"
#include "desktop/frame_placement.h"
#include "desktop/window_manager.h"
#include "timing/turn_controller.h"
#include "ui/about_box.h"
#include "ui/office_look.h"
#include "ui/setup_dialog.h"
#include "ui/timer_window.h"

using namespace Qt::StringLiterals;

namespace {

// Each button's click operation, in the order of PanelButtons::Id: the
// buttons' clicks and Press both go through it.
using Click = void (TFmain::*)();
constexpr auto kClicks = std::to_array<Click>({&TFmain::BstartClick, &TFmain::BpauseClick, &TFmain::BstopClick,
                                               &TFmain::BresetClick, &TFmain::BrefreshClick, &TFmain::BsetupClick,
                                               &TFmain::BaboutClick, &TFmain::qpClick, &TFmain::BexitClick});
static_assert(kClicks.size() == PanelButtons::kCount);

}  // namespace

QString TFmain::FullScreenCaption() { return tr("全屏(&F)"); }
QString TFmain::RestoreCaption() { return tr("恢复(&H)"); }

TFmain::TFmain()
    // The main window: a normal top-level window with a taskbar entry, never
    // a dialog, which taskbars skip and which could be minimised out of reach.
    : QWidget(nullptr, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint) {
  setObjectName(u"Fmain"_s);
  setWindowTitle(tr("岚拓计时软件(控制面板)"));
  setFixedSize(613, 100);
  // The captions' Chinese comes from the face the other windows use already,
  // not from a third Chinese face the system would pick.
  QFont font;
  font.setFamilies({u"MS Sans Serif"_s, u"宋体"_s});
  font.setPointSize(8);
  setFont(font);

  auto* background = new office_look::Background(u"dxDockPanel1"_s, this);
  alignment::SetAlign(background, alClient);
  cxGroupBox1 = new PanelButtons(PanelButtons::Kind::ControlPanel, background);

  for (int id = 0; id < PanelButtons::kCount; ++id)
    connect(cxGroupBox1->Button(static_cast<PanelButtons::Id>(id)), &QToolButton::clicked, this,
            kClicks[static_cast<size_t>(id)]);
}

void TFmain::Attach(TFtimer* timerWindow, TFsetup* setup, std::function<TFabout&()> about, TurnController* controller) {
  Ftimer = timerWindow;
  Fsetup = setup;
  Fabout = std::move(about);
  controller_ = controller;
}

void TFmain::Press(PanelButtons::Id id) {
  if (id >= 0 && id < PanelButtons::kCount) (this->*kClicks[static_cast<size_t>(id)])();
}

void TFmain::BstartClick() { controller_->StartTurn(); }
void TFmain::BpauseClick() { controller_->PauseOrContinue(); }
void TFmain::BstopClick() { controller_->StopTurn(); }
void TFmain::BresetClick() { controller_->ResetTurn(); }

void TFmain::BrefreshClick() {
  Ftimer->repaint();
  repaint();
  Ftimer->FormPaint();
}

void TFmain::qpClick() {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // The caption holds the mode.
  if (!FullScreen()) {
    Ftimer->SetFullScreenMode(true, RestoreCaption());
    cxGroupBox1->Button(PanelButtons::qp)->setText(RestoreCaption());
    frame_placement::Place(*this, frame_placement::At(OffScreen()));
    // A window manager keeps part of every window on the screen, whatever
    // the window asks: there the panel leaves the screen by being minimised.
    if (window_manager::KeepsWindowsOnScreen()) showMinimized();
  } else {
    if (isMinimized()) showNormal();
    frame_placement::Place(*this, frame_placement::BottomRightOf(screen));
    Ftimer->SetFullScreenMode(false, FullScreenCaption());
    cxGroupBox1->Button(PanelButtons::qp)->setText(FullScreenCaption());
  }
}

bool TFmain::FullScreen() const { return cxGroupBox1->Button(PanelButtons::qp)->text() != FullScreenCaption(); }

QPoint TFmain::OffScreen() { return OffScreen(QGuiApplication::primaryScreen()->geometry()); }

QPoint TFmain::OffScreen(const QRect& screen) {
  // Wherever the screen lies on the desktop, as a second monitor does.
  return screen.topLeft() + QPoint(screen.width(), screen.height());
}

void TFmain::ShowModal(QDialog& dialog) {
  QWidget* active = QApplication::activeWindow();
  Ftimer->SetFormStyle(TFtimer::fsNormal);
  // Above the 赛程 window too, which stays on top as the timer does.
  // Set before it is placed: a change of flags makes its window anew.
  if (!dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint)) dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
  dialog.exec();
  Ftimer->SetFormStyle(TFtimer::fsStayOnTop);
  // The keyboard goes back where it was; with no window manager nobody else
  // gives it back.
  if (active) active->activateWindow();
}

// The dialog applies or discards its changes itself.
void TFmain::BsetupClick() { ShowModal(*Fsetup); }

void TFmain::BaboutClick() { ShowModal(Fabout()); }

void TFmain::BexitClick() { close(); }

void TFmain::closeEvent(QCloseEvent* event) {
  if (formClose_ && !formClose_()) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
  // The main window: closing it ends the program, timer window and all.
  if (event->isAccepted()) QCoreApplication::quit();
}

void TFmain::keyPressEvent(QKeyEvent* event) {
  // As in a dialog, a plain letter presses the enabled button it marks, so
  // "S" starts a turn and, while it runs, stops it.
  if (event->modifiers() == Qt::NoModifier && !event->text().isEmpty() &&
      cxGroupBox1->PressAccelerator(event->text().front()))
    return;
  QWidget::keyPressEvent(event);
}

void TFmain::showEvent(QShowEvent* event) {
  if (!shown_) {
    shown_ = true;
    emit FormShow();
  }
  QWidget::showEvent(event);
}
