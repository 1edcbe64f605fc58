/*
 * Maps the interface language choice to and from its name in the interface section, matching names
 * without regard to case and falling back to System.
 */
#include "settings/interface_settings.h"

using namespace Qt::StringLiterals;

namespace settings {

namespace {

const QString kLanguageKey = u"language"_s;

struct LanguageName {
  LanguageChoice choice;
  QString name;
};

const LanguageName kLanguageNames[] = {
    {LanguageChoice::System, u"system"_s}, {LanguageChoice::Chinese, u"zh"_s}, {LanguageChoice::English, u"en"_s}};

}  // namespace

LanguageChoice ReadLanguageChoice(const IniFile& ini) {
  // Trimmed first, so " EN " reads as English.
  const QString value = ini.ReadString(kInterface, kLanguageKey, {}).trimmed();
  for (const LanguageName& l : kLanguageNames)
    if (value.compare(l.name, Qt::CaseInsensitive) == 0) return l.choice;
  return LanguageChoice::System;
}

bool WriteLanguageChoice(IniFile& ini, LanguageChoice choice) {
  for (const LanguageName& l : kLanguageNames)
    if (l.choice == choice) return ini.WriteString(kInterface, kLanguageKey, l.name) && ini.Save();
  // Reached only for a choice outside the table; nothing is written then.
  return false;
}

}  // namespace settings
