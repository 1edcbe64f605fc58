#pragma once

class QCoreApplication;

// Qt's own Chinese texts for the standard dialogs and buttons (font and file
// dialogs, message boxes). False when they are not installed: those dialogs
// then speak English, and the program runs on.
bool InstallChineseTranslations(QCoreApplication& app);
