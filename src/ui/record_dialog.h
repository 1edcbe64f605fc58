#pragma once

#include <QDialog>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>

#include "contest/contest_record.h"

// 用时记录: the record of the contest as a table, exported as CSV, printed
// (a PDF included) or cleared for the next contest, after a question and
// with the old file kept beside it.
class RecordDialog : public QDialog {
  Q_OBJECT

 public:
  RecordDialog(contest::Record& record, QWidget* parent = nullptr);

  // The record as a printed page shows it.
  static QString Html(const contest::Record& record);
  static void Print(const contest::Record& record, QPrinter& printer);

  QTableWidget* table;
  QPushButton *exportButton, *printButton, *clearButton;
  QLabel* note;  // where a cleared record was kept

 private:
  void Fill();

  contest::Record& record_;
};
