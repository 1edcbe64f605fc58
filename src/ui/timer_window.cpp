#include "ui/timer_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>

#include "designer/alignment.h"
#include "desktop/frame_placement.h"
#include "desktop/window_manager.h"
#include "timing/turn_controller.h"
#include "ui/fitting_label.h"
#include "ui/office_look.h"
#include "ui/readout_accessible.h"

using namespace Qt::StringLiterals;

const QString TFtimer::kCaption = QString::fromUtf8(QT_TRANSLATE_NOOP("TFtimer", "计时器"));
const QString TFtimer::kDesignCaption = QString::fromUtf8(QT_TRANSLATE_NOOP("TFtimer", "计时器(设计模式)"));

namespace {

TdxfTimer* MakeReadout(const QString& name, const QString& hint, uint32_t fontColor, const ClockSource* clock,
                       QWidget* parent) {
  readout_accessible::Install();  // before the first look at a read-out, which Qt keeps
  auto* timer = new TdxfTimer(parent, clock);
  timer->setObjectName(name);
  timer->setToolTip(hint);
  timer->setAccessibleName(hint);
  timer->SetDisplayStyle(tsIndicator);
  timer->SetBorderColor(0xC0C0C0);
  QFont font(u"Tahoma"_s);
  font.setPointSize(12);
  timer->setFont(font);
  timer->SetColor(0x808080);
  timer->SetFontColor(fontColor);
  return timer;
}

QLabel* MakeTextLine(const QString& name, const QString& text, QWidget* parent) {
  auto* label = new FittingLabel(text, parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  QFont font(u"楷体_GB2312"_s);
  font.setPointSize(12);
  label->setFont(font);
  return label;
}

}  // namespace

TFtimer::TFtimer(const QStringList& soundFolders, const ClockSource* clock)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      MediaPlayer1(soundFolders) {
  setObjectName(u"Ftimer"_s);
  setWindowTitle(Caption());
  SetAlphaBlendValue(kAlphaBlendValue);
  move(0, 0);
  resize(165, 339);

  auto* dockSite = new QWidget(this);
  dockSite->setObjectName(u"dxDockSite1"_s);
  alignment::SetAlign(dockSite, alClient);
  auto* layoutSite = new QWidget(dockSite);
  layoutSite->setObjectName(u"dxLayoutDockSite1"_s);
  alignment::SetAlign(layoutSite, alClient);
  dxDockPanel1 = new office_look::Background(u"dxDockPanel1"_s, layoutSite);
  alignment::SetAlign(dxDockPanel1, alClient);
  QFont panelFont(u"宋体"_s);
  panelFont.setPointSize(9);
  dxDockPanel1->setFont(panelFont);

  dxfClock1 = new TdxfClock(dxDockPanel1, clock);
  dxfClock1->setObjectName(u"dxfClock1"_s);
  dxfClock1->setGeometry(8, 8, 145, 145);
  dxfClock1->SetClockStyle(csAnalog);
  dxfClock1->SetHoursDisplayStyle(dsDecimalNumbers);
  dxfClock1->SetColor(0xC0C0C0);
  dxfClock1->SetBevelInner(DxfPanel::bvNone);
  dxfClock1->SetBevelOuter(DxfPanel::bvNone);
  TdxfHandOptions& hands = dxfClock1->HandOptions();
  hands.SetHourHandLenght(60);
  hands.SetHourHandWidth(4);
  hands.SetMinHandLenght(80);
  hands.SetMinHandWidth(2);
  hands.SetSecHandLenght(90);
  hands.SetSecHandWidth(1);
  hands.SetSecHandColor(0x0000FF);
  hands.SetShowSecHand(true);
  dxfClock1->SetActive(true);

  dxfTimer1 = MakeReadout(u"dxfTimer1"_s, tr("正常计时"), 0xA6CAF0, clock, dxDockPanel1);
  dxfTimer1->setGeometry(8, 168, 145, 33);
  AALabel1 = MakeTextLine(u"AALabel1"_s, tr("提示信息"), dxDockPanel1);
  // As wide as the panel, so the default warning text (160 pixels in 楷体
  // 12 pt) shows whole.
  AALabel1->setGeometry(0, 213, dxDockPanel1->width(), 16);
  AALabel1->hide();
  dxfTimer2 = MakeReadout(u"dxfTimer2"_s, tr("超时计时"), 0x0000FF, clock, dxDockPanel1);
  dxfTimer2->setGeometry(8, 240, 145, 33);
  dxfTimer2->hide();
  cxlabel1 = MakeTextLine(u"cxlabel1"_s, u"cxlabel1"_s, dxDockPanel1);
  cxlabel1->setGeometry(8, 289, 145, 16);
  SegmentLabel = MakeTextLine(u"SegmentLabel"_s, QString(), dxDockPanel1);
  SegmentLabel->setGeometry(8, 309, 145, 16);
  SegmentLabel->hide();
  PhaseLabel = MakeTextLine(u"PhaseLabel"_s, QString(), dxDockPanel1);
  PhaseLabel->setGeometry(8, 329, 145, 16);
  PhaseLabel->hide();
  // In the panel's own small font outside 演示模式, in the phase word's there.
  PoiLabel = new FittingLabel(dxDockPanel1);
  PoiLabel->setObjectName(u"PoiLabel"_s);
  PoiLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  PoiLabel->hide();
  for (int side : {0, 1}) {
    const QString suffix = side == 0 ? u"A"_s : u"B"_s;
    SideNames[side] = MakeTextLine(u"SideName"_s + suffix, QString(), dxDockPanel1);
    SideNames[side]->setGeometry(8 + 75 * side, 152, 70, 16);
    SideNames[side]->hide();
    SideTimers[side] = MakeReadout(u"SideTimer"_s + suffix, tr("双方计时"), 0xA6CAF0, clock, dxDockPanel1);
    SideTimers[side]->SetDisplayFormat(u"nn:ss"_s);
    SideTimers[side]->setGeometry(8 + 75 * side, 168, 70, 33);
    SideTimers[side]->hide();
  }

  cxGroupBox1 = new PanelButtons(PanelButtons::Kind::TimerWindowCopy, dxDockPanel1);
  // 5 pixels from the panel's right edge and 7 from its bottom, kept so by
  // its anchors as the window changes size.
  cxGroupBox1->setGeometry(dxDockPanel1->width() - 5 - 593, dxDockPanel1->height() - kCopyBottom - 81, 593, 81);
  cxGroupBox1->hide();
  // It is shown only in full screen, in the bottom-right corner.
  alignment::SetAnchors(cxGroupBox1, TAnchors(akRight) | akBottom);

  dxfDesigner1 = new TdxfDesigner(this);
  dxfDesigner1->setObjectName(u"dxfDesigner1"_s);
  // The 演示模式 arrangement lives in the layout file too.
  dxfDesigner1->SetAlsoWrite([this](IniFile& ini) {
    return presentation::WritePlaces(ini, presentPlaces_) &&
           ini.WriteInteger(presentation::kSection, presentation::kSafeColoursKey, SafeColours() ? 1 : 0);
  });
  CreateMenus();
  CreateMessageWidgets();

  dxfTimer1->SetOnSecondChange([this](TdxfTimer* t) { dxfTimer1SecondChange(t); });
  dxfTimer2->SetOnSecondChange([this](TdxfTimer* t) { dxfTimer2SecondChange(t); });
}

QString TFtimer::Caption() { return tr(qUtf8Printable(kCaption)); }
QString TFtimer::DesignCaption() { return tr(qUtf8Printable(kDesignCaption)); }

void TFtimer::SetAlphaBlendValue(int value) { setWindowOpacity(std::clamp(value, kLeastAlphaBlendValue, 255) / 255.0); }

TFtimer::~TFtimer() {
  // The read-outs may fire while the window goes; their handlers need it whole.
  dxfTimer1->SetOnSecondChange({});
  dxfTimer2->SetOnSecondChange({});
}

void TFtimer::SetFormStyle(TFormStyle style) {
  if (style == formStyle_) return;
  formStyle_ = style;
  // On the window as it stands: the audience sees no flicker, and its place,
  // size, state and the keyboard focus stay as they are.
  window_manager::SetStaysOnTop(*this, style == fsStayOnTop);
}

void TFtimer::SetFramed(bool framed) {
  if (framed == !windowFlags().testFlag(Qt::FramelessWindowHint)) return;
  // The window keeps its outer place and size; the client area changes.
  frame_placement::PlaceAcross(
      *this, [&] { window_manager::SetFrameless(*this, !framed); },
      frame_placement::On(frame_placement::OuterGeometry(*this)));
}

void TFtimer::SetMaximized(bool maximized) {
  if (maximized == isMaximized()) return;
  TakeScreen(Qt::WindowMaximized, maximized);
}

void TFtimer::TakeScreen(Qt::WindowState state, bool on) {
  // With no window manager a request to maximise or cover the screen changes
  // nothing: the window is given the screen, and its own place back, as a
  // manager would.
  const bool managed = window_manager::Running();
  const bool fullScreen = state == Qt::WindowFullScreen;
  auto keepState = [&](bool value) {
    fullScreen ? window_manager::KeepFullScreenState(*this, value) : window_manager::KeepMaximizedState(*this, value);
  };
  if (on) {
    // From one to the other (maximised to covering), 恢复 still returns to
    // the place before either.
    const Qt::WindowState other = fullScreen ? Qt::WindowMaximized : Qt::WindowFullScreen;
    const bool fromOther = windowState().testFlag(other);
    if (!fromOther) normalOuter_ = frame_placement::OuterGeometry(*this);
    if (managed) {
      fullScreen ? showFullScreen() : showMaximized();
    } else {
      setGeometry(screen()->geometry());  // before the state, which a new geometry would clear
      setWindowState((windowState() & ~other) | state);
      if (fromOther)
        fullScreen ? window_manager::KeepMaximizedState(*this, false)
                   : window_manager::KeepFullScreenState(*this, false);
      keepState(true);
    }
    return;
  }
  // Exactly where it was: a manager restores from a record of its own, which
  // may predate our last placement, and changes the frame as it does.
  frame_placement::PlaceAcross(
      *this,
      [&] {
        if (managed) {
          showNormal();
        } else {
          setWindowState(windowState() & ~state);
          keepState(false);
        }
      },
      frame_placement::On(normalOuter_));
}

void TFtimer::SetFullScreenMode(bool on, const QString& qpCaption) {
  // Undone the way it was done, whatever 演示模式 became meanwhile.
  if (on ? presenting_ : covering_)
    SetCoveringScreen(on);
  else
    SetMaximized(on);
  cxGroupBox1->Button(PanelButtons::qp)->setText(qpCaption);
  cxGroupBox1->setVisible(on);
  // The arrangement makes room for the copy, or takes its room back.
  if (shown_ == Shown::Scaled) ShowArrangement(Shown::Scaled);
  CentreElements();
}

void TFtimer::closeEvent(QCloseEvent* event) {
  // The title bar has no close box: a close request from the window system
  // (Alt+F4, a taskbar) would hide the window for good while the program
  // runs on. It closes only as the program ends.
  if (event->spontaneous()) event->ignore();
}

void TFtimer::dxfTimer1SecondChange(TdxfTimer*) {
  if (controller_) controller_->MainSecondChange();
  ShowTurnState();
  if (onSecond_) onSecond_();
}

void TFtimer::dxfTimer2SecondChange(TdxfTimer*) {
  if (controller_) controller_->OvertimeSecondChange();
  ShowPhaseWord();  // 时间到 becomes 超时
  if (onSecond_) onSecond_();
}

void TFtimer::keyPressEvent(QKeyEvent* event) {
  // The panel's letters work here too, through the copy of its buttons
  // (hidden or not): the operator may have clicked this window last. Exit
  // and refresh only where their buttons show, in full screen.
  static const QString kAlways = QStringLiteral("SPCWFHTA");
  const QChar letter = event->text().isEmpty() ? QChar() : event->text().front().toUpper();
  if (event->modifiers() == Qt::NoModifier && letter == u'G' && onContest_) return onContest_();
  if (event->modifiers() == Qt::NoModifier && letter == u'V' && onSwitch_) return onSwitch_();
  if (event->modifiers() == Qt::NoModifier && letter == u'B' && onBlackout_) return onBlackout_();
  if (event->modifiers() == Qt::NoModifier && letter == u'O' && onPoi_) return onPoi_();
  if (event->modifiers() == Qt::NoModifier && !letter.isNull() &&
      (cxGroupBox1->isVisible() || kAlways.contains(letter)) && cxGroupBox1->PressAccelerator(letter))
    return;
  QWidget::keyPressEvent(event);
}
