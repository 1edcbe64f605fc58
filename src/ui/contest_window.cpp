/*
 * Builds the 赛程 window's widgets and layout once, then redraws them only from what the program
 * passes to ShowFormats, ShowSegments and ShowErrors; it keeps no schedule state of its own. Row 0
 * of the format box is the no-format entry, so a format's index there is one more than its index
 * in the program. The Show methods block the widgets' signals while refilling them. ShowSegments
 * also sizes the list and enables the step buttons.
 */
#include "ui/contest_window.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

// A dialog of the program's (modeless) that stays on top as the timer window
// does: raised, it comes above the timer also in full screen, and the keys
// typed into it go to a window the operator sees.
ContestWindow::ContestWindow(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
  setObjectName(u"Fcontest"_s);
  setWindowTitle(tr("赛程"));
  formats = new QComboBox(this);
  segments = new QListWidget(this);
  nextLabel = new QLabel(this);
  errorsLabel = new QLabel(this);
  errorsLabel->setWordWrap(true);
  errorsLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  errorsLabel->setStyleSheet(u"color: #B00020"_s);
  errorsLabel->hide();
  // Every button is parented to this window, so it is deleted with it.
  auto button = [this](const QString& caption) { return new QPushButton(caption, this); };
  previousButton = button(tr("上一环节(&B)"));
  nextButton = button(tr("下一环节(&N)"));
  switchButton = button(tr("换边(&V)"));
  switchButton->setToolTip(tr("自由辩论：计时交给另一方（计时器窗口中按 V）"));
  switchButton->setEnabled(false);  // until a 自由辩论 is loaded
  editButton = button(tr("编辑(&E)…"));
  newButton = button(tr("新建(&W)"));
  importButton = button(tr("导入(&I)…"));
  exportButton = button(tr("导出(&O)…"));
  recordButton = button(tr("用时记录(&R)…"));
  startAtOnce = new QCheckBox(tr("下一环节立即开始计时"), this);
  // For screen readers: what each control is and does.
  formats->setAccessibleName(tr("赛程"));
  formats->setAccessibleDescription(tr("选择要用的赛程"));
  segments->setAccessibleName(tr("环节"));
  segments->setAccessibleDescription(tr("赛程的各个环节：▶ 为当前环节，✓ 为已完成"));
  previousButton->setAccessibleDescription(tr("回到上一环节"));
  nextButton->setAccessibleDescription(tr("进入下一环节"));
  switchButton->setAccessibleDescription(switchButton->toolTip());
  editButton->setAccessibleDescription(tr("编辑当前赛程"));
  newButton->setAccessibleDescription(tr("新建一个赛程"));
  importButton->setAccessibleDescription(tr("从文件导入赛程"));
  exportButton->setAccessibleDescription(tr("把当前赛程导出到文件"));
  recordButton->setAccessibleDescription(tr("查看各环节的用时记录"));
  startAtOnce->setAccessibleDescription(tr("换到下一环节时立即开始计时"));

  auto* steps = new QHBoxLayout;
  steps->addWidget(previousButton);
  steps->addWidget(nextButton);
  steps->addWidget(switchButton);
  auto* files = new QGridLayout;
  files->addWidget(editButton, 0, 0);
  files->addWidget(newButton, 0, 1);
  files->addWidget(importButton, 1, 0);
  files->addWidget(exportButton, 1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(formats);
  // A stretch of 1 gives the segment list all the spare height.
  layout->addWidget(segments, 1);
  layout->addWidget(nextLabel);
  layout->addLayout(steps);
  layout->addWidget(startAtOnce);
  layout->addLayout(files);
  layout->addWidget(recordButton);
  layout->addWidget(errorsLabel);
  resize(340, 460);
  // Starts with only the no-format entry, with the step, edit and export buttons disabled and the
  // list empty.
  ShowFormats({}, -1);
}

void ContestWindow::keyPressEvent(QKeyEvent* event) {
  // Only an unmodified Escape closes the window; every other key goes to the default handler.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void ContestWindow::ShowFormats(const QStringList& names, int current) {
  // Refilling would otherwise emit index changes as if the operator had picked a format; the
  // blocker lifts at scope end.
  const QSignalBlocker quiet(formats);
  formats->clear();
  formats->addItem(tr("（不用赛程）"));
  formats->addItems(names);
  // A current of -1 selects row 0, the no-format entry; a current of 2 selects row 3.
  formats->setCurrentIndex(current + 1);
  for (QPushButton* b : {previousButton, nextButton, editButton, exportButton}) b->setEnabled(current >= 0);
  // With no format, the segments are cleared through ShowSegments, which also empties the next
  // label and disables the step buttons.
  if (current < 0) ShowSegments({}, {}, -1);
}

void ContestWindow::ShowErrors(const QStringList& errors) {
  errorsLabel->setText(errors.isEmpty() ? QString() : tr("无法读取的赛程文件：\n%1").arg(errors.join(u'\n')));
  errorsLabel->setVisible(!errors.isEmpty());
}

void ContestWindow::ShowSegments(const QStringList& names, const QStringList& used, int current) {
  const QSignalBlocker quiet(segments);
  segments->clear();
  for (int i = 0; i < names.size(); ++i) {
    // `used` may be shorter than `names`; segments past its end count as unfinished.
    const bool finished = i < used.size() && !used[i].isEmpty();
    // The current segment gets ▶ even when it also has a time.
    const QString mark = i == current ? u"▶ "_s : finished ? u"✓ "_s : u"   "_s;
    const QString line = finished ? tr("%1  用时 %2").arg(names[i], used[i]) : names[i];
    auto* item = new QListWidgetItem(mark + line, segments);
    QFont font = item->font();
    font.setBold(i == current);
    item->setFont(font);
  }
  // With -1, the list has just been cleared, so no row is selected.
  if (current >= 0) segments->setCurrentRow(current);
  // As wide as the longest line where the screen has room: a segment's time
  // at the line's end must not hide behind sideways scrolling.
  int widest = 0;
  // Each item's own font is measured, because the bold current line is wider.
  for (int i = 0; i < segments->count(); ++i)
    widest = std::max(widest, QFontMetrics(segments->item(i)->font()).horizontalAdvance(segments->item(i)->text()));
  // Adds both frame edges, the scroll bar, the focus margins on both sides and 8 px spare.
  const int needed = widest + 2 * segments->frameWidth() + segments->verticalScrollBar()->sizeHint().width() +
                     segments->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, segments) * 2 + 8;
  // Capped at half the screen's available width: 700 needed on a 1280 px screen gives 640.
  segments->setMinimumWidth(std::min(needed, screen()->availableGeometry().width() / 2));
  // Current 2 of 5 names the segment at index 3; current 4 says it is the last; -1 leaves the
  // label empty.
  nextLabel->setText(current >= 0 && current + 1 < names.size() ? tr("下一环节：%1").arg(names[current + 1])
                     : current >= 0                             ? tr("这是最后一个环节")
                                                                : QString());
  // These override what ShowFormats set: back only past the first segment, forward only when
  // another follows.
  previousButton->setEnabled(current > 0);
  nextButton->setEnabled(current >= 0 && current + 1 < names.size());
}
