#include "stage/stage_state.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

QByteArray StageState::ToJson() const {
  QJsonArray sideList;
  for (const Side& side : sides)
    sideList.append(QJsonObject{{QStringLiteral("name"), side.name}, {QStringLiteral("left"), side.left}});
  QJsonArray poolList;
  for (const Pool& pool : pools)
    poolList.append(QJsonObject{{QStringLiteral("name"), pool.name},
                                {QStringLiteral("left"), pool.left},
                                {QStringLiteral("running"), pool.running}});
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
                           {QStringLiteral("cueColour"), cueColour},
                           {QStringLiteral("sides"), sideList},
                           {QStringLiteral("currentSide"), currentSide},
                           {QStringLiteral("sideRuns"), sideRuns},
                           {QStringLiteral("poiState"), poiState},
                           {QStringLiteral("poi"), poi},
                           {QStringLiteral("pools"), poolList},
                           {QStringLiteral("commands"), QJsonArray::fromStringList(commands)}};
  return QJsonDocument(object).toJson(QJsonDocument::Compact);
}
