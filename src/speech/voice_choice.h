#pragma once

#include <QList>
#include <QLocale>
#include <QString>

// A voice of the speech service as Qt sees it: its name and its locale.
struct VoiceName {
  QString name;
  QLocale locale;
};

// The voice that speaks `language`, or -1 when none does. A voice whose
// locale is the language comes first; speech-dispatcher calls espeak-ng's
// Mandarin "cmn", which Qt cannot read (the C locale), so a voice named for
// the language stands in. A plain voice is taken before its variants
// ("English (America)" before "English (America)+Alex").
qsizetype ChooseVoice(const QList<VoiceName>& voices, QLocale::Language language);
