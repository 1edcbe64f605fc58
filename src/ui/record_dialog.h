#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <optional>

#include "contest/contest_record.h"

// 用时记录: the contest's record as a table, and the earlier contests of
// the history to look at (read only); exported as CSV, printed or saved as
// a PDF for the adjudicator to sign, or cleared for the next contest, after
// a question and with the old file kept beside it.
class RecordDialog : public QDialog {
  Q_OBJECT

 public:
  RecordDialog(contest::Record& record, QWidget* parent = nullptr);

  // The record as a printed page shows it: the title, the table, a line to sign.
  static QString Html(const contest::Record& record);
  static void Print(const contest::Record& record, QPrinter& printer);
  // Writes the printed page as a PDF; false with `error` when it cannot.
  static bool SavePdf(const contest::Record& record, const QString& path, QString& error);
  // A file name from the contest's name and date.
  static QString PdfName(const contest::Record& record);

  QComboBox* contests;  // this contest, then the earlier ones
  QTableWidget* table;
  QPushButton *exportButton, *printButton, *pdfButton, *clearButton;
  QLabel* note;  // where a cleared record was kept

  // Shows contest `index` of the list (0: this one).
  void ShowContest(int index);
  const contest::Record& Shown() const { return past_ ? *past_ : record_; }

 private:
  void Fill();

  contest::Record& record_;
  std::vector<contest::PastContest> history_;
  std::optional<contest::Record> past_;  // an earlier contest being looked at
};
