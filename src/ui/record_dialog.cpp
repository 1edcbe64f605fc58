#include "ui/record_dialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

#include "contest/contest_format.h"
#include "settings/whole_file.h"
#include "ui/error_box.h"

using namespace Qt::StringLiterals;

namespace {

QStringList Cells(const contest::RecordEntry& e) {
  return {e.segment,
          e.speaker,
          contest::TimeText(e.planned),
          contest::TimeText(e.actual),
          contest::TimeText(e.overtime),
          e.timeUp ? u"是"_s : u"否"_s};
}

}  // namespace

RecordDialog::RecordDialog(contest::Record& record, QWidget* parent) : QDialog(parent), record_(record) {
  setObjectName(u"RecordDialog"_s);
  setWindowTitle(u"用时记录"_s);
  table = new QTableWidget(this);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  exportButton = new QPushButton(u"导出 CSV(&E)…"_s, this);
  printButton = new QPushButton(u"打印(&P)…"_s, this);
  clearButton = new QPushButton(u"清空(&L)"_s, this);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->addButton(exportButton, QDialogButtonBox::ActionRole);
  buttons->addButton(printButton, QDialogButtonBox::ActionRole);
  buttons->addButton(clearButton, QDialogButtonBox::ResetRole);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Enter closes the window; it never clears or prints.
  for (QPushButton* button : {exportButton, printButton, clearButton}) button->setAutoDefault(false);
  buttons->button(QDialogButtonBox::Close)->setDefault(true);
  connect(exportButton, &QPushButton::clicked, this, [this] {
    const QString path = QFileDialog::getSaveFileName(this, u"导出用时记录"_s, u"用时记录.csv"_s, u"CSV (*.csv)"_s);
    if (path.isEmpty()) return;
    const whole_file::Outcome saved = whole_file::Replace(
        path, record_.Csv(),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    if (!saved.done) error_box::Show(this, u"无法保存 %1：%2"_s.arg(path, saved.error));
  });
  connect(printButton, &QPushButton::clicked, this, [this] {
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted) Print(record_, printer);
  });
  connect(clearButton, &QPushButton::clicked, this, [this] {
    if (QMessageBox::question(this, u"清空用时记录"_s, u"清空全部用时记录？现有的记录文件会另存一份带日期的备份。"_s,
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
      return;
    QString keptAs;
    if (!record_.Clear(keptAs)) return error_box::Show(this, record_.Error());
    note->setText(keptAs.isEmpty() ? QString() : u"已清空；原来的记录另存为 %1"_s.arg(keptAs));
    Fill();
  });
  note = new QLabel(this);
  note->setWordWrap(true);
  note->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table, 1);
  layout->addWidget(note);
  layout->addWidget(buttons);
  resize(640, 400);
  Fill();
}

void RecordDialog::Fill() {
  table->clear();
  table->setColumnCount(static_cast<int>(contest::Record::Columns().size()));
  table->setHorizontalHeaderLabels(contest::Record::Columns());
  table->setRowCount(static_cast<int>(record_.Entries().size()));
  for (int row = 0; row < table->rowCount(); ++row) {
    const QStringList cells = Cells(record_.Entries()[static_cast<size_t>(row)]);
    for (int column = 0; column < cells.size(); ++column)
      table->setItem(row, column, new QTableWidgetItem(cells[column]));
  }
}

QString RecordDialog::Html(const contest::Record& record) {
  QString html = u"<h2>用时记录</h2><table border=1 cellspacing=0 cellpadding=4><tr>"_s;
  for (const QString& column : contest::Record::Columns()) html += u"<th>%1</th>"_s.arg(column.toHtmlEscaped());
  html += u"</tr>"_s;
  for (const contest::RecordEntry& e : record.Entries()) {
    html += u"<tr>"_s;
    for (const QString& cell : Cells(e)) html += u"<td>%1</td>"_s.arg(cell.toHtmlEscaped());
    html += u"</tr>"_s;
  }
  return html + u"</table>"_s;
}

void RecordDialog::Print(const contest::Record& record, QPrinter& printer) {
  QTextDocument document;
  document.setHtml(Html(record));
  document.print(&printer);
}
