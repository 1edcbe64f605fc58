#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

// 赛程: the formats to choose from, the chosen one's segments with the
// current one marked, the next one named, and the commands over them. It
// only shows; the program acts on its buttons.
class ContestWindow : public QWidget {
  Q_OBJECT

 public:
  static const QString kCaption;
  static const QString kNoFormat;  // the first choice: no 赛程 in use

  explicit ContestWindow(QWidget* parent = nullptr);

  // `current` -1: none in use.
  void ShowFormats(const QStringList& names, int current);
  void ShowSegments(const QStringList& names, int current);

  QComboBox* formats;
  QListWidget* segments;
  QLabel* nextLabel;
  QPushButton *previousButton, *nextButton, *switchButton, *editButton, *newButton, *importButton, *exportButton,
      *recordButton;
  QCheckBox* startAtOnce;  // 下一环节 starts the turn too
};
