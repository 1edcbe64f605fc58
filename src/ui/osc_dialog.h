#pragma once

#include <QDialog>

#include "settings/console_settings.h"

class QCheckBox;
class QLineEdit;
class QSpinBox;

// "OSC…": the OSC server's switch, port and reach. OSC has no login: on the
// network it takes packets only from the addresses listed.
class OscDialog : public QDialog {
  Q_OBJECT

 public:
  OscDialog(const settings::OscSettings& current, QWidget* parent);
  settings::OscSettings Settings() const;

 private:
  QCheckBox* enabled_;
  QSpinBox* port_;
  QCheckBox* lan_;
  QLineEdit* allowed_;
};
