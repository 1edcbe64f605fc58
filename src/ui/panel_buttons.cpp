/*
 * Builds the nine flat buttons of a panel group from one table whose rows follow PanelButtons::Id,
 * so buttons_[i] is made from kButtons[i]. The kind picks one of two left-edge columns, and
 * captions and screen-reader descriptions go through tr() at construction. SetInk hands colours to
 * the frame and to every button, and PressAccelerator finds a button by the letter after '&' in
 * its translated caption.
 */
#include "ui/panel_buttons.h"

#include <QStyle>

#include "ui/office_look.h"

using namespace Qt::StringLiterals;

namespace {

// One button's row. Its position in kButtons must match its Id, since the constructor indexes both
// with the same i up to kCount.
struct ButtonLayout {
  const char16_t* name;
  const char* caption;  // in the context PanelButtons, as are the descriptions
  int left, copyLeft;
  // Only start, refresh, setup, about, full screen and exit begin enabled; pause, stop and reset
  // begin disabled.
  bool enabled;
  QStyle::StandardPixmap picture;
  const char* description;  // what a screen reader says it does
};

// The copy's last two buttons stand a few pixels further left.
constexpr ButtonLayout kButtons[] = {
    {u"Bstart", QT_TRANSLATE_NOOP("PanelButtons", "开始(&S)"), 16, 16, true, QStyle::SP_MediaPlay,
     QT_TRANSLATE_NOOP("PanelButtons", "开始一轮计时")},
    {u"Bpause", QT_TRANSLATE_NOOP("PanelButtons", "暂停(&P)"), 72, 72, false, QStyle::SP_MediaPause,
     QT_TRANSLATE_NOOP("PanelButtons", "暂停计时，再按继续")},
    {u"Bstop", QT_TRANSLATE_NOOP("PanelButtons", "停止(&S)"), 128, 128, false, QStyle::SP_MediaStop,
     QT_TRANSLATE_NOOP("PanelButtons", "停止这一轮计时")},
    {u"Breset", QT_TRANSLATE_NOOP("PanelButtons", "复位(&W)"), 184, 184, false, QStyle::SP_MediaSkipBackward,
     QT_TRANSLATE_NOOP("PanelButtons", "读数回到起点，准备下一轮")},
    {u"Brefresh", QT_TRANSLATE_NOOP("PanelButtons", "刷新(&R)"), 240, 240, true, QStyle::SP_BrowserReload,
     QT_TRANSLATE_NOOP("PanelButtons", "重画计时器窗口")},
    {u"Bsetup", QT_TRANSLATE_NOOP("PanelButtons", "设置(&T)"), 297, 297, true, QStyle::SP_FileDialogDetailedView,
     QT_TRANSLATE_NOOP("PanelButtons", "打开设置对话框")},
    {u"Babout", QT_TRANSLATE_NOOP("PanelButtons", " 关于(&A)"), 354, 354, true, QStyle::SP_MessageBoxInformation,
     QT_TRANSLATE_NOOP("PanelButtons", "程序的版本和说明")},
    {u"qp", QT_TRANSLATE_NOOP("PanelButtons", "全屏(&F)"), 412, 411, true, QStyle::SP_TitleBarMaxButton,
     QT_TRANSLATE_NOOP("PanelButtons", "计时器窗口全屏显示，或恢复原样")},
    {u"Bexit", QT_TRANSLATE_NOOP("PanelButtons", " 退出(&X)"), 529, 526, true, QStyle::SP_DialogCloseButton,
     QT_TRANSLATE_NOOP("PanelButtons", "保存并退出程序")},
};

// The letter after the first '&', upper-cased: "复位(&W)" gives 'W'. A caption with no '&', or one
// that ends in '&', gives a null QChar.
QChar AcceleratorOf(const QString& caption) {
  const qsizetype amp = caption.indexOf(u'&');
  return amp >= 0 && amp + 1 < caption.size() ? caption[amp + 1].toUpper() : QChar();
}

}  // namespace

PanelButtons::PanelButtons(Kind kind, QWidget* parent) : office_look::GroupBox(QString(), parent) {
  setObjectName(u"cxGroupBox1"_s);
  setGeometry(8, 8, 593, 81);
  for (int i = 0; i < kCount; ++i) {
    const ButtonLayout& entry = kButtons[i];
    auto* button = new office_look::FlatButton(this);
    button->setObjectName(QString::fromUtf16(entry.name));
    button->setText(tr(entry.caption));
    button->setIconSize({16, 16});
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Every button is 49 by 41 at y 24; only the x differs between the control panel and the timer
    // window's copy.
    button->setGeometry(kind == Kind::ControlPanel ? entry.left : entry.copyLeft, 24, 49, 41);
    button->setEnabled(entry.enabled);
    button->setAccessibleDescription(tr(entry.description));
    buttons_[i] = button;
  }
}

void PanelButtons::showEvent(QShowEvent* event) {
  if (!shown_) {
    shown_ = true;
    setTitle(tr("控制面板(www.lantuo.example)"));
    // One picture each, at the size drawn: the style's icon holds every size
    // it has, a few hundred KiB for the two groups.
    for (int i = 0; i < kCount; ++i)
      buttons_[i]->setIcon(
          style()->standardIcon(kButtons[i].picture).pixmap(buttons_[i]->iconSize(), devicePixelRatioF()));
  }
  office_look::GroupBox::showEvent(event);
}

// The group box takes only the ink's enabled colour, while the buttons take the whole ink; nullopt
// clears both. The cast holds because the constructor makes every button a FlatButton.
void PanelButtons::SetInk(std::optional<office_look::Ink> ink) {
  office_look::GroupBox::SetInk(ink ? std::optional(ink->enabled) : std::nullopt);
  for (QToolButton* button : buttons_) static_cast<office_look::FlatButton*>(button)->SetInk(ink);
}

bool PanelButtons::PressAccelerator(QChar letter) {
  for (QToolButton* button : buttons_) {
    // Buttons are tried in Id order and the first enabled match wins. Start and stop both carry
    // &S, so S presses start while it is enabled, and stop when only stop is.
    if (button->isEnabled() && AcceleratorOf(button->text()) == letter.toUpper()) {
      button->click();
      return true;
    }
  }
  return false;
}
