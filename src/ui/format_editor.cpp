#include "ui/format_editor.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

FormatEditor::FormatEditor(const QByteArray& bytes, const QString& fileName, QWidget* parent)
    : QDialog(parent), fileName_(fileName) {
  setObjectName(u"FormatEditor"_s);
  setWindowTitle(u"编辑赛程 - %1"_s.arg(fileName));
  text = new QPlainTextEdit(QString::fromUtf8(bytes), this);
  text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  fault = new QLabel(this);
  fault->setWordWrap(true);
  fault->setStyleSheet(u"color: #a8161b"_s);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &FormatEditor::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &FormatEditor::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text, 1);
  layout->addWidget(fault);
  layout->addWidget(buttons);
  resize(560, 520);
}

void FormatEditor::accept() {
  contest::ReadResult read = contest::ParseFormat(text->toPlainText().toUtf8(), fileName_);
  if (!read.format) {
    fault->setText(read.error);
    return;
  }
  result_ = std::move(read.format);
  QDialog::accept();
}
