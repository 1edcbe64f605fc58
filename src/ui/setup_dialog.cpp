/*
 * Builds the timing setup dialog at fixed pixel positions and binds its controls both to the live
 * timer window and to a TimingOptions record. Build creates the widgets, OptionControls pairs each
 * control with a read and an apply function over options_, ReadControls refreshes options_, and
 * Connect wires the controls so that many changes reach the timer read-outs at once and every edit
 * reruns ReadControls. The constructor runs them in that order, since OptionControls needs the
 * widgets and ReadControls needs controls_. OK writes options_ and the language choice to the
 * settings file, merged through contest::CopySegmentOptions with the file's values while a contest
 * is in use; Cancel reapplies the values captured when the dialog was shown.
 */
#include "ui/setup_dialog.h"

#include <QButtonGroup>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

#include "contest/contest_format.h"
#include "designer/alignment.h"
#include "settings/ini_file.h"
#include "settings/settings_schema.h"
#include "ui/error_box.h"
#include "ui/office_look.h"
#include "ui/timer_window.h"

using namespace Qt::StringLiterals;

namespace {

// A framed group placed by absolute geometry; the layout of the whole dialog is in pixels.
QGroupBox* Group(const QString& name, const QString& caption, QRect bounds, QWidget* parent) {
  auto* box = new office_look::GroupBox(caption, parent);
  box->setObjectName(name);
  box->setGeometry(bounds);
  return box;
}

// Only a position is given, so adjustSize sizes the label to its text.
QLabel* Text(const QString& text, QPoint at, QWidget* parent, const QString& name = QString()) {
  auto* label = new QLabel(text, parent);
  if (!name.isEmpty()) label->setObjectName(name);
  label->move(at);
  label->adjustSize();
  return label;
}

SpinField* Spin(const QString& name, QRect bounds, int low, int high, QWidget* parent) {
  auto* field = new SpinField(name, low, high, parent);
  field->setGeometry(bounds);
  return field;
}

// Fits any control whose constructor takes a caption and a parent, as the check boxes, radio
// buttons and push buttons here do.
template <typename Control>
Control* Named(const QString& name, const QString& caption, QRect bounds, QWidget* parent) {
  auto* control = new Control(caption, parent);
  control->setObjectName(name);
  control->setGeometry(bounds);
  return control;
}

// A pair of choices of which exactly one is selected.
std::pair<QRadioButton*, QRadioButton*> Choices(const QString& first, const QString& firstCaption, QPoint firstAt,
                                                const QString& second, const QString& secondCaption, QPoint secondAt,
                                                QSize size, QWidget* parent) {
  // A button group is exclusive by default, so checking one choice unchecks the other; the parent
  // owns the group.
  auto* group = new QButtonGroup(parent);
  auto make = [&](const QString& name, const QString& caption, QPoint at) {
    auto* choice = Named<QRadioButton>(name, caption, QRect(at, size), parent);
    group->addButton(choice);
    return choice;
  };
  auto* a = make(first, firstCaption, firstAt);
  auto* b = make(second, secondCaption, secondAt);
  // The first choice starts checked, so exactly one is selected before any setting is applied.
  a->setChecked(true);
  return {a, b};
}

QLineEdit* Edit(const QString& name, QRect bounds, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setGeometry(bounds);
  return edit;
}

}  // namespace

// Pushes only the standard time and the direction into the main read-out; the warning time fields
// are not read here.
void TFsetup::LoadEndTime() {
  TdxfTimer& main = *Ftimer.dxfTimer1;
  main.SetEndHour(bzh->Value());
  main.SetEndMin(bzm->Value());
  main.SetEndSec(bzs->Value());
  main.SetIncrementStyle(FlatRadioButton1->isChecked() ? isBack : isForward);
}

TFsetup::TFsetup(TFtimer& timerWindow, SoundChannel& sound, QString settingsPath)
    : Ftimer(timerWindow), sound_(sound), settingsPath_(std::move(settingsPath)) {
  office_look::MakeFixedDialog(this, u"Fsetup"_s, tr("设置"), kClientSize, u"宋体"_s, 9);
  setModal(true);
  Build();
  NameControls();
  // controls_ must exist before ReadControls runs, and options_ then mirrors the default controls
  // before any handler is connected.
  controls_ = OptionControls();
  ReadControls();
  Connect();
}

void TFsetup::Build() {
  auto* panel = new office_look::Background(u"dxDockPanel1"_s, this);
  alignment::SetAlign(panel, alClient);

  auto* time = Group(u"FlatGroupBox9"_s, tr("时间设定"), {8, 8, 505, 65}, panel);
  Text(tr("标准时间"), {8, 26}, time);
  Text(tr("报警时间"), {264, 26}, time);
  const int noLimit = 0;
  bzh = Spin(u"bzh"_s, {64, 24, 41, 19}, noLimit, noLimit, time);
  bzm = Spin(u"bzm"_s, {120, 24, 41, 19}, 0, 59, time);
  bzs = Spin(u"bzs"_s, {176, 24, 41, 19}, 0, 59, time);
  bjh = Spin(u"bjh"_s, {320, 24, 41, 19}, noLimit, noLimit, time);
  bjm = Spin(u"bjm"_s, {376, 24, 41, 19}, 0, 59, time);
  bjs = Spin(u"bjs"_s, {432, 24, 41, 19}, 0, 59, time);
  const std::pair<SpinField*, QString> units[] = {{bzh, tr("时")}, {bzm, tr("分")}, {bzs, tr("秒")},
                                                  {bjh, tr("时")}, {bjm, tr("分")}, {bjs, tr("秒")}};
  // Each unit label sits 44 pixels right of its field, past its 41-pixel width: bzh at x 64 puts
  // "时" at x 108.
  for (const auto& [field, unit] : units) Text(unit, {field->x() + 44, 26}, time);

  auto* format = Group(u"FlatGroupBox1"_s, tr("时间格式"), {8, 80, 241, 153}, panel);
  std::tie(FlatRadioButton5, FlatRadioButton6) =
      Choices(u"FlatRadioButton5"_s, tr("液晶字体格式"), {16, 24}, u"FlatRadioButton6"_s, tr("普通字体格式"), {112, 24},
              {121, 17}, format);
  AAText1 = new QLabel(tr("说明:\n    计时器窗口(左上角的窗口)中各项的\n字体, 均可鼠标移至相关控件后右击来修\n"
                          "改, 各控件的位置均可在进入设计模式后\n调整 (在窗口中靠近边缘的位置右击弹出\n菜单进入)!"),
                       format);
  AAText1->setObjectName(u"AAText1"_s);
  AAText1->setGeometry(13, 48, 216, 97);
  AAText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Kept so that SetContest can restore the help text when no contest is in use.
  helpText_ = AAText1->text();

  auto* direction = Group(u"FlatGroupBox3"_s, tr("计时方式"), {264, 80, 121, 57}, panel);
  std::tie(FlatRadioButton1, FlatRadioButton2) =
      Choices(u"FlatRadioButton1"_s, tr("倒计时"), {16, 16}, u"FlatRadioButton2"_s, tr("正计时"), {16, 32}, {97, 17},
              direction);
  auto* warning = Group(u"FlatGroupBox6"_s, tr("报警提示音"), {392, 80, 121, 57}, panel);
  std::tie(FlatRadioButton3, FlatRadioButton4) = Choices(
      u"FlatRadioButton3"_s, tr("连续响"), {16, 16}, u"FlatRadioButton4"_s, tr("响一次"), {16, 32}, {97, 17}, warning);

  auto* other = Group(u"FlatGroupBox2"_s, tr("其他设置"), {264, 144, 249, 89}, panel);
  cs = Named<QCheckBox>(u"cs"_s, tr("启用超时计时"), {8, 16, 97, 17}, other);
  csxz = Named<QCheckBox>(u"csxz"_s, tr("启用超时限制"), {8, 40, 97, 17}, other);
  bjjsh = Spin(u"bjjsh"_s, {113, 36, 41, 19}, noLimit, noLimit, other);
  Label1 = Text(tr("时"), {158, 40}, other, u"Label1"_s);
  Label6 = Text(tr("最长超时时间"), {24, 64}, other, u"Label6"_s);
  bjjsf = Spin(u"bjjsf"_s, {113, 60, 41, 19}, 0, 59, other);
  Label7 = Text(tr("分"), {158, 64}, other, u"Label7"_s);
  bjjsm = Spin(u"bjjsm"_s, {176, 60, 41, 21}, 0, 59, other);
  Label8 = Text(tr("秒"), {221, 64}, other, u"Label8"_s);
  // The limit box and its fields start disabled; csClick and csxzClick enable them as the boxes
  // are ticked.
  csxz->setEnabled(false);
  for (QWidget* w : std::initializer_list<QWidget*>{bjjsh, Label1, Label6, bjjsf, Label7, bjjsm, Label8})
    w->setEnabled(false);

  auto* opacity = Group(u"FlatGroupBox7"_s, tr("计时器窗口透明度(Win98/ME不支持)"), {8, 240, 241, 41}, panel);
  Text(tr("透明度(0-255):"), {16, 18}, opacity);
  tmd = Spin(u"tmd"_s, {104, 16, 121, 19}, 0, 255, opacity);

  auto* frame = Group(u"FlatGroupBox8"_s, tr("计时器窗口边框"), {264, 240, 249, 41}, panel);
  std::tie(FlatRadioButton7, FlatRadioButton8) = Choices(u"FlatRadioButton7"_s, tr("需要"), {16, 16},
                                                         u"FlatRadioButton8"_s, tr("不要"), {80, 16}, {57, 17}, frame);

  auto* sounds = Group(u"FlatGroupBox4"_s, tr("提示音选择"), {8, 288, 505, 89}, panel);
  // Each row holds the caption, the field's and the button's object names, where to store the
  // field, and its top y.
  const std::tuple<QString, const char16_t*, const char16_t*, QLineEdit**, int> soundRows[] = {
      {tr("报警提示音", "the row of the sounds"), u"FlatEdit1", u"FlatButton2", &FlatEdit1, 18},
      {tr("时间到提示音"), u"FlatEdit2", u"FlatButton3", &FlatEdit2, 40},
      {tr("超时结束提示音"), u"FlatEdit3", u"FlatButton4", &FlatEdit3, 62},
  };
  for (const auto& [caption, edit, button, field, top] : soundRows) {
    auto* label = new QLabel(caption, sounds);
    label->setGeometry(4, top, 88, 18);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    *field = Edit(QString::fromUtf16(edit), {96, top, 377, 18}, sounds);
    auto* pick = Named<QPushButton>(QString::fromUtf16(button), u"..."_s, {480, top, 20, 20}, sounds);
    pick->setToolTip(tr("选择声音"));
    // The field itself is captured, since the row array and its pointer-to-pointer end with Build.
    QLineEdit* target = *field;
    connect(pick, &QPushButton::clicked, this, [this, target] { PickSoundInto(target); });
  }

  auto* texts = Group(u"FlatGroupBox5"_s, tr("提示文字设置"), {8, 384, 505, 89}, panel);
  const std::tuple<QString, const char16_t*, QLineEdit**, int> textRows[] = {
      {tr("报警提示文字"), u"bjtsz", &bjtsz, 18},
      {tr("时间到提示文字"), u"sjdtsz", &sjdtsz, 40},
      {tr("超时结束提示字"), u"csjsz", &csjsz, 62},
  };
  for (const auto& [caption, name, field, top] : textRows) {
    auto* label = new QLabel(caption, texts);
    label->setGeometry(4, top, 88, 18);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    *field = Edit(QString::fromUtf16(name), {96, top, 401, 18}, texts);
  }

  bcbj = Named<QCheckBox>(u"bcbj"_s, tr("系统退出时保存窗体布局及格式"), {8, 480, 225, 17}, panel);
  // 界面语言: the windows are made once, in the language of the start, so a
  // new choice is taken at the next. On the row of OK and Cancel after the
  // keep-layout box's caption, in either language; the note under its label,
  // the row having no room beside it.
  const int languageLeft = bcbj->x() + bcbj->sizeHint().width() + 8;
  jmyyLabel = Text(tr("界面语言"), {languageLeft, 481}, panel, u"jmyyLabel"_s);
  jmyy = new QComboBox(panel);
  jmyy->setObjectName(u"jmyy"_s);
  jmyy->addItem(tr("跟随系统"), static_cast<int>(settings::LanguageChoice::System));
  jmyy->addItem(tr("中文"), static_cast<int>(settings::LanguageChoice::Chinese));
  jmyy->addItem(u"English"_s, static_cast<int>(settings::LanguageChoice::English));
  // The combo box starts 5 pixels right of its label's right edge, whatever that label's width.
  jmyy->setGeometry(jmyyLabel->geometry().right() + 5, 480, 72, 19);
  jmyyNote = Text(tr("重新启动后生效"), {languageLeft, 496}, panel, u"jmyyNote"_s);
  button1 = Named<QPushButton>(u"button1"_s, tr("确　认"), {360, 480, 73, 25}, panel);
  FlatButton1 = Named<QPushButton>(u"FlatButton1"_s, tr("取　消"), {440, 480, 73, 25}, panel);
  // No button takes Enter: a dialog would make the first "..." its default,
  // and Enter in a text field would open the sound picker.
  for (QPushButton* button : panel->findChildren<QPushButton*>()) button->setAutoDefault(false);
  FlatRadioButton5->setFocus();
}

void TFsetup::Connect() {
  TdxfTimer& main = *Ftimer.dxfTimer1;
  const std::pair<SpinField*, void (TdxfTimer::*)(int)> endParts[] = {
      {bzh, &TdxfTimer::SetEndHour}, {bzm, &TdxfTimer::SetEndMin}, {bzs, &TdxfTimer::SetEndSec}};
  for (auto [field, setPart] : endParts) {
    // Each standard-time part reaches the main read-out as it is typed, then the direction is set
    // again in case the end moved away from zero.
    connect(field, &QLineEdit::textChanged, this, [this, &main, field, setPart] {
      (main.*setPart)(field->Value());
      FollowDirection();
    });
  }
  // Both read-outs always take the same display style.
  auto readoutStyle = [this](TdxfTimerStyle style) {
    Ftimer.dxfTimer1->SetDisplayStyle(style);
    Ftimer.dxfTimer2->SetDisplayStyle(style);
  };
  connect(FlatRadioButton5, &QRadioButton::clicked, this, [readoutStyle] { readoutStyle(tsIndicator); });
  connect(FlatRadioButton6, &QRadioButton::clicked, this, [readoutStyle] { readoutStyle(tsText); });
  connect(FlatRadioButton1, &QRadioButton::clicked, this, [&main] { main.SetIncrementStyle(isBack); });
  connect(FlatRadioButton2, &QRadioButton::clicked, this, [&main] { main.SetIncrementStyle(isForward); });
  connect(FlatRadioButton7, &QRadioButton::clicked, this, [this] { Ftimer.SetFramed(true); });
  connect(FlatRadioButton8, &QRadioButton::clicked, this, [this] { Ftimer.SetFramed(false); });
  // The value typed is limited at once, before the field is left.
  connect(tmd, &QLineEdit::textChanged, this, [this] { Ftimer.SetAlphaBlendValue(tmd->Value()); });
  connect(cs, &QCheckBox::toggled, this, &TFsetup::csClick);
  connect(csxz, &QCheckBox::toggled, this, &TFsetup::csxzClick);
  connect(button1, &QPushButton::clicked, this, &TFsetup::button1Click);
  connect(FlatButton1, &QPushButton::clicked, this, &TFsetup::FlatButton1Click);

  // Every control keeps the options up to date for their readers.
  const QWidget* panel = findChild<QWidget*>(u"dxDockPanel1"_s, Qt::FindDirectChildrenOnly);
  for (QLineEdit* edit : panel->findChildren<QLineEdit*>())
    connect(edit, &QLineEdit::textChanged, this, &TFsetup::ReadControls);
  for (QAbstractButton* b : panel->findChildren<QAbstractButton*>())
    if (b->isCheckable()) connect(b, &QAbstractButton::toggled, this, &TFsetup::ReadControls);
}

// Each OptionControl pairs a read, control to options, with an apply, options to control; applying
// a choice goes through Select so that the timer follows as on a click.
std::vector<TFsetup::OptionControl> TFsetup::OptionControls() {
  using O = TimingOptions;
  auto spin = [](SpinField* field, int O::*value) {
    return OptionControl{[=](O& o) { o.*value = field->Value(); }, [=](const O& o) { field->SetValue(o.*value); }};
  };
  auto text = [](QLineEdit* field, QString O::*value) {
    return OptionControl{[=](O& o) { o.*value = field->text(); }, [=](const O& o) { field->setText(o.*value); }};
  };
  // A box runs its handler only when its state changes.
  auto box = [](QCheckBox* field, bool O::*value) {
    return OptionControl{[=](O& o) { o.*value = field->isChecked(); },
                         [=](const O& o) { field->setChecked(o.*value); }};
  };
  // The member type is deduced, so the same factory serves the enumerated choices and the frame's
  // true/false.
  auto choice = [](QRadioButton* first, QRadioButton* second, auto O::*value, auto firstValue, auto secondValue) {
    return OptionControl{[=](O& o) { o.*value = first->isChecked() ? firstValue : secondValue; },
                         [=](const O& o) { Select(o.*value == firstValue ? first : second); }};
  };
  // In the order of the start-up, which the handlers' effects depend on.
  return {
      choice(FlatRadioButton5, FlatRadioButton6, &O::timeformat, O::LiquidCrystal, O::PlainText),
      choice(FlatRadioButton1, FlatRadioButton2, &O::jsfs, O::Countdown, O::CountUp),
      choice(FlatRadioButton3, FlatRadioButton4, &O::jsyfs, O::Continuous, O::Once),
      box(cs, &O::cs),
      box(csxz, &O::csxz),
      spin(bjjsh, &O::bjjsh),
      spin(bjjsf, &O::bjjsf),
      spin(bjjsm, &O::bjjsm),
      spin(tmd, &O::tmd),
      choice(FlatRadioButton7, FlatRadioButton8, &O::bk, true, false),
      text(FlatEdit1, &O::sound1),
      text(FlatEdit2, &O::sound2),
      text(FlatEdit3, &O::sound3),
      text(bjtsz, &O::bjtsz),
      text(sjdtsz, &O::sjdtsz),
      text(csjsz, &O::csjsz),
      spin(bzh, &O::bzh),
      spin(bzm, &O::bzm),
      spin(bzs, &O::bzs),
      spin(bjh, &O::bjh),
      spin(bjm, &O::bjm),
      spin(bjs, &O::bjs),
  };
}

void TFsetup::ReadControls() {
  // Reads every control in controls_ order into options_, overwriting all of its bound members.
  for (const OptionControl& control : controls_) control.read(options_);
  // The keep-layout box, set by the start-up on its own.
  options_.bcbj = bcbj->isChecked();
}

void TFsetup::Select(QRadioButton* choice) {
  // Nothing is emitted when already checked, so the choice's handler does not run again.
  if (choice->isChecked()) return;
  choice->setChecked(true);
  // setChecked does not emit clicked, and only clicked is connected to the timer, so it is emitted
  // by hand.
  emit choice->clicked(true);
}

void TFsetup::Apply(const TimingOptions& values) {
  // Applies in controls_ order, with the effects of each handler on the read-outs that the order
  // carries.
  for (const OptionControl& control : controls_) control.apply(values);
}

void TFsetup::FollowDirection() {
  // A standard time that passed through 0:0:0 left the read-out counting up
  // (no end, no countdown); once there is an end again it counts the way the
  // dialog shows.
  TdxfTimer& main = *Ftimer.dxfTimer1;
  // With an end total of zero the direction is left as it is; any positive total restores the
  // shown one.
  if (main.EndTotal() > 0) main.SetIncrementStyle(FlatRadioButton1->isChecked() ? isBack : isForward);
}

settings::LanguageChoice TFsetup::LanguageChoice() const {
  // Each item's data holds the enumerator as an int, set in Build.
  return static_cast<settings::LanguageChoice>(jmyy->currentData().toInt());
}

void TFsetup::showEvent(QShowEvent* event) {
  // Taken on every show, so Cancel returns the controls to their state at the start of this visit.
  shownWith_ = options_;
  // What the file holds: a choice left by Cancel or the close box is not.
  const settings::LanguageChoice stored = settings::ReadLanguageChoice(IniFile(settingsPath_));
  // When the stored value matches no item, findData gives -1 and the combo box shows no selection.
  jmyy->setCurrentIndex(jmyy->findData(static_cast<int>(stored)));
  // Fitted before the base event, so the first frame shown already has its final size.
  if (screen()) FitInto(screen()->availableGeometry());
  QDialog::showEvent(event);
}

void TFsetup::FitInto(const QRect& available) {
  // The frame is known once the window manager has put it on; before, a
  // title bar and borders of the usual size are assumed.
  const QSize frame = frameGeometry().size() - size();
  // For example, an available area of 1024×700 with the assumed border gives room 1016×660.
  const QSize border = frame.isEmpty() ? QSize(8, 40) : frame;
  const QSize room = available.size() - border;
  const QSize designed = kClientSize;
  // scroll_ makes this run at most once; a dialog that fits keeps its designed layout.
  if (scroll_ || (designed.width() <= room.width() && designed.height() <= room.height())) return;

  // OK, Cancel and the keep-layout box move into a strip of their own, the
  // rest scrolls above it: every option is reachable, and so is leaving.
  auto* panel = findChild<QWidget*>(u"dxDockPanel1"_s, Qt::FindDirectChildrenOnly);
  // The bottom row was placed at y 480 in Build, which is where the strip cut falls.
  constexpr int kStrip = 41, kStripTop = 480;
  alignment::SetAlign(panel, alNone);
  auto* area = new QScrollArea(this);
  area->setObjectName(u"scroll"_s);
  area->setFrameShape(QFrame::NoFrame);
  // The panel is cut 4 pixels above the bottom row, so the moved row is not also scrolled.
  panel->setFixedSize(designed.width(), kStripTop - 4);
  area->setWidget(panel);
  auto* strip = new office_look::Background(u"strip"_s, this);
  for (QWidget* w : std::initializer_list<QWidget*>{bcbj, jmyyLabel, jmyy, jmyyNote, button1, FlatButton1}) {
    const QPoint at = w->pos();
    w->setParent(strip);
    // Each row control keeps its x and shifts up: bcbj at y 480 lands at 8, the note at 496 at 24.
    w->move(at.x(), at.y() - kStripTop + 8);
    // A widget given a new parent is hidden, so each one is shown again.
    w->show();
  }
  const int bar = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area->verticalScrollBar());
  // The scroll bar's width is added so that a vertical bar does not force a horizontal one.
  const int width = std::min(designed.width() + bar, room.width());
  // Sideways only when even the width is short.
  if (width == designed.width() + bar) area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // At least 101 pixels high, 60 above the strip; with room 660 and a taller design, the area gets
  // 619 and the strip 41.
  const int height = std::max(kStrip + 60, std::min(designed.height(), room.height()));
  setFixedSize(width, height);
  area->setGeometry(0, 0, width, height - kStrip);
  strip->setGeometry(0, height - kStrip, width, kStrip);
  // The buttons keep their distance from the right edge.
  for (QWidget* w : std::initializer_list<QWidget*>{button1, FlatButton1})
    w->move(w->x() - (designed.width() - width), w->y());
  scroll_ = area;
}

// Only the limit box follows the overtime box; the limit fields follow the limit box in csxzClick.
void TFsetup::csClick() { csxz->setEnabled(cs->isChecked()); }

void TFsetup::csxzClick() {
  for (QWidget* w : std::initializer_list<QWidget*>{Label6, Label7, Label8, Label1, bjjsh, bjjsf, bjjsm})
    w->setEnabled(csxz->isChecked());
}

QFileDialog* TFsetup::SoundPicker() {
  // Made when first needed: it watches folders with a thread of its own.
  if (!OpenDialog1) {
    // Owned by the setup dialog and reused for each later pick.
    OpenDialog1 = new QFileDialog(this, tr("选择声音"));
    OpenDialog1->setObjectName(u"OpenDialog1"_s);
    OpenDialog1->setOption(QFileDialog::DontUseNativeDialog);
    OpenDialog1->setNameFilters({u"Wave files(*.wav)"_s, u"Midi files(*.mid)"_s, u"All files(*.*)"_s});
    OpenDialog1->setDefaultSuffix(u"wav"_s);
    OpenDialog1->setFileMode(QFileDialog::ExistingFile);
  }
  return OpenDialog1;
}

void TFsetup::PickSoundInto(QLineEdit* field) {
  // One dialog for the three fields: it offers the file chosen last again.
  QFileDialog* picker = SoundPicker();
  // exec blocks until the picker closes; the field changes only on OK with a file chosen.
  if (picker->exec() == QDialog::Accepted && !picker->selectedFiles().isEmpty())
    field->setText(picker->selectedFiles().front());
}

void TFsetup::SetContest(const QString& formatName) {
  contest_ = formatName;
  // Wrapped only for the contest text; the help text carries its own line breaks.
  AAText1->setWordWrap(ContestInUse());
  AAText1->setText(ContestInUse()
                       ? tr("说明:\n    赛程「%1」在使用中：标准时间、报警时间、计时方式、超时设置、时间到和超时结束的"
                            "提示文字与提示音由当前环节设定。这里的改动只用于当前环节，确认不会保存它们。")
                             .arg(formatName)
                       : helpText_);
}

void TFsetup::button1Click() {
  IniFile ini(settingsPath_);
  TimingOptions written = options_;
  if (ContestInUse()) {
    TimingOptions stored = options_;
    // stored starts as options_ before the file's values are read into it.
    settings::ReadInfo(ini, stored);
    contest::CopySegmentOptions(stored, written);
  }
  // The language is written only when changed: the file of one who never
  // chose keeps no key for it.
  const bool languageChanged = LanguageChoice() != settings::ReadLanguageChoice(ini);
  if (!settings::WriteInfo(ini, written) ||
      (languageChanged && !settings::WriteLanguageChoice(ini, LanguageChoice()))) {
    // On a failed write the error is shown and the dialog stays open.
    error_box::Show(this, ini.Error());
    return;
  }
  // The warning sound is reopened only when its field is not blank; a failure keeps the dialog
  // open, though the settings are already written.
  if (!FlatEdit1->text().trimmed().isEmpty()) {
    sound_.Close();
    QString error;
    if (!sound_.Open(FlatEdit1->text(), error)) {
      error_box::Show(this, CueSoundError(error, CueSound::Warning));
      return;
    }
  }
  // The read-out's direction is set again before closing, for an end time changed in this visit.
  FollowDirection();
  accept();
}

void TFsetup::FlatButton1Click() {
  // Every control as it was when the dialog opened first: the start-up
  // leaves a choice whose key is not stored as it finds it, and that must
  // not be one made during this visit.
  if (shownWith_) Apply(*shownWith_);
  // The start-up callback runs after the snapshot is applied, then the dialog closes as rejected.
  if (startUp_) startUp_();
  reject();
}
