#pragma once

#include <QList>
#include <QLocale>
#include <QString>

// A voice of the speech service as Qt sees it: its name and its locale.
struct VoiceName {
  QString name;
  QLocale locale;
};

// The voice that speaks `wanted`'s language, or -1 when none does. A voice
// of its territory comes first ("English (America)" for en_US, not the first
// English voice listed), then one whose locale is the language; speech-dispatcher calls espeak-ng's
// Mandarin "cmn", which Qt cannot read (the C locale), so a voice named for
// the language stands in. A plain voice is taken before its variants
// ("English (America)" before "English (America)+Alex").
qsizetype ChooseVoice(const QList<VoiceName>& voices, const QLocale& wanted);
