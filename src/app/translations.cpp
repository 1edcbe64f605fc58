/*
 * Picks the interface language from the stored setting or, failing that, the system locale, then
 * derives from that language the locale for formatting and the locale for speech. It also installs
 * the matching Qt translators. A caller first settles the language with ChosenLanguage and then
 * passes it to the other functions. The system locale is only read, never changed.
 */
#include "app/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

using namespace Qt::StringLiterals;

InterfaceLanguage ChosenLanguage(settings::LanguageChoice stored, const QLocale& system) {
  switch (stored) {
    case settings::LanguageChoice::Chinese:
      return InterfaceLanguage::Chinese;
    case settings::LanguageChoice::English:
      return InterfaceLanguage::English;
    case settings::LanguageChoice::System:
      // The System choice falls through to the system locale; the switch returns directly for the
      // other choices.
      break;
  }
  const QLocale::Language language = system.language();
  // The C locale counts as Chinese, so a system that names no language gets the Chinese interface.
  return language == QLocale::Chinese || language == QLocale::C ? InterfaceLanguage::Chinese
                                                                : InterfaceLanguage::English;
}

QLocale InterfaceLocale(InterfaceLanguage language, const QLocale& system) {
  if (language == InterfaceLanguage::English)
    return system.language() == QLocale::English ? system : QLocale(QLocale::English, QLocale::UnitedStates);
  return system.language() == QLocale::Chinese || system.language() == QLocale::C
             ? system
             : QLocale(QLocale::Chinese, QLocale::China);
}

QLocale VoiceLocale(InterfaceLanguage language, const QLocale& system) {
  const QLocale locale = InterfaceLocale(language, system);
  // Only a Chinese interface on a C system can reach C here, and that case is replaced by the
  // China Chinese locale.
  return locale.language() == QLocale::C ? QLocale(QLocale::Chinese, QLocale::China) : locale;
}

bool InstallChineseTranslations(QCoreApplication& app) {
  // The translator is parented to the application, which owns it once it is installed; on a failed
  // load it is deleted at once.
  auto* translator = new QTranslator(&app);
  // QTranslator tries the usual fallbacks for this locale, such as "qtbase_zh_CN" and then
  // "qtbase_zh", in Qt's translations folder.
  if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

QString FormatLanguage(InterfaceLanguage language) {
  return language == InterfaceLanguage::English ? u"en"_s : u"zh"_s;
}

bool InstallTranslations(QCoreApplication& app, InterfaceLanguage language) {
  // Chinese loads only Qt's own translations; no program catalogue is installed.
  if (language == InterfaceLanguage::Chinese) return InstallChineseTranslations(app);
  auto* translator = new QTranslator(&app);
  // English loads the program's catalogue from the resources, and Qt's own texts are not
  // translated.
  if (!translator->load(u":/i18n/jsq_en.qm"_s)) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}
