#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

// 赛程: the formats to choose from, the chosen one's segments with the
// current one marked and the finished ones with their times, the next one
// named, the format files that could not be read, and the commands over
// them. It only shows; the program acts on its buttons.
class ContestWindow : public QWidget {
  Q_OBJECT

 public:
  explicit ContestWindow(QWidget* parent = nullptr);

  // `current` -1: none in use.
  void ShowFormats(const QStringList& names, int current);
  // `used`: a finished segment's time, empty for the others.
  void ShowSegments(const QStringList& names, const QStringList& used, int current);
  // The format files that could not be read; none hides the line.
  void ShowErrors(const QStringList& errors);

  QComboBox* formats;
  QListWidget* segments;
  QLabel* nextLabel;
  QLabel* errorsLabel;
  QPushButton *previousButton, *nextButton, *switchButton, *editButton, *newButton, *importButton, *exportButton,
      *recordButton;
  QCheckBox* startAtOnce;  // 下一环节 starts the turn too

 protected:
  // Escape closes it, as it does a dialog.
  void keyPressEvent(QKeyEvent* event) override;
};
