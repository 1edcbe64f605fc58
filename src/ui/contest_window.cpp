#include "ui/contest_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

const QString ContestWindow::kCaption = u"赛程"_s;
const QString ContestWindow::kNoFormat = u"（不用赛程）"_s;

// A dialog of the program's (modeless) that stays on top as the timer window
// does: raised, it comes above the timer also in full screen, and the keys
// typed into it go to a window the operator sees.
ContestWindow::ContestWindow(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
  setObjectName(u"Fcontest"_s);
  setWindowTitle(kCaption);
  formats = new QComboBox(this);
  segments = new QListWidget(this);
  nextLabel = new QLabel(this);
  errorsLabel = new QLabel(this);
  errorsLabel->setWordWrap(true);
  errorsLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  errorsLabel->setStyleSheet(u"color: #B00020"_s);
  errorsLabel->hide();
  auto button = [this](const QString& caption) { return new QPushButton(caption, this); };
  previousButton = button(u"上一环节(&B)"_s);
  nextButton = button(u"下一环节(&N)"_s);
  switchButton = button(u"换边(&V)"_s);
  switchButton->setToolTip(u"自由辩论：计时交给另一方（计时器窗口中按 V）"_s);
  switchButton->setEnabled(false);  // until a 自由辩论 is loaded
  editButton = button(u"编辑(&E)…"_s);
  newButton = button(u"新建(&W)"_s);
  importButton = button(u"导入(&I)…"_s);
  exportButton = button(u"导出(&O)…"_s);
  recordButton = button(u"用时记录(&R)…"_s);
  startAtOnce = new QCheckBox(u"下一环节立即开始计时"_s, this);
  // For screen readers: what each control is and does.
  formats->setAccessibleName(u"赛程"_s);
  formats->setAccessibleDescription(u"选择要用的赛程"_s);
  segments->setAccessibleName(u"环节"_s);
  segments->setAccessibleDescription(u"赛程的各个环节：▶ 为当前环节，✓ 为已完成"_s);
  previousButton->setAccessibleDescription(u"回到上一环节"_s);
  nextButton->setAccessibleDescription(u"进入下一环节"_s);
  switchButton->setAccessibleDescription(switchButton->toolTip());
  editButton->setAccessibleDescription(u"编辑当前赛程"_s);
  newButton->setAccessibleDescription(u"新建一个赛程"_s);
  importButton->setAccessibleDescription(u"从文件导入赛程"_s);
  exportButton->setAccessibleDescription(u"把当前赛程导出到文件"_s);
  recordButton->setAccessibleDescription(u"查看各环节的用时记录"_s);
  startAtOnce->setAccessibleDescription(u"换到下一环节时立即开始计时"_s);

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
  layout->addWidget(segments, 1);
  layout->addWidget(nextLabel);
  layout->addLayout(steps);
  layout->addWidget(startAtOnce);
  layout->addLayout(files);
  layout->addWidget(recordButton);
  layout->addWidget(errorsLabel);
  resize(340, 460);
  ShowFormats({}, -1);
}

void ContestWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void ContestWindow::ShowFormats(const QStringList& names, int current) {
  const QSignalBlocker quiet(formats);
  formats->clear();
  formats->addItem(kNoFormat);
  formats->addItems(names);
  formats->setCurrentIndex(current + 1);
  for (QPushButton* b : {previousButton, nextButton, editButton, exportButton}) b->setEnabled(current >= 0);
  if (current < 0) ShowSegments({}, {}, -1);
}

void ContestWindow::ShowErrors(const QStringList& errors) {
  errorsLabel->setText(errors.isEmpty() ? QString() : u"无法读取的赛程文件：\n"_s + errors.join(u'\n'));
  errorsLabel->setVisible(!errors.isEmpty());
}

void ContestWindow::ShowSegments(const QStringList& names, const QStringList& used, int current) {
  const QSignalBlocker quiet(segments);
  segments->clear();
  for (int i = 0; i < names.size(); ++i) {
    const bool finished = i < used.size() && !used[i].isEmpty();
    const QString mark = i == current ? u"▶ "_s : finished ? u"✓ "_s : u"   "_s;
    auto* item = new QListWidgetItem(mark + names[i] + (finished ? u"  用时 "_s + used[i] : QString()), segments);
    QFont font = item->font();
    font.setBold(i == current);
    item->setFont(font);
  }
  if (current >= 0) segments->setCurrentRow(current);
  nextLabel->setText(current >= 0 && current + 1 < names.size() ? u"下一环节：%1"_s.arg(names[current + 1])
                     : current >= 0                             ? u"这是最后一个环节"_s
                                                                : QString());
  previousButton->setEnabled(current > 0);
  nextButton->setEnabled(current >= 0 && current + 1 < names.size());
}
