#pragma once

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <optional>

#include "contest/contest_format.h"

// Edits a 赛程 as its file's text; OK only takes a text that reads as a
// format, and says where the fault is otherwise.
class FormatEditor : public QDialog {
  Q_OBJECT

 public:
  FormatEditor(const QByteArray& text, const QString& fileName, QWidget* parent = nullptr);
  // The format OK took.
  const std::optional<contest::Format>& Result() const { return result_; }

  QPlainTextEdit* text;
  QLabel* fault;

  void accept() override;

 private:
  QString fileName_;
  std::optional<contest::Format> result_;
};
