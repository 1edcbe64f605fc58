/*
 * Shows the contest record as a table, with earlier contests from the same folder chosen in a
 * combo box. The combo's first entry is the current record and entry i is history_[i - 1].
 * ShowContest loads that record into past_, and Fill rebuilds the table from the record Shown()
 * returns, through Cells and the column list. Export, print and PDF act on the shown record,
 * clearing works only on the current one, and Html, Print, PdfName and SavePdf accept any record.
 */
#include "ui/record_dialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

#include "contest/contest_format.h"
#include "settings/whole_file.h"
#include "ui/error_box.h"

using namespace Qt::StringLiterals;

namespace {

// The columns shown and printed: the file's, without the seconds; the
// qualification with its reason in one.
const QStringList& Shown() {
  // Takes columns 0 to 9 and 13 to 14, twelve in all. Cells must return the same twelve in the
  // same order, because Fill pairs them by index.
  static const QStringList columns = contest::Record::Columns().mid(0, 10) + contest::Record::Columns().mid(13, 2);
  return columns;
}

QStringList ShownHeadings() {
  QStringList headings;
  for (const QString& column : Shown()) headings << contest::ShownText(column);
  return headings;
}

QStringList Cells(const contest::RecordEntry& e) {
  // The time used includes overtime, and the eighth cell is used minus planned. Planned 180,
  // actual 180 and overtime 12 give a used time of 192 and a difference of 12.
  const long long used = e.actual + e.overtime;
  // Blank cells stand for unknown values: an order of 0 or less, an invalid start, and speeches or
  // prep below zero. An entry with no reached cue that timed up shows 时间到, and a reason is
  // appended to the qualification.
  return {e.order > 0 ? QString::number(e.order) : QString(),
          e.segment,
          e.speaker,
          e.started.isValid() ? e.started.toString(u"HH:mm:ss"_s) : QString(),
          contest::DurationText(e.planned),
          contest::DurationText(used),
          contest::DurationText(e.overtime),
          contest::DurationText(used - e.planned),
          contest::ShownText(e.reached.isEmpty() && e.timeUp ? u"时间到"_s : e.reached),
          e.speeches >= 0 ? QString::number(e.speeches) : QString(),
          e.prep >= 0 ? contest::DurationText(e.prep) : QString(),
          e.reason.isEmpty()
              ? contest::ShownText(e.qualified)
              : RecordDialog::tr("%1：%2").arg(contest::ShownText(e.qualified), contest::ShownText(e.reason))};
}

QString Began(const contest::RecordHeading& heading) {
  // Empty when the heading has no valid start or no format, so records without a format show no
  // start time.
  return heading.began.isValid() && !heading.format.isEmpty()
             ? RecordDialog::tr("开始于 %1").arg(heading.began.time().toString(u"HH:mm"_s))
             : QString();
}

}  // namespace

RecordDialog::RecordDialog(contest::Record& record, QWidget* parent) : QDialog(parent), record_(record) {
  setObjectName(u"RecordDialog"_s);
  setWindowTitle(tr("用时记录"));
  contests = new QComboBox(this);
  contests->addItem(tr("本场：%1 %2").arg(contest::RecordTitle(record_.Heading()), Began(record_.Heading())));
  for (const contest::PastContest& past : contest::RecordHistory(record_.Folder(), record_.OlderPath()))
    if (QFileInfo(past.path) != QFileInfo(record_.Path())) history_.push_back(past);
  // An older record without a format is labelled by its file name instead of a title.
  for (const contest::PastContest& past : history_)
    contests->addItem(past.heading.format.isEmpty()
                          ? tr("较早的记录（%1）").arg(QFileInfo(past.path).fileName())
                          : u"%1 %2"_s.arg(contest::RecordTitle(past.heading), Began(past.heading)));
  table = new QTableWidget(this);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  exportButton = new QPushButton(tr("导出 CSV(&E)…"), this);
  printButton = new QPushButton(tr("打印(&P)…"), this);
  pdfButton = new QPushButton(tr("另存为 PDF(&F)…"), this);
  clearButton = new QPushButton(tr("清空(&L)"), this);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->addButton(exportButton, QDialogButtonBox::ActionRole);
  buttons->addButton(printButton, QDialogButtonBox::ActionRole);
  buttons->addButton(pdfButton, QDialogButtonBox::ActionRole);
  buttons->addButton(clearButton, QDialogButtonBox::ResetRole);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Enter closes the window; it never clears or prints.
  for (QPushButton* button : {exportButton, printButton, pdfButton, clearButton}) button->setAutoDefault(false);
  buttons->button(QDialogButtonBox::Close)->setDefault(true);
  // Connected after the items are added, so filling the combo box does not call ShowContest.
  connect(contests, &QComboBox::currentIndexChanged, this, &RecordDialog::ShowContest);
  connect(exportButton, &QPushButton::clicked, this, [this] {
    const QString path = QFileDialog::getSaveFileName(
        this, tr("导出用时记录"), contest::FileNameFor(contest::RecordTitle(Shown().Heading())) + u".csv"_s,
        u"CSV (*.csv)"_s);
    if (path.isEmpty()) return;
    // The shown record's CSV replaces the file, readable by all and writable by the owner. A
    // failure shows the path and the error.
    const whole_file::Outcome saved = whole_file::Replace(
        path, Shown().Csv(),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    if (!saved.done) error_box::Show(this, tr("无法保存 %1：%2").arg(path, saved.error));
  });
  connect(printButton, &QPushButton::clicked, this, [this] {
    // Landscape is preset here; the print dialog may still change it before printing.
    QPrinter printer;
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted) Print(Shown(), printer);
  });
  connect(pdfButton, &QPushButton::clicked, this, [this] {
    const QString path = QFileDialog::getSaveFileName(this, tr("另存为 PDF"), PdfName(Shown()), u"PDF (*.pdf)"_s);
    QString error;
    if (!path.isEmpty() && !SavePdf(Shown(), path, error)) error_box::Show(this, error);
  });
  connect(clearButton, &QPushButton::clicked, this, [this] {
    // The question defaults to No, so pressing Enter does not clear.
    if (QMessageBox::question(this, tr("清空用时记录"), tr("清空全部用时记录？现有的记录文件会另存一份带日期的备份。"),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
      return;
    QString keptAs;
    // A failed clear shows the record's error and leaves the table as it was. Otherwise the note
    // names the backup, when one was kept.
    if (!record_.Clear(keptAs)) return error_box::Show(this, record_.Error());
    note->setText(keptAs.isEmpty() ? QString() : tr("已清空；原来的记录另存为 %1").arg(keptAs));
    Fill();
  });
  note = new QLabel(this);
  note->setWordWrap(true);
  note->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // What a screen reader says of each control.
  contests->setAccessibleName(tr("比赛"));
  contests->setAccessibleDescription(tr("本场比赛或较早的一场，较早的记录只能查看"));
  table->setAccessibleName(tr("用时记录"));
  table->setAccessibleDescription(tr("每次发言一行：顺序、环节、发言人、开始时间、规定时间、用时、超时和结果"));
  // The table's first button child is its corner button, which selects all.
  table->findChild<QAbstractButton*>()->setAccessibleName(tr("全选"));
  table->findChild<QAbstractButton*>()->setAccessibleDescription(tr("选中表格中的所有行"));
  exportButton->setAccessibleName(tr("导出 CSV"));
  exportButton->setAccessibleDescription(tr("把所显示的记录保存为 CSV 文件，可用电子表格打开"));
  printButton->setAccessibleName(tr("打印"));
  printButton->setAccessibleDescription(tr("打印所显示的记录，附裁判签名栏"));
  pdfButton->setAccessibleName(tr("另存为 PDF"));
  pdfButton->setAccessibleDescription(tr("把所显示的记录按打印的样子保存为 PDF 文件"));
  clearButton->setAccessibleName(tr("清空"));
  clearButton->setAccessibleDescription(tr("清空本场的记录，原来的记录文件另存一份带日期的备份"));
  buttons->button(QDialogButtonBox::Close)->setAccessibleDescription(tr("关闭用时记录窗口"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(contests);
  layout->addWidget(table, 1);
  layout->addWidget(note);
  layout->addWidget(buttons);
  Fill();
  // Every column in sight where the screen has room for them.
  table->resizeColumnsToContents();
  const QMargins margins = layout->contentsMargins();
  const int columns = table->horizontalHeader()->length() + table->verticalHeader()->sizeHint().width() +
                      2 * table->frameWidth() + table->verticalScrollBar()->sizeHint().width();
  // The width is the table's full column width plus margins, at least 900 and at most the screen's
  // available width; the height starts at 420. Columns needing 1100 pixels with 11-pixel margins
  // ask for 1122, which is cut to 1024 on a screen that wide.
  resize(std::min(std::max(columns + margins.left() + margins.right(), 900), screen()->availableGeometry().width()),
         420);
}

void RecordDialog::ShowContest(int index) {
  past_.reset();
  note->clear();
  // Index 0 is the current contest and leaves past_ empty, while index i above it loads history_[i
  // - 1]. A failed load shows its error in the note, and the table is still filled from past_.
  if (index > 0 && static_cast<size_t>(index) <= history_.size()) {
    past_.emplace(history_[static_cast<size_t>(index - 1)].path);
    if (!past_->Load()) note->setText(past_->Error());
  }
  // An earlier contest is only looked at.
  clearButton->setEnabled(!past_);
  Fill();
}

void RecordDialog::Fill() {
  const contest::Record& shown = Shown();
  // clear() drops the headings along with the items, so they are set again.
  table->clear();
  // ::Shown() names the column list; unqualified, Shown() is the member that gives the record on
  // display.
  table->setColumnCount(static_cast<int>(::Shown().size()));
  table->setHorizontalHeaderLabels(ShownHeadings());
  table->setRowCount(static_cast<int>(shown.Entries().size()));
  for (int row = 0; row < table->rowCount(); ++row) {
    const QStringList cells = Cells(shown.Entries()[static_cast<size_t>(row)]);
    for (int column = 0; column < cells.size(); ++column)
      table->setItem(row, column, new QTableWidgetItem(cells[column]));
  }
}

QString RecordDialog::Html(const contest::Record& record) {
  const contest::RecordHeading& heading = record.Heading();
  // Record text is HTML-escaped; the start line and the signature line come from translations and
  // go in unchanged.
  QString html = u"<h2>%1</h2>"_s.arg(contest::RecordTitle(heading).toHtmlEscaped());
  if (const QString began = Began(heading); !began.isEmpty()) html += u"<p>%1</p>"_s.arg(began);
  html += u"<table border=1 cellspacing=0 cellpadding=4 width=\"100%\"><tr>"_s;
  for (const QString& column : ShownHeadings()) html += u"<th>%1</th>"_s.arg(column.toHtmlEscaped());
  html += u"</tr>"_s;
  for (const contest::RecordEntry& e : record.Entries()) {
    html += u"<tr>"_s;
    for (const QString& cell : Cells(e)) html += u"<td>%1</td>"_s.arg(cell.toHtmlEscaped());
    html += u"</tr>"_s;
  }
  return html + u"</table><p><br><br>%1</p>"_s.arg(tr("裁判签名：________&nbsp;&nbsp;日期：________"));
}

void RecordDialog::Print(const contest::Record& record, QPrinter& printer) {
  QTextDocument document;
  document.setHtml(Html(record));
  document.print(&printer);
}

QString RecordDialog::PdfName(const contest::Record& record) {
  return contest::FileNameFor(contest::RecordTitle(record.Heading())) + u".pdf"_s;
}

// Success is judged by the file: a PDF with bytes in it after printing counts as saved, and an
// empty or missing file counts as a failure, with a message naming the path.
bool RecordDialog::SavePdf(const contest::Record& record, const QString& path, QString& error) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  // The table across the page.
  printer.setPageOrientation(QPageLayout::Landscape);
  printer.setDocName(contest::RecordTitle(record.Heading()));
  Print(record, printer);
  if (QFileInfo(path).size() > 0) return true;
  error = tr("无法保存 PDF %1").arg(path);
  return false;
}
