#pragma once

#include <QString>

#include "settings/ini_file.h"

// The section "interface": the language the windows speak.
namespace settings {

inline const QString kInterface = QStringLiteral("interface");

// "system", "zh" or "en" in the file; anything else reads as the system's.
enum class LanguageChoice { System, Chinese, English };
LanguageChoice ReadLanguageChoice(const IniFile& ini);
bool WriteLanguageChoice(IniFile& ini, LanguageChoice choice);

}  // namespace settings
