#include "speech/qt_speaker.h"

#include <QLocale>
#include <QTextToSpeech>
#include <algorithm>

using namespace Qt::StringLiterals;

const QString QtSpeaker::kNoService = u"无法朗读提示：没有可用的语音服务（speech-dispatcher）。提示照常以声音给出。"_s;

QtSpeaker::QtSpeaker(double rate, double volume, std::function<void(const QString&)> failed)
    : onFailure_(std::move(failed)) {
  // Only the speech service: another engine would speak in the program's own
  // thread or not in Chinese.
  if (!QTextToSpeech::availableEngines().contains(u"speechd"_s)) {
    Fail(u"Qt 的 speechd 语音插件未安装"_s);
    return;
  }
  engine_ = new QTextToSpeech(u"speechd"_s, this);
  if (engine_->state() == QTextToSpeech::Error) {
    Fail(engine_->errorString());
    return;
  }
  QObject::connect(engine_, &QTextToSpeech::errorOccurred, this,
                   [this](QTextToSpeech::ErrorReason, const QString& why) { Fail(why); });
  engine_->setLocale(QLocale(QLocale::Chinese, QLocale::China));
  engine_->setRate(std::clamp(rate, -1.0, 1.0));
  engine_->setVolume(std::clamp(volume, 0.0, 1.0));
}

void QtSpeaker::Say(const QString& text) {
  if (!Speaks() || text.trimmed().isEmpty()) return;
  engine_->say(text);
}

void QtSpeaker::Fail(const QString& why) {
  if (failed_) return;
  failed_ = true;
  if (onFailure_) onFailure_(why.isEmpty() ? kNoService : kNoService + u"（"_s + why + u"）"_s);
}
