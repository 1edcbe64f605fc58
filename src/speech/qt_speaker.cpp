#include "speech/qt_speaker.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTextToSpeech>
#include <algorithm>

#include "speech/voice_choice.h"

using namespace Qt::StringLiterals;

// The engine, made and used on the speaker's thread only.
class QtSpeaker::Voice : public QObject {
 public:
  // Only the speech service: another engine would not speak Chinese. False
  // with the reason when it cannot speak.
  bool Make(const QLocale& wanted, QString& why) {
    if (!QTextToSpeech::availableEngines().contains(u"speechd"_s)) {
      why = QCoreApplication::translate("Speech", "Qt 的 speechd 语音插件未安装");
      return false;
    }
    engine_ = new QTextToSpeech(u"speechd"_s, this);
    // Its state is no guide: on a Chinese system it starts in error, as the
    // service has no voice Qt places in zh_CN, and stays so, speaking well.
    if (engine_->availableLocales().isEmpty()) {
      why = engine_->errorString();
      return false;
    }
    // Qt lists the voices of one locale at a time: the wanted territory's,
    // the language's other locales, then those it cannot place (C), where
    // Mandarin is.
    QList<QLocale> places;
    for (const QLocale& l : engine_->availableLocales())
      if (l.language() == wanted.language()) places.insert(l.territory() == wanted.territory() ? 0 : places.size(), l);
    places.append(QLocale::c());
    for (const QLocale& place : places) {
      engine_->setLocale(place);
      const QList<QVoice> voices = engine_->availableVoices();
      QList<VoiceName> names;
      for (const QVoice& v : voices) names.append({v.name(), v.locale()});
      const qsizetype chosen = ChooseVoice(names, wanted);
      if (chosen < 0) continue;
      engine_->setVoice(voices[chosen]);
      ready_ = engine_->voice() == voices[chosen];
      if (!ready_) why = engine_->errorString();
      return ready_;
    }
    why = QCoreApplication::translate("Speech", "语音服务没有%1的语音")
              .arg(QLocale(wanted.language()).nativeLanguageName());
    return false;
  }
  // Both do nothing when the voice could not be made: that was told.
  void Tune(double rate, double volume) {
    if (!ready_) return;
    engine_->setRate(std::clamp(rate, -1.0, 1.0));
    engine_->setVolume(std::clamp(volume, 0.0, 1.0));
  }
  void Say(const QString& text) {
    if (ready_) engine_->say(text);
  }
  QTextToSpeech* Engine() const { return engine_; }

 private:
  QTextToSpeech* engine_ = nullptr;
  bool ready_ = false;
};

QtSpeaker::QtSpeaker(const QLocale& language, double rate, double volume, std::function<void(const QString&)> failed)
    : voice_(new Voice), onFailure_(std::move(failed)) {
  voice_->moveToThread(&thread_);
  thread_.start();
  // `this` outlives the thread: the destructor waits for it.
  QMetaObject::invokeMethod(voice_, [this, language, rate, volume] {
    QString why;
    if (!voice_->Make(language, why)) {
      QMetaObject::invokeMethod(this, [this, why] { Fail(why); });
      return;
    }
    voice_->Tune(rate, volume);
    QObject::connect(voice_->Engine(), &QTextToSpeech::errorOccurred, voice_,
                     [this](QTextToSpeech::ErrorReason, const QString& error) {
                       QMetaObject::invokeMethod(this, [this, error] { Fail(error); });
                     });
  });
}

QtSpeaker::~QtSpeaker() {
  voice_->deleteLater();  // on its thread, as that ends
  thread_.quit();
  thread_.wait();
}

void QtSpeaker::Say(const QString& text) {
  if (failed_ || text.trimmed().isEmpty()) return;
  QMetaObject::invokeMethod(voice_, [this, text] { voice_->Say(text); });
}

void QtSpeaker::Tune(double rate, double volume) {
  if (failed_) return;
  QMetaObject::invokeMethod(voice_, [this, rate, volume] { voice_->Tune(rate, volume); });
}

void QtSpeaker::Fail(const QString& why) {
  if (failed_) return;
  failed_ = true;
  const QString noService = QCoreApplication::translate(
      "Speech", "无法朗读提示：没有可用的语音服务（speech-dispatcher）。提示照常以声音给出。");
  if (onFailure_)
    onFailure_(why.isEmpty() ? noService : QCoreApplication::translate("Speech", "%1（%2）").arg(noService, why));
}
