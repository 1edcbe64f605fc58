#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "tournament/clock_offset.h"
#include "tournament/hall_state.h"

namespace tournament {

// The director's view of the halls, without windows: each hall by its
// address, with its last state, whether it is heard, why not, and its
// clock's offset. Times are ms since the epoch on the director's clock.
class OverviewModel {
 public:
  // A hall not heard for this long is shown as 连接中断.
  static constexpr qint64 kSilentMs = 2500;

  struct Tile {
    QString key;  // the hall's address, "host:port"
    std::optional<HallState> state;
    qint64 heardAt = -1;  // when its last state came
    bool silent = true;
    QString problem;  // why it is silent or its last answer was refused
    QString refused;  // why its last answer was refused, until a state is taken
    ClockOffset clock;
    QString notice;  // what became of the last notice sent to it
  };

  // A hall to follow; false when it is followed already.
  bool Add(const QString& key);
  bool Remove(const QString& key);
  const Tile* Find(const QString& key) const;
  size_t Size() const { return tiles_.size(); }

  // A state from the hall's stream: taken, or refused with the reason.
  void Heard(const QString& key, const QByteArray& json, qint64 now);
  // The hall could not be reached, or its stream broke.
  void Failed(const QString& key, const QString& reason);
  // A state request sent at `sent`, answered at `received` with the hall's time.
  void Timed(const QString& key, qint64 sent, qint64 hallTime, qint64 received);
  void NoticeAnswered(const QString& key, const QString& outcome);
  // Halls not heard for kSilentMs become silent.
  void Check(qint64 now);

  // When the hall's round ends as planned, on our clock; none before its first state.
  static std::optional<qint64> EstimatedEnd(const Tile& tile);
  // The latest of every hall's end: when the round ends.
  std::optional<qint64> LatestEnd() const;
  // Segments done and all segments, over every hall.
  std::pair<int, int> Progress() const;
  // The halls by their estimated end, the latest first; those without one last, by address.
  std::vector<const Tile*> Sorted() const;
  // The halls that changed since the last call.
  std::set<QString> TakeChanged();

  // The overview as JSON for the overview page: the halls in order with
  // what the tiles show, the progress and the round's end as "HH:MM".
  QByteArray ToJson(qint64 now) const;

 private:
  Tile* Mutable(const QString& key);
  std::map<QString, Tile> tiles_;
  std::set<QString> changed_;
};

// A clock time on this machine, "HH:MM:SS", for an instant in ms since the epoch.
QString ClockText(qint64 ms);

}  // namespace tournament
