#pragma once

#include <QDialog>
#include <optional>

#include "control/operator_message.h"
#include "settings/console_settings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

// "消息…": a line for the stage, typed or one of the presets (the shipped
// ones, then the user's own), for the speaker or for everyone, flashing or
// not, until cleared or for some seconds; 清除 takes the one shown away.
// What the black screen shows is set here too.
class MessageDialog : public QDialog {
  Q_OBJECT

 public:
  MessageDialog(const settings::MessageSettings& stored, const std::optional<OperatorMessage>& shown, QWidget* parent);

  // What to send: an empty text when 清除 was chosen.
  OperatorMessage Message() const;
  // The presets, the defaults chosen and the black screen's caption.
  settings::MessageSettings Settings() const;
  QComboBox* Text() const { return text_; }
  QPushButton* ClearButton() const { return clear_; }
  QPushButton* SendButton() const { return send_; }
  QPushButton* KeepButton() const { return keep_; }

 private:
  void Check();

  settings::MessageSettings settings_;
  bool clearing_ = false;
  QComboBox* text_;
  QRadioButton* everyone_;
  QCheckBox* flash_;
  QSpinBox* timeout_;
  QLineEdit* caption_;
  QLabel* problem_;
  QPushButton* send_;
  QPushButton* clear_;
  QPushButton* keep_;
};
