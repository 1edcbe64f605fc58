#pragma once

#include <QCoreApplication>
#include <QTranslator>

// The program's English texts, installed for a test's duration.
class EnglishInterface {
 public:
  EnglishInterface() {
    loaded_ = translator_.load(QStringLiteral(":/i18n/jsq_en.qm")) && QCoreApplication::installTranslator(&translator_);
  }
  ~EnglishInterface() { QCoreApplication::removeTranslator(&translator_); }
  EnglishInterface(const EnglishInterface&) = delete;
  EnglishInterface& operator=(const EnglishInterface&) = delete;
  bool Loaded() const { return loaded_; }

 private:
  QTranslator translator_;
  bool loaded_ = false;
};

// Whether `text` holds a Chinese character (or Chinese punctuation).
inline bool HoldsChinese(const QString& text) {
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if ((u >= 0x3000 && u <= 0x303f) || (u >= 0x3400 && u <= 0x4dbf) || (u >= 0x4e00 && u <= 0x9fff) ||
        (u >= 0xf900 && u <= 0xfaff) || (u >= 0xff00 && u <= 0xffef))
      return true;
  }
  return false;
}
