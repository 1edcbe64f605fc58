#include "stage/stage_state.h"

#include <QJsonDocument>
#include <QJsonObject>

QByteArray StageState::ToJson() const {
  const QJsonObject object{{QStringLiteral("readout"), readout},
                           {QStringLiteral("overtime"), overtime},
                           {QStringLiteral("overtimeVisible"), overtimeVisible},
                           {QStringLiteral("prompt"), prompt},
                           {QStringLiteral("promptVisible"), promptVisible},
                           {QStringLiteral("phase"), phase},
                           {QStringLiteral("clock"), clock},
                           {QStringLiteral("date"), date},
                           {QStringLiteral("elapsed"), elapsed},
                           {QStringLiteral("standard"), standard},
                           {QStringLiteral("left"), left},
                           {QStringLiteral("warningAt"), warningAt},
                           {QStringLiteral("overtimeSeconds"), overtimeSeconds},
                           {QStringLiteral("paused"), paused},
                           {QStringLiteral("countdown"), countdown},
                           {QStringLiteral("segment"), segment},
                           {QStringLiteral("nextSegment"), nextSegment},
                           {QStringLiteral("cueColour"), cueColour}};
  return QJsonDocument(object).toJson(QJsonDocument::Compact);
}
