// The timer window's context menus, font commands, design mode and the
// clock-face snapshot.
#include <QContextMenuEvent>
#include <QPainter>
#include <QTimer>

#include "timing/colors.h"
#include "ui/control_panel.h"
#include "ui/phase_words.h"
#include "ui/timer_window.h"

using namespace Qt::StringLiterals;

void TFtimer::CreateMenus() {
  auto menu = [this](const QString& name) {
    auto* m = new QMenu(this);
    m->setObjectName(name);
    return m;
  };
  auto item = [](QMenu* m, const QString& name, const QString& caption, bool enabled) {
    QAction* a = m->addAction(caption);
    a->setObjectName(name);
    a->setEnabled(enabled);
    return a;
  };
  const QString fontCaption = tr("设置字体(&F)...");
  PopupMenu2 = menu(u"PopupMenu2"_s);
  MenuItem1 = item(PopupMenu2, u"MenuItem1"_s, fontCaption, true);
  PopupMenu3 = menu(u"PopupMenu3"_s);
  MenuItem2 = item(PopupMenu3, u"MenuItem2"_s, fontCaption, true);
  PopupMenu5 = menu(u"PopupMenu5"_s);
  F1 = item(PopupMenu5, u"F1"_s, fontCaption, true);
  PopupMenu4 = menu(u"PopupMenu4"_s);
  MenuItem3 = item(PopupMenu4, u"MenuItem3"_s, tr("进入设计模式(&D)..."), true);
  D1 = item(PopupMenu4, u"D1"_s, tr("退出设计模式(&X)..."), false);
  N2 = item(PopupMenu4, u"N2"_s, tr("提示信息字体设置(&T)..."), false);
  R1 = item(PopupMenu4, u"R1"_s, tr("日期字体设置(&R)..."), false);
  PopupMenu4->addSeparator();
  PresentItem = item(PopupMenu4, u"PresentItem"_s, tr("演示模式(&Y)"), true);
  PresentItem->setCheckable(true);
  connect(PresentItem, &QAction::triggered, this, &TFtimer::SetPresenting);
  MessageItem = item(PopupMenu4, u"MessageItem"_s, tr("消息(&M)…"), true);
  connect(MessageItem, &QAction::triggered, this, [this] {
    if (onMessage_) onMessage_();
  });
  OscItem = item(PopupMenu4, u"OscItem"_s, tr("OSC(&O)…"), true);
  connect(OscItem, &QAction::triggered, this, [this] {
    if (onOsc_) onOsc_();
  });
  SafeColoursItem = item(PopupMenu4, u"SafeColoursItem"_s, tr("色盲友好配色(&B)"), true);
  SafeColoursItem->setCheckable(true);
  connect(SafeColoursItem, &QAction::triggered, this, &TFtimer::SetSafeColours);
  SpeakItem = item(PopupMenu4, u"SpeakItem"_s, tr("朗读提示(&L)"), true);
  SpeakItem->setCheckable(true);
  connect(SpeakItem, &QAction::triggered, this, [this](bool on) {
    if (onSpeak_) onSpeak_(on);
  });
  SpeechSettingsItem = item(PopupMenu4, u"SpeechSettingsItem"_s, tr("朗读设置(&V)…"), true);
  connect(SpeechSettingsItem, &QAction::triggered, this, [this] {
    if (onSpeechSettings_) onSpeechSettings_();
  });
  ContestItem = item(PopupMenu4, u"ContestItem"_s, tr("赛程(&G)…"), true);
  connect(ContestItem, &QAction::triggered, this, [this] {
    if (onContest_) onContest_();
  });
  // Before 远程显示…, which stays the last item but one.
  OverviewItem = item(PopupMenu4, u"OverviewItem"_s, tr("赛事总览(&Z)…"), true);
  connect(OverviewItem, &QAction::triggered, this, [this] {
    if (onOverview_) onOverview_();
  });
  RemoteItem = item(PopupMenu4, u"RemoteItem"_s, tr("远程显示…"), true);
  connect(RemoteItem, &QAction::triggered, this, [this] {
    if (onRemoteView_) onRemoteView_();
  });
  ShortcutsItem = item(PopupMenu4, u"ShortcutsItem"_s, tr("快捷键(&K)…"), true);
  connect(ShortcutsItem, &QAction::triggered, this, [this] {
    if (onShortcuts_) onShortcuts_();
  });

  connect(MenuItem1, &QAction::triggered, this, &TFtimer::MenuItem1Click);
  connect(MenuItem2, &QAction::triggered, this, &TFtimer::MenuItem2Click);
  connect(F1, &QAction::triggered, this, &TFtimer::F1Click);
  connect(N2, &QAction::triggered, this, &TFtimer::N2Click);
  connect(R1, &QAction::triggered, this, &TFtimer::R1Click);
  connect(MenuItem3, &QAction::triggered, this, &TFtimer::MenuItem3Click);
  connect(D1, &QAction::triggered, this, &TFtimer::D1Click);

  chooseFont_ = &FontDialog::Ask;
  SetElementMenus(true);
  dxDockPanel1->installEventFilter(this);
}

void TFtimer::SetElementMenus(bool withFontMenus) {
  elementMenus_.clear();
  if (!withFontMenus) return;
  elementMenus_[dxfClock1] = PopupMenu3;
  elementMenus_[dxfTimer1] = PopupMenu2;
  elementMenus_[dxfTimer2] = PopupMenu5;
}

QMenu* TFtimer::MenuFor(QWidget* element) const {
  // An element without a menu of its own passes the request to the background.
  const auto found = elementMenus_.find(element);
  return found != elementMenus_.end() ? found->second : PopupMenu4;
}

bool TFtimer::eventFilter(QObject* watched, QEvent* event) {
  if (watched != dxDockPanel1) return QWidget::eventFilter(watched, event);
  if (event->type() == QEvent::ContextMenu) {
    auto* menuEvent = static_cast<QContextMenuEvent*>(event);
    QWidget* element = dxDockPanel1->childAt(menuEvent->pos());
    while (element && element->parentWidget() != dxDockPanel1) element = element->parentWidget();
    MenuFor(element ? element : dxDockPanel1)->popup(menuEvent->globalPos());
    return true;
  }
  if (event->type() == QEvent::Resize && shown_ == Shown::Scaled) ShowArrangement(Shown::Scaled);
  if (event->type() == QEvent::Resize) PlaceOverlays();
  // Each time the window paints, the clock's face is taken again, once the
  // paint is done: taking it inside the paint would paint again.
  if (event->type() == QEvent::Paint && !snapshotPending_) {
    snapshotPending_ = true;
    QTimer::singleShot(0, this, [this] {
      FormPaint();
      snapshotPending_ = false;
    });
  }
  return false;
}

void TFtimer::FormPaint() {
  // Drawn straight from the widgets rather than read back from the screen:
  // the window is translucent, and hiding the clock to read behind it would
  // make the window paint, and so take the snapshot, again.
  const bool pending = snapshotPending_;
  snapshotPending_ = true;  // the renders below paint the background too
  const QRect place = dxfClock1->geometry();
  const qreal ratio = devicePixelRatioF();
  QImage face(place.size() * ratio, QImage::Format_RGB32);
  face.setDevicePixelRatio(ratio);
  face.fill(Qt::black);
  dxDockPanel1->render(&face, QPoint(), QRegion(place), QWidget::DrawWindowBackground);
  for (QObject* object : dxDockPanel1->children()) {
    auto* child = qobject_cast<QWidget*>(object);
    if (!child || child == dxfClock1 || !child->isVisible() || !child->geometry().intersects(place)) continue;
    // What of the child lies over the clock, drawn where it lies.
    const QRect part = place.translated(-child->pos()).intersected(child->rect());
    child->render(&face, child->pos() + part.topLeft() - place.topLeft(), QRegion(part),
                  QWidget::DrawWindowBackground | QWidget::DrawChildren);
  }
  dxfClock1->SetClockFace(face);
  snapshotPending_ = pending;
}

void TFtimer::ChooseFont(QWidget* element) {
  SetFormStyle(fsNormal);
  // The read-outs and the clock keep their text colour themselves; the
  // labels in their palette.
  auto* panel = qobject_cast<DxfPanel*>(element);
  const QColor colour = panel ? ColorFromBgr(panel->FontColor()) : element->palette().color(QPalette::WindowText);
  if (const std::optional<FontChoice> choice = chooseFont_({DesignedFont(element), colour}, this)) {
    SetDesignedFont(element, choice->font);
    if (panel) {
      panel->SetFontColor(BgrFromColor(choice->colour));
    } else {
      QPalette palette = element->palette();
      palette.setColor(QPalette::WindowText, choice->colour);
      element->setPalette(palette);
    }
    ApplyTint();  // the new colour where it reads well on the phase's
  }
  SetFormStyle(fsStayOnTop);
}

void TFtimer::MenuItem1Click() { ChooseFont(dxfTimer1); }
void TFtimer::MenuItem2Click() { ChooseFont(dxfClock1); }
void TFtimer::F1Click() { ChooseFont(dxfTimer2); }
void TFtimer::N2Click() { ChooseFont(AALabel1); }
void TFtimer::R1Click() { ChooseFont(cxlabel1); }

void TFtimer::MenuItem3Click() {
  // The arrangement is designed unscaled, at the size the file keeps.
  if (shown_ == Shown::Scaled) ShowArrangement(Shown::Unscaled);
  PresentItem->setEnabled(false);
  dxfClock1->SetOnSecondChange([this](TdxfClock*, TimeOfDay, TimeOfDay) { DesignSecondChange(); });
  SetElementMenus(true);
  // Every element visible, so that each can be placed.
  AALabel1->setText(tr("提示信息!"));
  AALabel1->show();
  dxfTimer2->show();
  SegmentLabel->setText(segmentText_.isEmpty() ? tr("环节名称") : segmentText_);
  SegmentLabel->show();
  PhaseLabel->setText(phase_words::TimeUp());
  PhaseLabel->setVisible(presenting_);  // it shows only there
  PoiLabel->setText(tr("■ 受保护"));
  PoiLabel->setVisible(presenting_);
  dxfTimer1->show();
  for (int side : {0, 1}) {
    SideNames[side]->setText(sideNames_ ? (*sideNames_)[side] : (side == 0 ? tr("正方") : tr("反方")));
    SideNames[side]->show();
    SideTimers[side]->show();
  }
  MenuItem3->setEnabled(false);
  D1->setEnabled(true);
  N2->setEnabled(true);
  R1->setEnabled(true);
  dxfDesigner1->SetActive(true);
  setWindowTitle(DesignCaption());
  ShowOverlays();
  repaint();
  FormPaint();
}

void TFtimer::D1Click() {
  dxfClock1->SetOnSecondChange({});
  SetElementMenus(false);
  AALabel1->hide();
  dxfTimer2->hide();
  SetSegmentText(segmentText_);
  if (sideNames_)
    ShowSides(*sideNames_, currentSide_);
  else
    HideSides();
  MenuItem3->setEnabled(true);
  D1->setEnabled(false);
  N2->setEnabled(false);
  R1->setEnabled(false);
  dxfDesigner1->SetActive(false);
  setWindowTitle(Caption());
  ReadBackArrangement();
  if (shown_ == Shown::Unscaled) ShowArrangement(Shown::Scaled);
  PresentItem->setEnabled(true);
  ShowOverlays();
  ShowPhaseWord();
  ShowPoiWords();
}

void TFtimer::LeaveDesignMode() {
  if (D1->isEnabled()) D1Click();
}

void TFtimer::DesignSecondChange() {
  if (onDesignSecond_) onDesignSecond_();
}

void TFtimer::contextMenuEvent(QContextMenuEvent* event) {
  PopupMenu4->popup(event->reason() == QContextMenuEvent::Keyboard ? mapToGlobal(rect().center()) : event->globalPos());
}

void TFtimer::CentreElements() {
  centrePending_ = true;
  PlaceElementsInColumn();
}

void TFtimer::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceOverlays();
  if (centrePending_) {
    centrePending_ = false;
    PlaceElementsInColumn();
  }
}

void TFtimer::PlaceElementsInColumn() {
  const bool fullScreen = !cxGroupBox1->isHidden();
  if (!fullScreen) columnMoves_.clear();
  if (shown_ != Shown::Own) return;  // the arrangement is centred by its fit
  auto moveTo = [&](QWidget* element, int x) {
    if (fullScreen) {
      // Moved again, it still came from the first place.
      const auto was = columnMoves_.find(element);
      const int from = was != columnMoves_.end() && was->second.to == element->x() ? was->second.from : element->x();
      columnMoves_[element] = {from, x};
    }
    element->move(x, element->y());
  };
  const int left = (dxDockPanel1->width() - dxfClock1->width()) / 2;
  for (QWidget* element : {static_cast<QWidget*>(dxfClock1), static_cast<QWidget*>(cxlabel1),
                           static_cast<QWidget*>(dxfTimer1), static_cast<QWidget*>(dxfTimer2)})
    moveTo(element, left);
  // The prompt line is wider than the clock by default: centred under it.
  moveTo(AALabel1, left + (dxfClock1->width() - AALabel1->width()) / 2);
}

QRect TFtimer::DesignedPlace(const QWidget* element) const {
  QRect place = element->geometry();
  // Where full screen's column put it, it was designed elsewhere; moved
  // since (in design mode), it is where it was put.
  if (const auto moved = columnMoves_.find(element); moved != columnMoves_.end() && moved->second.to == place.x())
    place.moveLeft(moved->second.from);
  return place;
}
