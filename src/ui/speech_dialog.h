#pragma once

#include <QDialog>
#include <functional>

class QPushButton;
class QSlider;

// "朗读设置…": the rate and volume of the spoken cues, with 试听 to hear a
// text at the values chosen before taking them. The dialog keeps nothing:
// its owner stores the values when it is accepted.
class SpeechDialog : public QDialog {
  Q_OBJECT

 public:
  // `listen` says a sample text at the rate and volume given.
  using Listen = std::function<void(int rate, int volume, const QString& text)>;
  SpeechDialog(int rate, int volume, Listen listen, QWidget* parent);

  int Rate() const;
  int Volume() const;

  QSlider* rate;
  QSlider* volume;
  QPushButton* listenButton;
};
