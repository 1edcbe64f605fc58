#pragma once

#include <QDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>

#include "contest/contest_record.h"

// 用时记录: the record of the contest as a table, exported as CSV, printed
// (a PDF included) or cleared for the next contest.
class RecordDialog : public QDialog {
  Q_OBJECT

 public:
  RecordDialog(contest::Record& record, QWidget* parent = nullptr);

  // The record as a printed page shows it.
  static QString Html(const contest::Record& record);
  static void Print(const contest::Record& record, QPrinter& printer);

  QTableWidget* table;
  QPushButton *exportButton, *printButton, *clearButton;

 private:
  void Fill();

  contest::Record& record_;
};
