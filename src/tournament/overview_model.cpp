/*
 * Keeps one tile per hall address in an ordered map and updates it from stream events. Heard
 * parses a state; Failed and Check mark a hall silent; Timed feeds its clock offset;
 * NoticeAnswered records what became of a notice. Every update that changes what a tile shows adds
 * its key to changed_, which TakeChanged hands over and empties. Estimated ends, progress and
 * order are computed from the tiles when asked, and ToJson combines them with the director's clock
 * for the overview page.
 */
#include "tournament/overview_model.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace tournament {

// An existing key is left untouched. A new tile starts silent, with heardAt -1 and a connecting
// message as its problem, until a state arrives.
bool OverviewModel::Add(const QString& key) {
  if (!tiles_.try_emplace(key).second) return false;
  tiles_[key].key = key;
  tiles_[key].problem = QCoreApplication::translate("tournament", "连接中");
  changed_.insert(key);
  return true;
}

bool OverviewModel::Remove(const QString& key) {
  // Dropped from changed_ too, so TakeChanged never reports a hall no longer followed.
  changed_.erase(key);
  return tiles_.erase(key) > 0;
}

// std::map keeps the pointer valid until that key is removed.
const OverviewModel::Tile* OverviewModel::Find(const QString& key) const {
  const auto found = tiles_.find(key);
  return found == tiles_.end() ? nullptr : &found->second;
}

OverviewModel::Tile* OverviewModel::Mutable(const QString& key) {
  const auto found = tiles_.find(key);
  return found == tiles_.end() ? nullptr : &found->second;
}

void OverviewModel::Heard(const QString& key, const QByteArray& json, qint64 now) {
  Tile* tile = Mutable(key);
  // Events for a key that was removed meanwhile are ignored.
  if (!tile) return;
  QString error;
  std::optional<HallState> state = ParseHallState(json, error);
  if (!state) {
    // Garbage does not count as being heard: the hall goes silent with the reason.
    if (tile->problem != error) changed_.insert(key);
    // The last good state stays, and heardAt is not advanced, so Check turns the hall silent after
    // kSilentMs and shows this reason.
    tile->problem = tile->refused = error;
    return;
  }
  // Coming back from silence or a problem counts as a change even when the state equals the last
  // one.
  if (tile->state != state || tile->silent || !tile->problem.isEmpty()) changed_.insert(key);
  tile->state = std::move(state);
  tile->heardAt = now;
  tile->silent = false;
  tile->problem.clear();
  tile->refused.clear();
}

void OverviewModel::Failed(const QString& key, const QString& reason) {
  Tile* tile = Mutable(key);
  if (!tile) return;
  // A device that answered garbage is told by that, not by the end of its stream.
  const QString problem = tile->refused.isEmpty() ? reason : tile->refused;
  // A repeated failure with the same reason adds no change.
  if (tile->silent && tile->problem == problem) return;
  tile->silent = true;
  tile->problem = problem;
  changed_.insert(key);
}

void OverviewModel::Timed(const QString& key, qint64 sent, qint64 hallTime, qint64 received) {
  Tile* tile = Mutable(key);
  if (!tile) return;
  const std::optional<qint64> before = tile->clock.Offset();
  tile->clock.Add(sent, hallTime, received);
  // Only a change in the offset ClockOffset reports marks the tile changed, not every sample.
  if (tile->clock.Offset() != before) changed_.insert(key);
}

void OverviewModel::NoticeAnswered(const QString& key, const QString& outcome) {
  Tile* tile = Mutable(key);
  if (!tile || tile->notice == outcome) return;
  tile->notice = outcome;
  changed_.insert(key);
}

void OverviewModel::Check(qint64 now) {
  for (auto& [key, tile] : tiles_) {
    // Example: heard at 10 000, now 12 600, so 2600 > 2500 and the hall goes silent. New tiles are
    // already silent, so their heardAt of -1 never counts.
    if (tile.silent || now - tile.heardAt <= kSilentMs) continue;
    tile.silent = true;
    tile.problem = tile.refused.isEmpty() ? QCoreApplication::translate("tournament", "连接中断") : tile.refused;
    changed_.insert(key);
  }
}

std::optional<qint64> OverviewModel::EstimatedEnd(const Tile& tile) {
  if (!tile.state) return std::nullopt;
  // heardAt is the director's `now` at Heard, so the end is on this clock: heard at 10:00:00 with
  // 300 s remaining gives 10:05:00. A silent hall keeps its estimate from its last state.
  return tile.heardAt + RemainingSeconds(*tile.state) * 1000;
}

std::optional<qint64> OverviewModel::LatestEnd() const {
  std::optional<qint64> latest;
  for (const auto& [key, tile] : tiles_)
    if (const std::optional<qint64> end = EstimatedEnd(tile); end && (!latest || *end > *latest)) latest = end;
  return latest;
}

std::pair<int, int> OverviewModel::Progress() const {
  std::pair<int, int> progress{0, 0};
  for (const auto& [key, tile] : tiles_) {
    // Halls without a state add nothing; those without a 赛程 add 0 of 0.
    if (!tile.state) continue;
    progress.first += SegmentsDone(*tile.state);
    progress.second += tile.state->segmentCount;
  }
  return progress;
}

std::vector<const OverviewModel::Tile*> OverviewModel::Sorted() const {
  std::vector<const Tile*> sorted;
  for (const auto& [key, tile] : tiles_) sorted.push_back(&tile);
  // The map is ordered by address and the sort is stable, so ties and halls without an estimate
  // keep address order. Later ends come first; a hall with an estimate comes before one without.
  std::stable_sort(sorted.begin(), sorted.end(), [](const Tile* a, const Tile* b) {
    const std::optional<qint64> ea = EstimatedEnd(*a), eb = EstimatedEnd(*b);
    if (ea && eb) return *ea > *eb;
    return ea.has_value() && !eb.has_value();
  });
  return sorted;
}

std::set<QString> OverviewModel::TakeChanged() { return std::exchange(changed_, {}); }

// Formats in this machine's local time zone.
QString ClockText(qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms).toString(u"HH:mm:ss"_s); }

QByteArray OverviewModel::ToJson(qint64 now) const {
  QJsonArray halls;
  for (const Tile* tile : Sorted()) {
    QJsonObject o{{u"address"_s, tile->key},
                  {u"silent"_s, tile->silent},
                  {u"problem"_s, tile->problem},
                  {u"notice"_s, tile->notice}};
    // Small offsets are left out, so the page shows only offsets beyond ClockOffset::kShownFromMs.
    if (const std::optional<qint64> offset = tile->clock.Offset();
        offset && std::abs(*offset) > ClockOffset::kShownFromMs)
      o[u"offsetMs"_s] = *offset;
    if (const std::optional<HallState>& s = tile->state) {
      QJsonArray sides;
      for (const HallState::Side& side : s->sides)
        sides.append(QJsonObject{{u"name"_s, side.name}, {u"left"_s, side.left}});
      o[u"hall"_s] = s->hall;
      o[u"format"_s] = s->format;
      o[u"segment"_s] = s->segment;
      o[u"speaker"_s] = s->speaker;
      o[u"segmentNumber"_s] = s->segmentNumber;
      o[u"segmentCount"_s] = s->segmentCount;
      o[u"readout"_s] = s->readout;
      // Overtime text is sent only while the hall shows it.
      o[u"overtime"_s] = s->overtimeVisible ? s->overtime : QString();
      o[u"phase"_s] = s->phase;
      o[u"cueColour"_s] = s->cueColour;
      o[u"paused"_s] = s->paused;
      o[u"sides"_s] = sides;
      o[u"currentSide"_s] = s->currentSide;
      // EstimatedEnd has a value here because the tile has a state.
      o[u"end"_s] = ClockText(*EstimatedEnd(*tile));
    }
    halls.append(o);
  }
  const auto [done, all] = Progress();
  QJsonObject overview{{u"halls"_s, halls}, {u"done"_s, done}, {u"all"_s, all}, {u"clock"_s, ClockText(now)}};
  if (const std::optional<qint64> end = LatestEnd()) overview[u"end"_s] = ClockText(*end);
  return QJsonDocument(overview).toJson(QJsonDocument::Compact);
}

}  // namespace tournament
