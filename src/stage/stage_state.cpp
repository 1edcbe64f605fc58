/*
 * Turns StageState into the compact JSON text the stage view reads. ToJson builds one flat object
 * from the turn's fields, adds arrays for the sides, the pools and the commands, and nests the
 * director's notice from NoticeJson under "notice". Every key is written on every call, defaults
 * and empty strings included, so a page finds the same keys with or without a 赛程 or a tournament.
 */
#include "stage/stage_state.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// "message" is always present, possibly empty. The countdown's three keys are added only when
// countdownLeft is 0 or more, so -1 (none) leaves them out, while 0 (a countdown just run out)
// still writes them with "left" 0.
QJsonObject StageState::NoticeJson() const {
  QJsonObject notice{{QStringLiteral("message"), noticeMessage}};
  if (countdownLeft >= 0) {
    notice[QStringLiteral("countdown")] = countdownText;
    notice[QStringLiteral("left")] = countdownLeft;
    notice[QStringLiteral("endsAt")] = countdownEnd;
  }
  return notice;
}

QByteArray StageState::ToJson() const {
  // One {"name", "left"} object per side, in the order of sides, so currentSide indexes this
  // array; with no sides it stays empty.
  QJsonArray sideList;
  for (const Side& side : sides)
    sideList.append(QJsonObject{{QStringLiteral("name"), side.name}, {QStringLiteral("left"), side.left}});
  // Each pool keeps its running flag, so a page can tell which preparation pool is counting down.
  QJsonArray poolList;
  for (const Pool& pool : pools)
    poolList.append(QJsonObject{{QStringLiteral("name"), pool.name},
                                {QStringLiteral("left"), pool.left},
                                {QStringLiteral("running"), pool.running}});
  // commands becomes a JSON array of strings, in the order of the list.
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
                           {QStringLiteral("commands"), QJsonArray::fromStringList(commands)},
                           {QStringLiteral("hall"), hall},
                           {QStringLiteral("format"), format},
                           {QStringLiteral("speaker"), speaker},
                           {QStringLiteral("segmentNumber"), segmentNumber},
                           {QStringLiteral("segmentCount"), segmentCount},
                           {QStringLiteral("plannedAfter"), plannedAfter},
                           {QStringLiteral("time"), time},
                           {QStringLiteral("notice"), NoticeJson()},
                           {QStringLiteral("message"), message},
                           {QStringLiteral("messageFor"), messageFor},
                           {QStringLiteral("messageFlash"), messageFlash},
                           {QStringLiteral("blackout"), blackout},
                           {QStringLiteral("poiState"), poiState},
                           {QStringLiteral("poi"), poi},
                           {QStringLiteral("pools"), poolList}};
  // Compact: no spaces or line breaks.
  return QJsonDocument(object).toJson(QJsonDocument::Compact);
}
