#pragma once

#include <QString>

#include "settings/interface_settings.h"

class QCoreApplication;
class QLocale;

enum class InterfaceLanguage { Chinese, English };

// The stored choice, else the system's language: Chinese for a Chinese
// system and for one that names no language (the C locale), English for
// any other.
InterfaceLanguage ChosenLanguage(settings::LanguageChoice stored, const QLocale& system);

// The locale of numbers, dates and Qt's own dialogs: the system's where it
// speaks `language` (or names none, in Chinese, as before), else the
// language's own, so the dialogs never mix two languages.
QLocale InterfaceLocale(InterfaceLanguage language, const QLocale& system);
// The locale whose voice says the spoken cues: as above, but never C, which
// names no voice (the speech service lists voices it cannot place under C).
QLocale VoiceLocale(InterfaceLanguage language, const QLocale& system);

// Qt's own Chinese texts for the standard dialogs and buttons (font and file
// dialogs, message boxes). False when they are not installed: those dialogs
// then speak English, and the program runs on.
bool InstallChineseTranslations(QCoreApplication& app);

// The interface's texts in `language`: Chinese is the texts as written, with
// Qt's Chinese; English is the program's English, Qt's own needing none.
// False when a translation could not be installed.
bool InstallTranslations(QCoreApplication& app, InterfaceLanguage language);

// The code a 赛程 names the language by ("zh", "en"): its texts are shown in
// the interface's language where the format gives them in it.
QString FormatLanguage(InterfaceLanguage language);
