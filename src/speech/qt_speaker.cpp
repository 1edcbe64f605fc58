#include "speech/qt_speaker.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTextToSpeech>
#include <algorithm>

using namespace Qt::StringLiterals;

// The engine, made and used on the speaker's thread only.
class QtSpeaker::Voice : public QObject {
 public:
  // Only the speech service: another engine would not speak Chinese. False
  // with the reason when it cannot speak.
  bool Make(double rate, double volume, QString& why) {
    if (!QTextToSpeech::availableEngines().contains(u"speechd"_s)) {
      why = QCoreApplication::translate("Speech", "Qt 的 speechd 语音插件未安装");
      return false;
    }
    engine_ = new QTextToSpeech(u"speechd"_s, this);
    if (engine_->state() == QTextToSpeech::Error) {
      why = engine_->errorString();
      return false;
    }
    engine_->setLocale(QLocale(QLocale::Chinese, QLocale::China));
    engine_->setRate(std::clamp(rate, -1.0, 1.0));
    engine_->setVolume(std::clamp(volume, 0.0, 1.0));
    return true;
  }
  QTextToSpeech* Engine() const { return engine_; }

 private:
  QTextToSpeech* engine_ = nullptr;
};

QtSpeaker::QtSpeaker(double rate, double volume, std::function<void(const QString&)> failed)
    : voice_(new Voice), onFailure_(std::move(failed)) {
  voice_->moveToThread(&thread_);
  thread_.start();
  // `this` outlives the thread: the destructor waits for it.
  QMetaObject::invokeMethod(voice_, [this, rate, volume] {
    QString why;
    const bool made = voice_->Make(rate, volume, why);
    if (made)
      QObject::connect(voice_->Engine(), &QTextToSpeech::errorOccurred, voice_,
                       [this](QTextToSpeech::ErrorReason, const QString& error) {
                         QMetaObject::invokeMethod(this, [this, error] { Fail(error); });
                       });
    else
      QMetaObject::invokeMethod(this, [this, why] { Fail(why); });
  });
}

QtSpeaker::~QtSpeaker() {
  voice_->deleteLater();  // on its thread, as that ends
  thread_.quit();
  thread_.wait();
}

void QtSpeaker::Say(const QString& text) {
  if (failed_ || text.trimmed().isEmpty()) return;
  QMetaObject::invokeMethod(voice_, [this, text] {
    if (voice_->Engine() && voice_->Engine()->state() != QTextToSpeech::Error) voice_->Engine()->say(text);
  });
}

void QtSpeaker::Fail(const QString& why) {
  if (failed_) return;
  failed_ = true;
  const QString noService = QCoreApplication::translate(
      "Speech", "无法朗读提示：没有可用的语音服务（speech-dispatcher）。提示照常以声音给出。");
  if (onFailure_)
    onFailure_(why.isEmpty() ? noService : QCoreApplication::translate("Speech", "%1（%2）").arg(noService, why));
}
