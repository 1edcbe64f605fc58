/*
 * Edits one contest format in a dialog with a form tab and a JSON text tab. format_ is the working
 * copy: ShowForm and ShowSegment copy it into the widgets, and TakeForm and TakeSegment read the
 * widgets back into it and return the first error found. shown_ is the segment whose cues fill the
 * cue table; only that segment's cues are read back, so TakeForm has to run before shown_ moves.
 * Switching tabs converts through WriteFormat and ParseFormat, and accept parses the final bytes
 * once more, keeping result_ only when they read.
 */
#include "ui/format_editor.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A cue's time counts from the start or back from the end.
QString After() { return FormatEditor::tr("开始后"); }
QString Before() { return FormatEditor::tr("结束前"); }

// A checkbox cell: its flags leave out editing, so only the check state changes.
QTableWidgetItem* Check(bool on) {
  auto* item = new QTableWidgetItem;
  item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  return item;
}

// A cell with no item reads as empty; text is trimmed so stray spaces do not spoil a time.
QString Cell(const QTableWidget* table, int row, int column) {
  const QTableWidgetItem* item = table->item(row, column);
  return item ? item->text().trimmed() : QString();
}

bool Checked(const QTableWidget* table, int row, int column) {
  const QTableWidgetItem* item = table->item(row, column);
  return item && item->checkState() == Qt::Checked;
}

// Reads a combo box set as the cell's widget; a cell without one reads as empty.
QString Combo(const QTableWidget* table, int row, int column) {
  const auto* box = qobject_cast<const QComboBox*>(table->cellWidget(row, column));
  return box ? box->currentText().trimmed() : QString();
}

// Columns size to their contents, the last one stretching; one whole row is selected at a time.
QTableWidget* Table(const QStringList& columns, QWidget* parent) {
  auto* table = new QTableWidget(0, static_cast<int>(columns.size()), parent);
  table->setHorizontalHeaderLabels(columns);
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table->horizontalHeader()->setStretchLastSection(true);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  return table;
}

}  // namespace

FormatEditor::FormatEditor(const QByteArray& bytes, const QString& fileName,
                           std::optional<contest::LoadedFormat> loaded, QWidget* parent)
    : QDialog(parent), fileName_(fileName), loaded_(std::move(loaded)) {
  setObjectName(u"FormatEditor"_s);
  setWindowTitle(tr("编辑赛程 - %1").arg(fileName));
  tabs = new QTabWidget(this);

  auto* form = new QWidget(tabs);
  name = new QLineEdit(form);
  segments = Table({tr("名称"), tr("发言人"), tr("时间"), tr("正计时"), tr("超时计时"), tr("最长超时")}, form);
  cues = Table({tr("时刻"), tr("时间"), tr("文字"), tr("声音"), tr("颜色"), tr("每秒重复"), tr("响铃次数")}, form);
  addSegment = new QPushButton(tr("添加环节"), form);
  removeSegment = new QPushButton(tr("删除环节"), form);
  addCue = new QPushButton(tr("添加提示"), form);
  removeCue = new QPushButton(tr("删除提示"), form);
  sides = new QGroupBox(tr("自由辩论：双方各自计时"), form);
  sides->setCheckable(true);
  auto* sidesLayout = new QFormLayout(sides);
  // Side 0 is the row labelled 一方 and side 1 the row labelled 另一方; the same indexes are used in
  // TwoSides names and budgets.
  for (int side : {0, 1}) {
    sideNames[side] = new QLineEdit(sides);
    budgets[side] = new QLineEdit(sides);
    auto* row = new QHBoxLayout;
    row->addWidget(sideNames[side], 2);
    row->addWidget(new QLabel(tr("时间"), sides));
    row->addWidget(budgets[side], 1);
    sidesLayout->addRow(side == 0 ? tr("一方") : tr("另一方"), row);
  }
  first = new QComboBox(sides);
  first->addItems({tr("一方"), tr("另一方")});
  cap = new QLineEdit(sides);
  cap->setPlaceholderText(tr("不限"));
  sidesLayout->addRow(tr("先发言"), first);
  sidesLayout->addRow(tr("每次发言最长"), cap);

  auto* formLayout = new QVBoxLayout(form);
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(new QLabel(tr("赛程名称"), form));
  nameRow->addWidget(name, 1);
  formLayout->addLayout(nameRow);
  formLayout->addWidget(segments, 3);
  auto* segmentButtons = new QHBoxLayout;
  segmentButtons->addWidget(addSegment);
  segmentButtons->addWidget(removeSegment);
  segmentButtons->addStretch(1);
  formLayout->addLayout(segmentButtons);
  formLayout->addWidget(new QLabel(tr("所选环节的提示（时间在开始后或结束前；自由辩论为每方剩余时间）"), form));
  formLayout->addWidget(cues, 2);
  auto* cueButtons = new QHBoxLayout;
  cueButtons->addWidget(addCue);
  cueButtons->addWidget(removeCue);
  cueButtons->addStretch(1);
  formLayout->addLayout(cueButtons);
  formLayout->addWidget(sides);
  tabs->addTab(form, tr("表单"));

  text = new QPlainTextEdit(QString::fromUtf8(bytes), tabs);
  text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  tabs->addTab(text, u"JSON"_s);

  fault = new QLabel(this);
  fault->setWordWrap(true);
  fault->setStyleSheet(u"color: #a8161b"_s);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  deleteButton = buttons->addButton(tr("删除(&D)"), QDialogButtonBox::DestructiveRole);
  deleteButton->setAutoDefault(false);
  // Deleting needs the file the text came from, so it is enabled only when a loaded format was
  // given.
  deleteButton->setEnabled(loaded_.has_value());
  connect(buttons, &QDialogButtonBox::accepted, this, &FormatEditor::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &FormatEditor::reject);
  // What a screen reader says of each control.
  // A tab is described by its tool tip.
  tabs->setTabToolTip(0, tr("在表单中编辑环节、提示和自由辩论"));
  tabs->setTabToolTip(1, tr("直接编辑赛程文件的 JSON 文本"));
  // The tab bar's scroll arrows are its tool-button children.
  for (QToolButton* scroll : tabs->tabBar()->findChildren<QToolButton*>())
    scroll->setAccessibleDescription(tr("显示其余的标签页"));
  for (QTableWidget* table : {segments, cues}) {
    table->findChild<QAbstractButton*>()->setAccessibleName(tr("全选"));
    table->findChild<QAbstractButton*>()->setAccessibleDescription(tr("选中表格中的所有行"));
  }
  name->setAccessibleName(tr("赛程名称"));
  name->setAccessibleDescription(tr("赛程列表中显示的名称"));
  segments->setAccessibleName(tr("环节"));
  segments->setAccessibleDescription(tr("每个环节一行：名称、发言人、时间、是否正计时、是否超时计时、最长超时"));
  cues->setAccessibleName(tr("提示"));
  cues->setAccessibleDescription(tr("所选环节的提示，每条一行：时刻、时间、文字、声音、颜色、每秒重复、响铃次数"));
  addSegment->setAccessibleName(tr("添加环节"));
  addSegment->setAccessibleDescription(tr("在所选环节之后添加一个环节"));
  removeSegment->setAccessibleName(tr("删除环节"));
  removeSegment->setAccessibleDescription(tr("删除所选的环节"));
  addCue->setAccessibleName(tr("添加提示"));
  addCue->setAccessibleDescription(tr("为所选环节添加一条提示"));
  removeCue->setAccessibleName(tr("删除提示"));
  removeCue->setAccessibleDescription(tr("删除所选的提示"));
  sides->setAccessibleName(tr("自由辩论"));
  sides->setAccessibleDescription(tr("勾选时所选环节为自由辩论，双方各自计时"));
  for (int side : {0, 1}) {
    const QString who = side == 0 ? tr("一方") : tr("另一方");
    sideNames[side]->setAccessibleName(tr("%1的名称").arg(who));
    sideNames[side]->setAccessibleDescription(tr("自由辩论中%1的名称，如 正方").arg(who));
    budgets[side]->setAccessibleName(tr("%1的时间").arg(who));
    budgets[side]->setAccessibleDescription(tr("自由辩论中%1的总时间，如 4:00").arg(who));
  }
  first->setAccessibleName(tr("先发言"));
  first->setAccessibleDescription(tr("自由辩论中先发言的一方"));
  cap->setAccessibleName(tr("每次发言最长"));
  cap->setAccessibleDescription(tr("自由辩论中一次发言最长的时间，留空为不限"));
  text->setAccessibleName(tr("赛程文件"));
  text->setAccessibleDescription(tr("赛程文件的 JSON 文本"));
  buttons->button(QDialogButtonBox::Ok)->setAccessibleDescription(tr("检查并保存赛程"));
  buttons->button(QDialogButtonBox::Cancel)->setAccessibleDescription(tr("不保存，关闭窗口"));
  deleteButton->setAccessibleName(tr("删除赛程"));
  deleteButton->setAccessibleDescription(tr("删除这个赛程文件；内置的赛程不能删除"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs, 1);
  layout->addWidget(fault);
  layout->addWidget(buttons);
  resize(760, 640);

  // A shipped format is not asked about: DeleteFormat's result goes straight to the fault line,
  // empty when it succeeds. Otherwise the user confirms, and a deleted format closes the dialog
  // through reject with deleted_ set.
  connect(deleteButton, &QPushButton::clicked, this, [this] {
    QString error;
    if (loaded_->shipped) return fault->setText(contest::DeleteFormat(*loaded_, error) ? QString() : error);
    if (QMessageBox::question(this, tr("删除赛程"), tr("删除赛程“%1”（%2）？").arg(loaded_->format.name, fileName_),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
      return;
    if (!contest::DeleteFormat(*loaded_, error)) return fault->setText(error);
    deleted_ = true;
    reject();
  });
  // A move within the same row, or to the row already shown, needs nothing. Otherwise TakeForm
  // runs while shown_ still names the old segment, so its cues are saved before ShowSegment loads
  // the new row's cues.
  connect(segments, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous) {
    if (row == previous || row == shown_) return;
    const QString error = TakeForm();
    fault->setText(error);
    ShowSegment(row);
  });
  // Edits are taken first so the rebuild in ShowForm does not lose them; the new segment gets 180
  // seconds and becomes the shown one.
  connect(addSegment, &QPushButton::clicked, this, [this] {
    fault->setText(TakeForm());
    contest::Segment segment;
    segment.name = tr("新环节");
    segment.standard = 180;
    format_.segments.push_back(segment);
    shown_ = static_cast<int>(format_.segments.size()) - 1;
    ShowForm();
  });
  // shown_ is clamped after the erase: removing index 2 of three shows index 1, and removing the
  // only segment leaves -1, which makes ShowSegment disable the cue controls.
  connect(removeSegment, &QPushButton::clicked, this, [this] {
    fault->setText(TakeForm());
    if (shown_ < 0 || static_cast<size_t>(shown_) >= format_.segments.size()) return;
    format_.segments.erase(format_.segments.begin() + shown_);
    shown_ = std::min(shown_, static_cast<int>(format_.segments.size()) - 1);
    ShowForm();
  });
  // Only a table row is added; the cue enters format_ at the next TakeSegment. standard is passed
  // so its time is shown the way AddCueRow counts it.
  connect(addCue, &QPushButton::clicked, this, [this] {
    if (shown_ < 0) return;
    const contest::Segment& s = format_.segments[static_cast<size_t>(shown_)];
    // A new cue says nothing and plays nothing until the user fills it in.
    AddCueRow({0, {}, {}, false, {}, !sides->isChecked()}, s.standard, sides->isChecked());
  });
  connect(removeCue, &QPushButton::clicked, this, [this] {
    if (cues->currentRow() >= 0) cues->removeRow(cues->currentRow());
  });
  // Edits are taken before the change. The cues are cleared because their times mean something
  // else in the other kind, per-side remaining time against time from start or end. timeUpText is
  // swapped only while it is still the default text, so a user's own text survives the switch.
  connect(sides, &QGroupBox::toggled, this, [this](bool on) {
    if (shown_ < 0) return;
    fault->setText(TakeForm());
    contest::Segment& s = format_.segments[static_cast<size_t>(shown_)];
    // The parser's text for the kind of segment it becomes.
    const contest::Segment plain;
    if (on && !s.sides) {
      s.sides = TwoSides{};
      // Named in the interface's language: the user's own names from then on.
      s.sides->names = {tr("正方"), tr("反方")};
      s.cues.clear();
      if (s.timeUpText == plain.timeUpText) s.timeUpText = u"双方时间到"_s;
    } else if (!on && s.sides) {
      s.sides.reset();
      s.cues.clear();
      if (s.timeUpText == u"双方时间到"_s) s.timeUpText = plain.timeUpText;
    }
    ShowForm();
  });
  connect(tabs, &QTabWidget::currentChanged, this, &FormatEditor::TabChanged);

  // A text that reads opens in the form; one that does not, as text with its fault.
  contest::ReadResult read = contest::ParseFormat(bytes, fileName_);
  // A text that does not parse opens on the JSON tab. Signals are blocked so TabChanged does not
  // take an empty form, and tab_ is set by hand.
  if (read.format) {
    format_ = std::move(*read.format);
    shown_ = 0;
    ShowForm();
  } else {
    fault->setText(read.error);
    const QSignalBlocker blocker(tabs);
    tabs->setCurrentIndex(1);
    tab_ = 1;
  }
}

// Appends one cue row. For a 自由辩论 cue the time is per-side remaining time: the start/end box is
// fixed at 结束前 and disabled, and the repeat and bell cells are greyed out.
void FormatEditor::AddCueRow(const TurnCue& cue, long long standard, bool onSides) {
  const int row = cues->rowCount();
  cues->insertRow(row);
  auto* from = new QComboBox(cues);
  from->addItems({After(), Before()});
  from->setCurrentIndex(cue.fromStart && !onSides ? 0 : 1);
  from->setEnabled(!onSides);
  from->setAccessibleName(tr("提示的时刻"));
  from->setAccessibleDescription(tr("提示的时间从开始后还是结束前算起"));
  cues->setCellWidget(row, kFrom, from);
  // A cue counted from the end is shown as time before the end: with a standard of 180 and at 150,
  // the cell shows 30 seconds.
  const long long shown = onSides || cue.fromStart ? cue.at : standard - cue.at;
  cues->setItem(row, kTime, new QTableWidgetItem(contest::TimeText(shown)));
  cues->setItem(row, kText, new QTableWidgetItem(cue.text));
  cues->setItem(row, kSound, new QTableWidgetItem(cue.sound));
  auto* colour = new QComboBox(cues);
  colour->setEditable(true);
  // Editable so any colour name can be typed; the empty entry means no colour.
  colour->addItems({QString(), u"green"_s, u"amber"_s, u"red"_s});
  colour->setCurrentText(cue.colour);
  colour->setAccessibleName(tr("提示的颜色"));
  colour->setAccessibleDescription(tr("提示时计时器显示的颜色：green、amber、red，或留空"));
  cues->setCellWidget(row, kColour, colour);
  cues->setItem(row, kRepeat, Check(cue.everySecond));
  cues->setItem(row, kBells, new QTableWidgetItem(QString::number(cue.bells)));
  if (onSides) {
    cues->item(row, kRepeat)->setFlags(Qt::NoItemFlags);
    cues->item(row, kBells)->setFlags(Qt::NoItemFlags);
  }
}

// Rebuilds every segment row from format_. Blocking the table's signals keeps setCurrentCell from
// running the currentCellChanged handler, which would take the half-built table back into format_.
void FormatEditor::ShowForm() {
  const QSignalBlocker blockTable(segments);
  name->setText(format_.name);
  segments->setRowCount(static_cast<int>(format_.segments.size()));
  for (int row = 0; row < segments->rowCount(); ++row) {
    const contest::Segment& s = format_.segments[static_cast<size_t>(row)];
    segments->setItem(row, kName, new QTableWidgetItem(s.name));
    segments->setItem(row, kSpeaker, new QTableWidgetItem(s.speaker));
    auto* standard = new QTableWidgetItem(contest::TimeText(s.standard));
    // A 自由辩论 lasts as long as its sides' times together.
    if (s.sides) standard->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    segments->setItem(row, kStandard, standard);
    segments->setItem(row, kCountUp, Check(s.countUp));
    segments->setItem(row, kOvertime, Check(s.overtime));
    segments->setItem(row, kOvertimeLimit,
                      new QTableWidgetItem(s.overtimeLimit > 0 ? contest::TimeText(s.overtimeLimit) : QString()));
  }
  // shown_ is clamped to the rows present; an empty list gives -1, and a -1 with rows present
  // becomes 0.
  shown_ = std::min(shown_, segments->rowCount() - 1);
  if (shown_ < 0 && segments->rowCount() > 0) shown_ = 0;
  if (shown_ >= 0) segments->setCurrentCell(shown_, kName);
  ShowSegment(shown_);
}

// shown_ changes here, so any pending cue edits must have been taken already. An index outside the
// segments disables the cue and side controls and leaves the cue table empty.
void FormatEditor::ShowSegment(int index) {
  shown_ = index;
  cues->setRowCount(0);
  const bool some = index >= 0 && static_cast<size_t>(index) < format_.segments.size();
  for (QWidget* w : std::initializer_list<QWidget*>{cues, addCue, removeCue, sides, removeSegment}) w->setEnabled(some);
  if (!some) return;
  const contest::Segment& s = format_.segments[static_cast<size_t>(index)];
  {
    // Without the blocker, setChecked would fire the toggled handler, which clears the cues being
    // shown.
    const QSignalBlocker blocker(sides);
    sides->setChecked(s.sides.has_value());
  }
  // A segment without sides shows the default TwoSides values, so the side fields are never left
  // holding the previous segment's.
  const TwoSides shownSides = s.sides.value_or(TwoSides{});
  for (int side : {0, 1}) {
    sideNames[side]->setText(shownSides.names[static_cast<size_t>(side)]);
    budgets[side]->setText(contest::TimeText(shownSides.budgets[static_cast<size_t>(side)]));
  }
  first->setCurrentIndex(shownSides.first);
  cap->setText(shownSides.cap > 0 ? contest::TimeText(shownSides.cap) : QString());
  // A 自由辩论 shows its sides' cues, any other segment its own.
  for (const TurnCue& cue : s.sides ? s.sides->cues : s.cues) AddCueRow(cue, s.standard, s.sides.has_value());
}

// Reads the name and segment table into format_, then the shown segment's cues. The row count
// matches format_ because ShowForm set it, so the resize only confirms the size. A time that does
// not parse leaves the old value in place. Only the first error is kept, and a table error comes
// before a cue error.
QString FormatEditor::TakeForm() {
  format_.name = name->text();
  QString error;
  auto time = [&error](const QString& text, const QString& where) {
    const std::optional<long long> seconds = contest::ParseTime(text);
    if (!seconds && error.isEmpty()) error = tr("%1不是一个时间（分:秒，或时:分:秒）").arg(where);
    return seconds;
  };
  format_.segments.resize(static_cast<size_t>(segments->rowCount()));
  for (int row = 0; row < segments->rowCount(); ++row) {
    contest::Segment& s = format_.segments[static_cast<size_t>(row)];
    s.name = Cell(segments, row, kName);
    s.speaker = Cell(segments, row, kSpeaker);
    // A 自由辩论 standard is not read from its read-only cell; TakeSegment derives it.
    if (!s.sides)
      if (const auto standard = time(Cell(segments, row, kStandard), tr("第 %1 个环节的时间").arg(row + 1)))
        s.standard = *standard;
    s.countUp = Checked(segments, row, kCountUp);
    s.overtime = Checked(segments, row, kOvertime);
    const QString limit = Cell(segments, row, kOvertimeLimit);
    // An empty cell means no limit, stored as 0, which ShowForm shows as empty again.
    if (limit.isEmpty())
      s.overtimeLimit = 0;
    else if (const auto seconds = time(limit, tr("第 %1 个环节的最长超时").arg(row + 1)))
      s.overtimeLimit = *seconds;
  }
  const QString segmentError = TakeSegment(shown_);
  return error.isEmpty() ? segmentError : error;
}

// Rebuilds the cue list of segment `index` from the cue table. A row with a bad value is skipped
// and only the first such error is reported, so the stored list leaves that row out.
QString FormatEditor::TakeSegment(int index) {
  if (index < 0 || static_cast<size_t>(index) >= format_.segments.size()) return {};
  contest::Segment& s = format_.segments[static_cast<size_t>(index)];
  const QString where = tr("第 %1 个环节（%2）").arg(index + 1).arg(s.name);
  QString error;
  std::vector<TurnCue> taken;
  for (int row = 0; row < cues->rowCount(); ++row) {
    const std::optional<long long> t = contest::ParseTime(Cell(cues, row, kTime));
    if (!t) {
      if (error.isEmpty()) error = tr("%1的第 %2 个提示的时间不是一个时间").arg(where).arg(row + 1);
      continue;
    }
    TurnCue cue;
    cue.fromStart = !s.sides && Combo(cues, row, kFrom) == After();
    // A time before the end larger than the segment would fall before its start: 200 before the
    // end of a 180-second segment is -20.
    if (!s.sides && !cue.fromStart && *t > s.standard) {
      if (error.isEmpty()) error = tr("%1的第 %2 个提示在开始之前").arg(where).arg(row + 1);
      continue;
    }
    // The inverse of AddCueRow: 30 before the end of 180 is stored as 150.
    cue.at = s.sides || cue.fromStart ? *t : s.standard - *t;
    cue.text = Cell(cues, row, kText);
    cue.sound = Cell(cues, row, kSound);
    cue.colour = Combo(cues, row, kColour);
    cue.everySecond = !s.sides && Checked(cues, row, kRepeat);
    bool number = false;
    const QString bells = Cell(cues, row, kBells);
    // An empty bells cell counts as one bell, and a 自由辩论 cue always rings once.
    cue.bells = bells.isEmpty() || s.sides ? 1 : bells.toInt(&number);
    // Bells must be a whole number from 1 to 10; toInt sets `number` false on text that is not a
    // number.
    if (!s.sides && !bells.isEmpty() && (!number || cue.bells < 1 || cue.bells > 10)) {
      if (error.isEmpty()) error = tr("%1的第 %2 个提示的响铃次数应是 1 到 10").arg(where).arg(row + 1);
      continue;
    }
    taken.push_back(cue);
  }
  if (s.sides) {
    for (int side : {0, 1}) {
      s.sides->names[static_cast<size_t>(side)] = sideNames[side]->text().trimmed();
      if (const auto b = contest::ParseTime(budgets[side]->text()))
        s.sides->budgets[static_cast<size_t>(side)] = *b;
      else if (error.isEmpty())
        error = tr("%1的双方时间不是一个时间").arg(where);
    }
    s.sides->first = first->currentIndex();
    // An empty cap means no cap, stored as 0.
    const auto capped = cap->text().trimmed().isEmpty() ? std::optional<long long>(0) : contest::ParseTime(cap->text());
    if (capped)
      s.sides->cap = *capped;
    else if (error.isEmpty())
      error = tr("%1的每次发言最长时间不是一个时间").arg(where);
    // The segment lasts as long as both budgets: 240 and 240 make 480.
    s.standard = s.sides->budgets[0] + s.sides->budgets[1];
    s.sides->cues = taken;
  } else {
    s.cues = taken;
  }
  return error;
}

// tab_ is the tab whose content holds the current edits. Going to JSON takes the form and writes
// it out, keeping any fault on show. Going back parses the text; on failure the tab goes back to
// JSON unannounced and tab_ stays 1.
void FormatEditor::TabChanged(int index) {
  if (index == tab_) return;
  if (index == 1) {
    // The form as text: kept as the user gave it, faults and all.
    fault->setText(TakeForm());
    text->setPlainText(QString::fromUtf8(contest::WriteFormat(format_)));
  } else {
    contest::ReadResult read = contest::ParseFormat(text->toPlainText().toUtf8(), fileName_);
    if (!read.format) {
      // The fault is shown where it is: in the text.
      fault->setText(read.error);
      const QSignalBlocker blocker(tabs);
      tabs->setCurrentIndex(1);
      return;
    }
    fault->clear();
    format_ = std::move(*read.format);
    // The shown segment is kept where possible; with no segments this gives 0, which ShowForm
    // clamps to -1.
    shown_ = std::max(0, std::min(shown_, static_cast<int>(format_.segments.size()) - 1));
    ShowForm();
  }
  tab_ = index;
}

// On the form tab the form must read without error before it is written out; on the JSON tab the
// raw text is used. Either way the bytes are parsed again, and a fault keeps the dialog open with
// result_ unchanged.
void FormatEditor::accept() {
  QByteArray bytes = text->toPlainText().toUtf8();
  if (tabs->currentIndex() == 0) {
    if (const QString error = TakeForm(); !error.isEmpty()) return fault->setText(error);
    bytes = contest::WriteFormat(format_);
  }
  contest::ReadResult read = contest::ParseFormat(bytes, fileName_);
  if (!read.format) {
    fault->setText(read.error);
    return;
  }
  result_ = std::move(read.format);
  QDialog::accept();
}
